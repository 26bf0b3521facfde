/*
 * Totals the day's flying charges by launch type and class, then walks from that total to the cash
 * the box should hold. One pass over the flights collects the charges and the fees settled by
 * voucher or on account. The second half of the report keeps a running balance: it takes off what
 * was not paid in money, adds the other takings and takes off the IOUs. Each step changes the
 * balance whether or not its line is printed, so the order of the steps fixes the figures shown
 * beside them.
 */
#include "flylog/charges_breakdown.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "accounts/ledger.h"
#include "flylog/flights.h"
#include "sales/launch_receipts.h"
#include "sales/sundry_sales.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"

namespace tbk::flylog {

namespace {

constexpr std::string_view kReport = "LOG_RECN.TXT";

// The tax is already contained in launch and soaring; it is held so that it can be shown apart,
// not added on top.
struct Charged {
  Money launch, soaring, tax;
};

// The charges by class and launch type, with the classes and types each in order of first
// appearance (blank ones left out), and the two kinds of fee not paid in money on the field.
struct Breakdown {
  std::vector<std::string> classes, types;
  std::map<std::pair<std::string, std::string>, Charged> pairs;
  Money vouchers, on_account;
};

// Searches the list from the start, which keeps first-appearance order without a second container.
void note(std::vector<std::string>& list, const std::string& value) {
  if (!db::TRIM(value).empty() && std::find(list.begin(), list.end(), value) == list.end())
    list.push_back(value);
}

Breakdown break_down(const std::vector<Flight>& flights) {
  Breakdown b;
  for (const Flight& f : flights) {
    // Only these two marks are tallied; money paid on the field comes later from the ledger's
    // figures.
    if (f.paid == 'V') b.vouchers += f.fee();
    if (f.paid == ' ') b.on_account += f.fee();
    note(b.classes, f.cls);
    note(b.types, f.launch);
    // The first flight of a pair creates its entry with zero sums.
    Charged& c = b.pairs[{f.cls, f.launch}];
    c.launch += f.l_f;
    c.soaring += f.s_f;
    c.tax += f.tax;
  }
  return b;
}

// label + 16 blanks + amount + "  " + running balance.
std::string balance_line(std::string_view label, Money amount, Money balance) {
  return std::string(label) + std::string(16, ' ') + amount.str(8) + "  " + balance.str(8);
}

}  // namespace

void LOG_BREAKD() {
  write_charges_breakdown();
  ui::DISPLAY_IT(kReport);
}

void write_charges_breakdown() {
  const Breakdown b = break_down(log_flights());
  Money total_l, total_s, total_t;
  std::vector<std::string> lines;
  for (const std::string& cls : b.classes) {
    for (const std::string& type : b.types) {
      // Looked up with find because b is const and not every class was flown with every launch
      // type.
      const auto it = b.pairs.find({cls, type});
      if (it == b.pairs.end()) continue;
      const Charged& c = it->second;
      total_l += c.launch;
      total_s += c.soaring;
      total_t += c.tax;
      // Launch 20.00 and soaring 10.00 with tax 5.00 print as fee 25.00, VAT 5.00 and total 30.00.
      // A pair that cost nothing gets no line.
      if (c.launch + c.soaring + c.tax > Money())
        lines.push_back(type + "  " + cls + "    " + (c.launch + c.soaring - c.tax).str(8) + " " +
                        c.tax.str(8) + "    " + (c.launch + c.soaring).str(8));
    }
  }
  // Each line begins with the launch type and then the class, so sorting the text groups the lines
  // by type.
  std::sort(lines.begin(), lines.end());
  const Money flown = total_l + total_s;

  const std::string rule = "    " + ui::H_SLINE(75);
  ui::SET_PRNT(kReport);
  ui::report_line("");
  ui::report_line("    " + db::PADR(db::TRIM(ui::settings().CLUB_NAME), 42) + "Flying Log for " +
                  day_name() + " " + working_date());
  ui::report_line("");
  ui::report_line("    Charges Breakdown");
  ui::report_line(rule);
  if (!lines.empty()) {
    ui::report_line("    Flying Charged                             Fee      Vat       Total");
    ui::report_line(rule);
    for (const std::string& line : lines) ui::report_line(std::string(20, ' ') + line);
  }
  ui::report_line(rule);
  ui::report_line("                    Sub totals            " + (flown - total_t).str(8) + " " +
                  total_t.str(8) + "    " + flown.str(8));
  ui::report_line(rule);

  const std::array<Money, 4> receipts = sales::ARECEIPTS(ui::settings().SYS_DATE);
  const std::array<Money, 11> taken = accounts::ACC_RECPS();
  const std::array<Money, 4> sundries = sales::SUNDSALES();
  // Shown in the heading only. The balance below is worked out without it, so the two figures can
  // be compared.
  const Money cash_box = receipts[0] + receipts[1];
  ui::report_line("");
  ui::report_line("");
  ui::report_line("    RECONCILIATION WITH CASH BOX RECEIPTS OF " + db::LTRIM(cash_box.str(8)));
  ui::report_line("    " + std::string(65, '-'));
  ui::report_line("");
  ui::report_line("     FLYING CHARGED (as above)" + std::string(33, ' ') + flown.str(8));
  ui::report_line("");
  ui::report_line(std::string(64, ' ') + "Balance");

  // Flying paid from accounts in credit: what was flown less what went to account, what was
  // paid with vouchers and what was paid on the field.
  const Money from_credit = flown - b.on_account - b.vouchers - taken[8] - taken[9];
  // Flown 100.00 with 30.00 on account, 10.00 in vouchers and 40.00 paid on the field leaves 20.00
  // from credit. The balance then goes 80.00, 50.00, 40.00, ending at what was paid on the field.
  Money balance = flown - from_credit;
  if (from_credit + b.on_account + b.vouchers > Money()) {
    ui::report_line("       * LESS FLYING FEES PAID BY:");
    if (from_credit > Money())
      ui::report_line("         member's accounts being in credit    " + std::string(7, ' ') +
                      from_credit.str(8) + "  " + balance.str(8));
    // Taken off outside the test, so that later balances hold even when this line is not printed.
    balance -= b.on_account;
    if (b.on_account > Money())
      ui::report_line("         automatically billing member's accounts" + std::string(5, ' ') +
                      b.on_account.str(8) + "  " + balance.str(8));
    balance -= b.vouchers;
    if (b.vouchers > Money())
      ui::report_line("         pre-paid vouchers                    " + std::string(7, ' ') +
                      b.vouchers.str(8) + "  " + balance.str(8));
    ui::report_line("");
    ui::report_line(std::string(20, ' ') + ui::H_SLINE(40));
    ui::report_line("");
  } else {
    // Nothing is printed here, but the same sums must still come off before the takings are added.
    balance -= b.on_account + b.vouchers;
  }

  if (cash_box > Money()) ui::report_line("       * PLUS RECEIPTS:");
  // The positions in taken and sundries are fixed by the functions that fill them; a change of
  // order there must be matched here.
  const std::pair<std::string_view, Money> takings[] = {
      {"         Flying debts                ", taken[0] + taken[10]},
      {"         Membership                  ", taken[4]},
      {"         Advance payments to accounts", taken[1]},
      {"         Other sale payments         ", taken[5] + taken[6] + taken[7]},
      {"         Sundry sales                ", sundries[0] + sundries[1]},
      {"         Charges / Fines             ", taken[2] + taken[3]},
  };
  for (const auto& [label, amount] : takings) {
    // Added before the test so that the printed balance already includes this line's amount.
    balance += amount;
    if (amount > Money()) ui::report_line(balance_line(label, amount, balance));
  }
  const Money ious = receipts[3];
  // IOUs are not yet cash, so they come off last. A balance of 65.00 with 5.00 in IOUs ends at
  // 60.00.
  balance -= ious;
  if (ious > Money())
    ui::report_line("         IOU's to collect            " + std::string(15, ' ') + "(" +
                    ious.str(8) + ") " + balance.str(8));
  ui::report_line(std::string(63, ' ') + balance.str(8));
  ui::report_line(std::string(62, ' ') + "----------");
  ui::FOOTER();
  ui::close_report();
}

}  // namespace tbk::flylog
