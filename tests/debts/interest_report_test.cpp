/*
 * Compares the interest reports with their full expected text and checks what a run leaves in the
 * register. PD_01 lists the debtors in DREP.TXT, DEBT_REP shows a message instead when charging
 * cannot go ahead, and REP_INTSET and PRN_INTSET put the settings into words. The rules come from
 * the parameter record, so each test sets them before it calls a report. Dates are counted from
 * the fixture's fixed today, which makes ages and amounts exact.
 */
#include "debts/interest_report.h"

#include <gtest/gtest.h>

#include "debts/interest_setup.h"
#include "debts_fixture.h"
#include "store/parms_record.h"
#include "ui/report_file.h"

namespace tbk::debts {
namespace {

using test::gbp;

class InterestReport : public test::DebtsTest {
 protected:
  // A debtor whose register record already holds the ledger's debt of 100.00, so the refresh
  // keeps it as it is.
  void debtor(const std::string& name, db::Date since, db::Date upto = {}, bool excluded = false) {
    // The charge is 300 days old whatever `since` says. If the registered debt did not match it,
    // the refresh would analyse the account again and replace the age the test wants to see.
    add(charge(name, "100.00", ago(300)));
    registered(name, "100.00", since, upto, excluded);
  }
  // Puts the line break before each line, as the reports do, so the result can be compared with a
  // whole file or searched for inside one.
  std::string lines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& l : v) out += "\r\n" + l;
    return out;
  }
  // Reads the last screen the headless terminal showed, which is how a test sees a message that no
  // key was queued for.
  std::string last_seen() { return term::console().headless()->last_screen().text(); }
};

// One debtor for each kind of row, with thresholds at 30 and 30 + 28 = 58 days. Fifty is past the
// first only. Sixty is past both and pays for 60 - 30 = 30 days. An account charged 20 days ago is
// still inside its 28-day period, while one charged 30 days ago is due again for those 30 days.
TEST_F(InterestReport, EveryDebtorWithWhatIsDue) {
  // The start date lies further back than every debt date given below, so none of them is moved up
  // to it.
  rules(ago(400), 30, 28);
  debtor("CHARGED,BEFORE", ago(90), ago(20));
  debtor("DUE,AGAIN", ago(90), ago(30));
  debtor("FIFTY,DAYS", ago(50));
  debtor("OUT,EXCLUDED", ago(300), {}, true);
  debtor("SIXTY,DAYS", ago(60));
  debtor("UNKNOWN,DATE", {});
  debtor("YOUNG,DEBT", ago(10));
  // Leaves the report once it is on the screen; the text is then read from the file.
  keys("{ESC}");
  PD_01();
  const std::string head = "     ";
  const std::string debt = " " + std::string("  100.00") + " ";
  // Marks an age past the first threshold. The rows that use it differ in what follows for the
  // second.
  const std::string above = "       > ";
  EXPECT_EQ(
      text_of("DREP.TXT"),
      lines({
          "",
          "     DEBT INTEREST CHARGING 15/08/23",
          "",
          "     Report shows amounts of interest to be charged to accounts.",
          "     When interest is due to be applied, a Main menu prompt appears.",
          "",
          "     SETUP IS:",
          "     Date to start charging interest from: " + db::DTOC(ago(400)),
          "     Days accounts have to be in debt before charged: 30",
          "     Charge Period when accounts are charged with the interest: 28 days.",
          "     Debts will be charged every 28 days at 28/365 * 12.00% of total debt.",
          "     Minimum charge:  \x9C"
          "0.00",
          "     " + std::string(66, '-'),
          "                         Debt     Debt      Thresholds   Chargeable  Interest",
          "                       Amount      Age      30      58         Days    Amount",
          head + "CHARGED,BEFORE " + debt + "      90" + above + "  cycling 20 (accrueing til 28)",
          head + "DUE,AGAIN      " + debt + "      90" + above + "      >       " + "    30" +
              "  " + "    0.99",
          head + "FIFTY,DAYS     " + debt + "      50" + above + "     < ",
          head + "OUT,EXCLUDED    has been excluded from being charged.",
          head + "SIXTY,DAYS     " + debt + "      60" + above + "      >         " + "  30" +
              "  " + "    0.99",
          head + "UNKNOWN,DATE   " + debt + "     400" + above + "      >         " + " 370" +
              "  " + "   12.16",
          head + "YOUNG,DEBT     " + debt + "      10" + "       < ",
          ui::footer_text(),
      }));
  // The report charges the debtor whose debt date was not found, from the start date.
  EXPECT_EQ(reg("UNKNOWN,DATE").get_date("SINCE"), ago(400));
  // Counted from the start date the debt is 400 days old, so 400 - 30 = 370 days are charged: 12%
  // of 100.00 for 370 of 365 days is 12.16.
  EXPECT_EQ(reg("UNKNOWN,DATE").get_money("INTEREST"), gbp("12.16"));
  EXPECT_EQ(reg("DUE,AGAIN").get_money("INTEREST"), gbp("0.99"));
  EXPECT_EQ(reg("CHARGED,BEFORE").get_money("INTEREST"), Money());
  EXPECT_EQ(reg("OUT,EXCLUDED").get_money("INTEREST"), Money());
}

