/*
 * Builds the banked receipts report and shows it. BANK settles the methods, the period and the
 * breakdown choice, then has collect_receipts add each ledger file in turn to one Bankings,
 * archives first and the live ledger last. bank_report_lines turns that into text, with PRN_DATA
 * adding the lines of each receipt, and BANK sends the lines to the report file. The method
 * letters chosen at the start run through it all: they filter the receipts, pick the totals listed
 * and name the file.
 */
#include "sales/bank_report.h"

#include "accounts/archive_span.h"
#include "platform/db/areas.h"
#include "platform/os/error_handler.h"
#include "sales/vat.h"
#include "ui/busy.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/yn_box.h"

namespace tbk::sales {

namespace {

using db::Money;

// Indexed by the slot number slot_of_code returns, so the order must follow that numbering. Each
// label is 27 characters wide, which keeps the amounts of a breakdown in one column.
constexpr const char* kPartLabels[kSlots] = {
    "     Flying fees  (no vat) ", "     Flying fees (vatable) ", "     Sale         (no vat) ",
    "     Sale        (vatable) ", "     Membership   (no vat) ", "     Membership  (vatable) ",
    "     No Allocation         ",
};

std::string money10(Money m) { return db::STR(m, 10, 2); }

// A code with no slot gets 27 blanks for a label, so its credit still lands in the same column.
// Such parts can occur because collect_receipts tests the code of a receipt's first part only.
std::string part_line(const ReceiptEntry& e) {
  const int slot = slot_of_code(e.code);
  const std::string label = slot >= 0 ? kPartLabels[slot] : std::string(27, ' ');
  return label + db::STR(e.credit, 8, 2) + "  " + e.details;
}

struct Choice {
  const char* item;
  const char* methods;
};
constexpr Choice kMethods[] = {{"All", "QSC"}, {"Cheque", "Q"}, {"Cash", "S"}, {"Card", "C"}};

Choice ask_methods() {
  std::vector<std::string> items;
  for (const Choice& c : kMethods) items.emplace_back(c.item);
  const int choice = ui::MENU_BOX(10, 5, 70, 5, ui::settings().MENU_COL, items,
                                  "REPORT/BANKINGS/PAYMENT METHOD", false);
  // The menu counts its items from 1 and they are in kMethods order: choice 2 is entry 1, Cheque.
  return kMethods[choice - 1];
}

}  // namespace

// Each result is six characters, blanks included, so the method takes the same width in every
// receipt's heading line.
std::string method_text(char how_paid) {
  switch (how_paid) {
    case 'Q':
      return "CHEQUE";
    case 'S':
      return "CASH  ";
    case 'C':
      return "CARD  ";
    default:
      return "      ";
  }
}

Money PRN_DATA(const Receipt& receipt, std::string_view method, bool breakdown,
               std::vector<std::string>& lines) {
  const Money total = SUM_DATA(receipt);
  // An empty receipt adds no lines and totals zero; past this point front() is valid.
  if (receipt.empty()) return total;
  const ReceiptEntry& head = receipt.front();
  lines.push_back("   " + db::DTOC(head.date) + " " + head.name + " " + std::string(method) +
                  "    " + db::STR(total, 8, 2));
  for (const ReceiptEntry& e : receipt) {
    if (breakdown) {
      lines.push_back(part_line(e));
    } else if (e.code == 'k' || e.code == 'g') {
      lines.push_back(part_line(e));
      lines.emplace_back();
    }
  }
  if (breakdown) lines.emplace_back();
  return total;
}

std::vector<std::string> bank_report_lines(const Bankings& b, const BankPeriod& p) {
  const std::string rule = std::string(6, ' ') + ui::H_SLINE(60);
  std::vector<std::string> out = {
      "",
      "   BANKED RECEIPTS CREDITED TO MEMBER ACCOUNTS.   " + p.method_item + ".",
      "   Period from " + db::DTOC(p.from) + " to " + db::DTOC(p.to) + " inclusive.",
      "",
      rule,
      "      ALLOCATION                GROSS        VAT        NET",
  };
  struct Category {
    const char* label;
    int plain, vatable;
  };
  constexpr Category kCategories[] = {{" Flying     (no vat)  ", kFlying, kFlyingVat},
                                      {" Sales      (no vat)  ", kSales, kSalesVat},
                                      {" Membership (no vat)  ", kMembership, kMembershipVat}};
  // Gross takes in every slot, VAT and net the vatable ones alone, so gross is VAT plus net plus
  // the plain and unallocated amounts. With 50.00 plain and 120.00 vatable in which VAT_BIT finds
  // 20.00, gross grows by 170.00, VAT by 20.00 and net by 100.00.
  Money gross, vat, net;
  for (const Category& c : kCategories) {
    const Money plain = b.by_slot[static_cast<std::size_t>(c.plain)];
    const Money vatable = b.by_slot[static_cast<std::size_t>(c.vatable)];
    out.push_back("     " + std::string(c.label) + money10(plain));
    const Money in_it = VAT_BIT(vatable);
    // An empty line stands in for a vatable amount of zero, so a category takes two lines either
    // way.
    if (vatable != Money())
      out.push_back("     " + std::string("            (vatable) ") + money10(vatable) + " " +
                    money10(in_it) + " " + money10(vatable - in_it));
    else
      out.emplace_back();
    gross += plain + vatable;
    vat += in_it;
    net += vatable - in_it;
  }
  const Money unallocated = b.by_slot[kNoAllocation];
  gross += unallocated;
  if (unallocated != Money()) out.push_back("      No Allocation        " + money10(unallocated));
  // TO BANK adds up whole receipts while gross adds up the slots. A part whose code has no slot is
  // in the first but not in the second, so the two can differ.
  out.insert(out.end(),
             {
                 rule,
                 std::string(27, ' ') + money10(gross) + " " + money10(vat) + " " + money10(net),
                 rule,
                 "",
                 "      TOTAL     TO BANK    " + money10(b.to_bank),
                 "",
                 rule,
             });
  // Only the chosen methods get a total, in the order of their letters: "QSC" lists cheques, cash
  // and card, "S" just cash.
  for (char m : p.methods) {
    if (m == 'Q') out.push_back("            CHEQUES        " + money10(b.cheques));
    if (m == 'S') out.push_back("               CASH        " + money10(b.cash));
    if (m == 'C') out.push_back("               CARD        " + money10(b.card));
  }
  out.insert(out.end(), {
                            "",
                            "   " + std::string(74, '*'),
                            "   *" + std::string(72, ' ') + "*",
                            "   * BANKED BY             DATE            ACC              ENT   "
                            "          *",
                            "   *          ------------      ---------       -----------     "
                            "----------- *",
                            "   " + std::string(74, '*'),
                            "",
                        });
  // The receipts were gathered oldest first, so going backwards puts the newest on top. back()
  // relies on collect_receipts never storing a receipt without entries.
  for (auto r = b.receipts.rbegin(); r != b.receipts.rend(); ++r)
    PRN_DATA(*r, method_text(r->back().how_paid), p.breakdown, out);
  out.emplace_back();
  return out;
}

void BANK(std::optional<db::Date> date) {
  os::ErrorScope scope("the banked receipts report");
  const db::AreaGuard area;
  const db::PosGuard ledger_record(db::areas().require("ACC"));
  const ui::Settings& s = ui::settings();
  const std::vector<LedgerFile> files = ledger_files();

  const Choice methods = ask_methods();
  BankPeriod period{methods.methods, methods.item, {}, {}, false};
  // The live ledger is the newest file: read once, for its dates and its receipts.
  const OpenLedger live(files.back());
  // A given day saves the question about the period, but the archives are still searched for it
  // below.
  if (date) {
    period.from = period.to = *date;
  } else {
    // The span runs from the first entry of the oldest archive, or of the live ledger when there
    // is no archive, to the live ledger's last entry. The archive opened here is a temporary,
    // closed once its date is read; the loop below opens it again.
    const accounts::ArchiveSpan span = accounts::ask_archive_span(
        files.size() > 1 ? OpenLedger(files.front()).first_date() : live.first_date(),
        live.last_date());
    period.from = span.start;
    period.to = span.end;
  }
  period.breakdown = ui::YN_BOX(
      10, 0, s.QUE_COL, db::PADC("Include breakdown for each receipt?    Y/N", 73), true, 'N');

  // One Bankings serves all the files. They must be read oldest first, because receipts are
  // appended and the report depends on that order.
  Bankings found;
  // The live ledger is last in the list and already open, so the loop stops short of it. With two
  // archives the bar is opened for 3 steps and shows 1 and 2 before the live ledger is read.
  const int archives = static_cast<int>(files.size()) - 1;
  ui::BUSY_BAR(ui::BUSY_OPEN, archives + 1);
  for (int i = 0; i < archives; ++i) {
    collect_receipts(OpenLedger(files[static_cast<std::size_t>(i)]), period.from, period.to,
                     period.methods, found);
    ui::BUSY_BAR(ui::BUSY_SHOW, i + 1);
  }
  collect_receipts(live, period.from, period.to, period.methods, found);
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);

  // Choosing All gives BANK_QSC.TXT. SET_PRNT has to come before the first line is written, and
  // the footer before the file is shown.
  const std::string file = "BANK_" + period.methods + ".TXT";
  ui::SET_PRNT(file);
  for (const std::string& line : bank_report_lines(found, period)) ui::report_line(line);
  ui::FOOTER();
  ui::DISPLAY_IT(file);
}

}  // namespace tbk::sales
