/*
 * Reports and adds up the launch-point receipts of one day. takings_on reads the matching Q_LST
 * records into plain structs, and the reports and sums are built from those, sorted out by the
 * kind letter. The line builders only return text; write_and_show puts it into the report file,
 * adds the footer and displays it. For a voucher the amount field carries a number that identifies
 * it, so code that adds amounts has to treat that kind apart.
 */
#include "sales/launch_receipts.h"

#include "platform/db/areas.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"

namespace tbk::sales {

namespace {

using db::Money;

// One launch-point receipt.
struct Taking {
  std::string name;  // as stored, 15 characters
  Money amount;
  std::int64_t cheque = 0;
  char kind = ' ';
  std::string audit;
};

// The receipts of a date, in record order (the order of a date index within one day).
std::vector<Taking> takings_on(db::Date date) {
  const db::Table& t = db::areas().require("Q_LST");
  // Field positions are looked up once, before the loop, instead of by name for each record.
  const int f_date = t.field_index("DATE"), f_name = t.field_index("NAME"),
            f_amount = t.field_index("AMOUNT"), f_chk = t.field_index("CHK_NUM"),
            f_code = t.field_index("CODE"), f_audit = t.field_index("AUDIT");
  // The day is turned into DTOS text, year first and eight digits, so it can be compared with the
  // raw field without converting each record's date.
  const std::string day = db::DTOS(date);
  std::vector<Taking> out;
  for (std::uint32_t n = 1, last = t.reccount(); n <= last; ++n) {
    if (!t.visible(n)) continue;
    const db::Rec r = t.rec_at(n);
    if (r.raw(f_date) != day) continue;
    const std::string_view code = r.raw(f_code);
    // An empty code becomes a blank, which matches none of the known kinds.
    out.push_back({r.get_str(f_name), r.get_money(f_amount), r.get_int(f_chk),
                   code.empty() ? ' ' : code[0], r.get_str(f_audit)});
  }
  return out;
}

void say_purged(std::string_view text) {
  ui::MSG_BOX(10, 0, ui::settings().MESS_COL, db::PADC(text, 73), 0);
}
void say_report_purged() {
  say_purged("Receipt file has been purged. Report may show zero amounts.  Hit a key");
}

std::string club_name() { return db::TRIM(db::areas().require("PARMS").get_str("NAME")); }
std::string day_text(db::Date date) { return db::CDOW(date) + " " + db::DTOC(date); }
std::string shown_name(const Taking& t) { return db::PADR(ui::CASED(ui::TWIST(t.name)), 15); }
// STR without decimals turns a stored 1234.00 into " 1234" at width 5.
std::string voucher_number(Money amount, int width) { return db::STR(amount.to_double(), width); }

// The order matters: SET_PRNT names the file before any line is written, and the footer goes in
// before the file is shown.
void write_and_show(std::string_view file, const std::vector<std::string>& lines) {
  ui::SET_PRNT(file);
  for (const std::string& line : lines) ui::report_line(line);
  ui::FOOTER();
  ui::DISPLAY_IT(file);
}

std::string kind_name(char kind) {
  switch (kind) {
    case 'Q':
      return "Cheques";
    case 'S':
      return "Cash";
    case 'D':
      return "IOUs";
    case 'V':
      return "Pre-Paid Vouchers";
    default:
      return "???";
  }
}

}  // namespace

// Each kind adds exactly 41 characters after the 15-character name, which keeps the audit text in
// one column. Cash is 1 + 8 + 32, a cheque 10 + 8 + 23, an IOU 19 + 8 + 14 and a voucher 31 + 5 +
// 5. A change to one case must keep that sum.
std::vector<std::string> cash_box_lines(db::Date date) {
  const std::string left(7, ' ');
  std::vector<std::string> out = {
      "",
      left + club_name(),
      left + "Receipts from " + day_text(date),
      left + ui::H_SLINE(71),
      "",
      std::string(22, ' ') + "     CASH  CHEQUES     IOUs   VOUCHER #  ----------AUDIT",
  };
  const bool cheque_numbers = db::areas().require("PARMS").get_bool("LCHK_NUM");
  Money cash, cheques, ious;
  int vouchers = 0;
  for (const Taking& t : takings_on(date)) {
    std::string line = left + shown_name(t);
    const std::string amount = db::STR(t.amount, 8, 2);
    switch (t.kind) {
      case 'S':
        line += " " + amount + std::string(32, ' ');
        cash += t.amount;
        break;
      case 'Q':
        line += std::string(10, ' ') + amount +
                (cheque_numbers ? "  Cheque # " + db::STR(static_cast<double>(t.cheque), 6) +
                                      std::string(6, ' ')
                                : std::string(23, ' '));
        cheques += t.amount;
        break;
      case 'D':
        line += std::string(19, ' ') + amount + std::string(14, ' ');
        ious += t.amount;
        break;
      case 'V':
        line += std::string(31, ' ') + voucher_number(t.amount, 5) + std::string(5, ' ');
        // Vouchers are counted, not added, because their amounts are numbers and not money.
        ++vouchers;
        break;
      default:  // a kind the list does not know: under none of the columns
        line += std::string(41, ' ');
        break;
    }
    out.push_back(line + t.audit);
  }
  out.insert(out.end(),
             {
                 left + ui::H_SLINE(71),
                 std::string(23, ' ') + db::STR(cash, 8, 2) + " " + db::STR(cheques, 8, 2) + " " +
                     db::STR(ious, 8, 2) + "    # " + std::to_string(vouchers),
                 left + ui::H_DLINE(71),
                 left + "Total  Cash + Cheques " + db::STR(cash + cheques, 8, 2),
             });
  if (ious > Money()) out.push_back(left + "IOU's to collect      " + db::STR(ious, 8, 2));
  out.push_back(left + ui::H_SLINE(71));
  return out;
}

void CASH_BOX(db::Date date) {
  // The notice does not stop the report; an empty day still gives one, with zero totals.
  if (takings_on(date).empty()) say_report_purged();
  write_and_show("CASH_BOX.TXT", cash_box_lines(date));
}

std::vector<std::string> q_lst_lines(db::Date date, char kind) {
  const std::string left(10, ' ');
  std::vector<std::string> out = {
      "",
      left + club_name(),
      left + kind_name(kind) + " from " + day_text(date),
      left + ui::H_SLINE(67),
      "",
  };
  if (kind == 'V') out.emplace_back("                                   Voucher Number");
  Money total;
  int n = 0;
  for (const Taking& t : takings_on(date)) {
    if (t.kind != kind) continue;
    std::string line =
        std::string(11, ' ') + db::STR(static_cast<double>(++n), 3) + "   " + shown_name(t);
    if (kind == 'V')
      line += std::string(9, ' ') + voucher_number(t.amount, 5);
    else
      line += "  " + db::STR(t.amount, 8, 2);
    // Vouchers are added here too, but the total line is left out for them below.
    total += t.amount;
    out.push_back(line);
  }
  out.push_back(left + ui::H_SLINE(67));
  if (kind != 'V') out.push_back("                            Total " + db::STR(total, 8, 2));
  return out;
}

void Q_LST(db::Date date, char kind) {
  if (takings_on(date).empty()) say_report_purged();
  write_and_show("Q_LST.TXT", q_lst_lines(date, kind));
}

void VOUCHER_LS(db::Date date) {
  for (const Taking& t : takings_on(date))
    if (t.kind == 'V')
      ui::report_line(std::string(20, ' ') + t.name + "   " + voucher_number(t.amount, 8));
}

std::array<Money, 4> ARECEIPTS(db::Date date) {
  const std::vector<Taking> day = takings_on(date);
  std::array<Money, 4> sums{};
  if (day.empty()) {
    say_purged("No Receipts, or file has been purged.  Hit a key");
    return sums;
  }
  // Cash of 20.00 and 10.00 with voucher 1234 gives 30.00, 0, 1234.00 and 0. Vouchers come before
  // IOUs here, the reverse of the cash box columns.
  for (const Taking& t : day) {
    switch (t.kind) {
      case 'S':
        sums[0] += t.amount;
        break;
      case 'Q':
        sums[1] += t.amount;
        break;
      case 'V':
        sums[2] += t.amount;
        break;
      case 'D':
        sums[3] += t.amount;
        break;
      default:
        break;
    }
  }
  return sums;
}

}  // namespace tbk::sales