// Each case ends in a message with no DREP.TXT written, and the 3.00 left in the register is
// cleared. An empty start date stops this report, although InterestRules::started() counts it as
// started.
TEST_F(InterestReport, ReportKeySaysWhyNothingIsWorkedOut) {
  struct Case {
    const char* lint;
    db::Date from;
    const char* message;
  } cases[] = {
      {"Y", {}, "No start date setup for debt charging"},
      {"Y", today() + 1, "Start date for debt charging not yet reached"},
      {"N", ago(10), "Debt interest charging is turned OFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    debts().zap();
    registered("SMITH,JOHN", "10.00", ago(100));
    // Fills in the record registered() has just appended, so it has to come straight after that
    // call.
    debts().put_money("INTEREST", gbp("3.00"));
    debts().commit();
    rules(c.from, 30, 28, "12.00", "0", c.lint);
    DEBT_REP();
    EXPECT_NE(last_seen().find(c.message), std::string::npos);
    EXPECT_EQ(debts().rec_at(1).get_money("INTEREST"), Money());
    EXPECT_FALSE(club.exists("DREP.TXT"));
  }
}

// Takes the settings text twice over: through REP_INTSET, which writes DEBTSET.TXT and waits for a
// key, and through PRN_INTSET, which adds to the report already open.
TEST_F(InterestReport, SettingsInWords) {
  rules(db::Date::from_ymd(2023, 1, 1), 30, 28, "12.00", "2.00");
  // Set apart from rules(), which does not touch this field and has already committed its own.
  parms().put_bool("NO_PAY", true);
  parms().commit();
  keys("{ESC}");
  REP_INTSET();
  // In the expected text the byte \x9C stands in a literal of its own. Joined to the amount, the
  // hex escape would take in the digits after it as well.
  EXPECT_EQ(text_of("DEBTSET.TXT"),
            lines({
                "",
                "     DEBTORS INTEREST CHARGING",
                "        As from 01/01/23 debtors will be charged interest as follows:",
                "",
                "        Only debts older than 30 days will attract interest.",
                "        This allows time for the treasurer to collect fees & enter them.",
                "",
                "        CHARGE PERIOD: 28 days.",
                "        Once a debt is older than 30 days, interest will appear on accounts",
                "        at the end of charge periods until the debt is cleared.",
                "",
                "        Debts will be charged every 28 days at 28/365 * 12.00% of total debt.",
                "",
                "        Charges will not appear at the end of a CHARGE PERIOD if",
                "        the debt is cleared within that period.",
                "",
                "        NB: Account charging on exact dates obviously cannot happen if",
                "        the system is not in use on those dates. Charges will however",
                "        catch up when the system is next in use.",
                "",
                "        NB: A minimum charge of \x9C"
                "2.00 has been setup, so the amount charged",
                "        each 28 day period, will be this, or the %debt whichever is greater.",
                "",
                ui::footer_text(),
            }));

  // Off; and a minimum that rounds to nothing is not mentioned.
  ui::SET_PRNT("X.TXT");
  // A lower-case y still gives the full text here, with the empty date printed as bare slashes.
  // The minimum of 0.49 rounds to 0 and so is left out.
  rules({}, 0, 0, "0", "0.49", "y");
  parms().put_bool("NO_PAY", false);
  PRN_INTSET();
  // Only the switch changes. This second text follows the first in X.TXT, so the searches below
  // cover both.
  rules({}, 0, 0, "0", "0.49", "N");
  PRN_INTSET();
  // Closed before reading, so that everything printed is in the file.
  ui::close_report();
  const std::string x = text_of("X.TXT");
  // Absence has to hold for both texts, while each of the last two checks can be met by only one
  // of them: the date line by the first, the "not setup" lines by the second.
  EXPECT_EQ(x.find("minimum"), std::string::npos);
  EXPECT_EQ(x.find("This allows time"), std::string::npos);
  EXPECT_NE(x.find("As from   /  /   debtors"), std::string::npos);
  EXPECT_NE(x.find(lines({"", "     DEBTORS INTEREST CHARGING", "       This feature is not setup.",
                          "       Setup in Main Menu/SETUP.", ""})),
            std::string::npos);
}

}  // namespace
}  // namespace tbk::debts
