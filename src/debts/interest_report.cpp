/*
 * Prints the interest position of the debtors and stores the amounts it works out in INTEREST.
 * DEBT_REP is the way in: it checks that charging is on, has a start date and has started, and
 * otherwise explains why not and zeroes the waiting interest. PD_01 refreshes the register, prints
 * the rules, then takes each debtor through due_on, and due_text turns the resulting stage into
 * the end of that debtor's line.
 */
#include "debts/interest_report.h"

#include <string>

#include "debts/debt_register.h"
#include "debts/interest.h"
#include "platform/db/xbase.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"

namespace tbk::debts {

namespace {

using db::LTRIM;
using db::STR;

constexpr std::string_view kReportName = "DREP.TXT";

std::string number(std::int64_t n, int width) { return STR(static_cast<double>(n), width); }
std::string trimmed(std::int64_t n) { return LTRIM(number(n, 10)); }

void setup_lines(const InterestRules& r, Date today) {
  ui::report_line("");
  ui::report_line("     DEBT INTEREST CHARGING " + db::DTOC(today));
  ui::report_line("");
  ui::report_line("     Report shows amounts of interest to be charged to accounts.");
  ui::report_line("     When interest is due to be applied, a Main menu prompt appears.");
  ui::report_line("");
  ui::report_line("     SETUP IS:");
  ui::report_line("     Date to start charging interest from: " + db::DTOC(r.from));
  ui::report_line("     Days accounts have to be in debt before charged: " + trimmed(r.age));
  ui::report_line("     Charge Period when accounts are charged with the interest: " +
                  trimmed(r.period) + " days.");
  ui::report_line("     Debts will be charged every " + trimmed(r.period) + " days at " +
                  trimmed(r.period) + "/365 * " + STR(r.rate, 5, 2) + "% of total debt.");
  ui::report_line("     Minimum charge:  \x9C" + LTRIM(STR(r.minimum, 6, 2)));
  ui::report_line("     " + std::string(66, '-'));
  ui::report_line("                         Debt     Debt      Thresholds   Chargeable  Interest");
  // Heads the two threshold columns with the ages that due_text's signs refer to: with DEBT_AGE 30
  // and INT_PERIOD 30 they read 30 and 60.
  ui::report_line("                       Amount      Age    " + number(r.age, 4) + "    " +
                  number(r.period + r.age, 4) + "         Days    Amount");
}

// What the line of a debtor who is not excluded says after the name, debt and age.
std::string due_text(const Due& d, const InterestRules& r) {
  if (d.stage == DueStage::Young) return "       < ";
  const std::string above = "       > ";
  switch (d.stage) {
    case DueStage::FirstWaiting:
      return above + "     < ";
    case DueStage::FirstDue:
      // This spacing and the one for NextDue both end the days at the same column; NextDue has two
      // fewer blanks and a number two wider, since days since the last charge can run higher.
      return above + "      >         " + number(d.days, 4) + "  " + STR(d.interest, 8, 2);
    case DueStage::NextDue:
      return above + "      >       " + number(d.days, 6) + "  " + STR(d.interest, 8, 2);
    // Cycling is the only stage left here. It shows the days run since the last charge against the
    // period, with no amount.
    default:
      return above + "  cycling " + trimmed(d.days) + " (accrueing til " + trimmed(r.period) + ")";
  }
}

void message(std::string_view text) {
  ui::MSG_BOX(10, 0, ui::settings().RED_COL, db::PADC(text, 73), 2);
}

}  // namespace

void PD_01() {
  // Must come before the walk, which takes DEBT, SINCE and UPTO from the register and not from the
  // ledger.
  UPDATE_DEB();
  const InterestRules rules = interest_rules();
  const Date today = ui::today();
  ui::SET_PRNT(kReportName);
  setup_lines(rules, today);
  db::Table& t = debts();
  for (t.go_top(); !t.eof(); t.skip()) {
    // Done before the exclusion test, so an excluded debtor keeps no amount from an earlier run.
    t.put_money("INTEREST", Money());
    const std::string name = t.get_str("NAME");
    if (t.get_str("EXCLUDE") == "Y") {
      ui::report_line("     " + name + " has been excluded from being charged.");
      continue;
    }
    // An empty SINCE also sorts before INT_FROM, so a debtor whose debt date was not found is aged
    // from INT_FROM. The date is stored, and INT_TOCHAR then treats it as known.
    if (t.get_date("SINCE") < rules.from) t.put_date("SINCE", rules.from);
    const Money debt = t.get_money("DEBT");
    const Due d = due_on(rules, debt, t.get_date("SINCE"), t.get_date("UPTO"), today);
    t.put_money("INTEREST", d.interest);
    ui::report_line("     " + name + " " + STR(debt, 8, 2) + " " + number(d.age, 8) +
                    due_text(d, rules));
  }
  t.commit();
  t.go_top();
  ui::FOOTER();
  ui::DISPLAY_IT(kReportName);
}

void DEBT_REP() {
  const InterestRules rules = interest_rules();
  if (!rules.on) {
    ZERO_CHARG();
    message("Debt interest charging is turned OFF");
  } else if (rules.from.empty()) {
    message("No start date setup for debt charging");
    ZERO_CHARG();
  } else if (rules.started(ui::today())) {
    PD_01();
  } else {
    message("Start date for debt charging not yet reached");
    ZERO_CHARG();
  }
}

}  // namespace tbk::debts
