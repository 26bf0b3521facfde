/*
 * Checks the daily log DLS.TXT, which lists the day's flights in takeoff order and follows them
 * with fees by way of payment, launches by type and the logkeepers' hours. Flights come from the
 * C_LOG table and duties from KEEPER; the report takes its date from the flights and picks the
 * duties of that day. One test compares the whole file, and the others look at single lines for an
 * empty log, a longer date form and a log table with an extra field.
 */
#include "flylog/daily_log.h"

#include <gtest/gtest.h>

#include "flylog_fixture.h"
#include "ui/report_file.h"

namespace tbk::flylog {
namespace {

using test::F;

class DailyLog : public test::FlyLogTest {
 protected:
  // Adds one duty to KEEPER, which the fixture must have open. An empty off time stands for a duty
  // not yet ended: the report then leaves its To and Duration columns blank.
  void duty(std::string name, std::string on, std::string off, db::Date day = test::kFlyDay) {
    db::Table& k = *db::areas().table("KEEPER");
    k.append_blank();
    k.put_str("NAME", name);
    k.put_str("LOGIN", on);
    k.put_str("LOGOFF", off);
    k.put_date("DATE", day);
    k.commit();
  }
};

TEST_F(DailyLog, ADayWithEveryWayOfPaying) {
  fly(F().reg("K21").p1("BLOGGS,FRED").launch("WINCH").times("1000", "1010").fees("5.00", "0"));
  // PAID 'F' prints as A on the flight line, yet its 15.00 goes to the "?" row and not into the
  // fees posted to account.
  fly(F().reg("K13")
          .p1("SMITH,JOHN")
          .p2("JONES,ANN")
          .launch("AEROTOW")
          .tug("G-TUGA")
          .times("1100", "1145")
          .fees("12.00", "3.00")
          .paid('F'));
  fly(F().reg("ASW")
          .p1("GREEN,TOM")
          .launch("SLM")
          .times("1200", "1300")
          .fees("8.00", "0")
          .paid('Q')
          .kms(55));
  fly(F().reg("K21")
          .p1("BROWN,BOB")
          .launch("BUNGEE")
          .times("0930", "0935")
          .fees("2.50", "0")
          .paid('S'));
  fly(F().reg("K13")
          .p1("WHITE,SUE")
          .launch("CAR")
          .times("1300", "1320")
          .fees("4.00", "0")
          .paid('V'));
  // An incomplete flight gets no serial number and no line, and is not among the 5 launches.
  fly(F().reg("K21").p1("LATE,LES").launch("WINCH").times("1700", "").incomplete());
  duty("KEEPER,KATE", "09:30", "13:30");
  duty("KEEPER,KEN", "13:30", "");
  // A duty on the next day, which must not show up among the logkeepers.
  duty("OTHER,DAY", "09:00", "17:00", test::kFlyDay + 1);

  // Flight lines cut the launch type to six letters (AEROTO) while the summary prints it whole.
  // The summary holds four types to a row, so the fifth, CAR, starts a new one.
  write_daily_log();
  const std::vector<std::string> expected = {
      "",
      "   DOWNLAND GLIDING CLUB                             Log for  Sat 12/08/23",
      "",
      "               * = paid status:  On (A)ccount.  Che(Q)ue.  Ca(S)h. (V)oucher",
      "   S/n Reg P1             P2             Class    Launch  Up  h:m  Kms    Fee*",
      "   " + std::string(75, '-'),
      "     1 K21 Bob Brown                     FULL     BUNGEE 0930   05   0   2.50S",
      "     2 K21 Fred Bloggs                   FULL     WINCH  1000   10   0   5.00A",
      "     3 K13 John Smith     Ann Jones      FULL     AEROTO 1100   45   0  15.00A",
      "     4 ASW Tom Green                     FULL     SLM    1200 1:00  55   8.00Q",
      "     5 K13 Sue White                     FULL     CAR    1300   20   0   4.00V",
      "",
      "   Todays Flying Fees ",
      "                paid by cheque      8.00",
      "                paid by cash        2.50",
      "                        ?          15.00",
      "                          TOTAL    25.50   Fees Posted to account     5.00",
      "                                             Pre-paid voucher(s)      4.00",
      "",
      "   Launch Summary",
      "      1 BUNGEE    1 WINCH     1 AEROTOW   1 SLM     ",
      "      1 CAR     ",
      "   Total launches 5",
      "",
      "      Logkeeping 12/08/23     From    To         Duration",
      "      -------------------     -----   -----      --------",
      "      KEEPER,KATE             09:30   13:30      4h  0m",
      "      KEEPER,KEN              13:30             ",
      ui::footer_text(),
  };
  EXPECT_EQ(report("DLS.TXT"), expected);
}

TEST_F(DailyLog, AnEmptyLogHasNoDateZeroTotalsAndNoLogkeeper) {
  duty("KEEPER,KATE", "09:30", "13:30");
  write_daily_log();
  const std::vector<std::string> lines = report("DLS.TXT");
  // Stops the test here if the report is too short, as lines[1] is read without a bounds check.
  ASSERT_GT(lines.size(), 1u);
  EXPECT_EQ(lines[1], "   DOWNLAND GLIDING CLUB                             Log for     /  /  ");
  EXPECT_EQ(lines_with("DLS.TXT", "TOTAL"),
            std::vector<std::string>{"                          TOTAL     0.00"});
  EXPECT_EQ(lines_with("DLS.TXT", "Total launches"),
            std::vector<std::string>{"   Total launches 0"});
  EXPECT_EQ(lines_with("DLS.TXT", "???"), std::vector<std::string>{"      ???"});
}

TEST_F(DailyLog, FourDigitYearsKeepTheDatesEightWide) {
  // A date in this form is ten characters wide and would push From, To and Duration out of line
  // with the columns below, so the report must keep to two-digit years whatever form is set.
  ASSERT_TRUE(db::set_date_form("dd/mm/yyyy"));
  fly(F().times("1000", "1010"));
  write_daily_log();
  EXPECT_EQ(report("DLS.TXT").at(1),
            "   DOWNLAND GLIDING CLUB                             Log for  Sat 12/08/23");
  EXPECT_EQ(lines_with("DLS.TXT", "Logkeeping").at(0),
            "      Logkeeping 12/08/23     From    To         Duration");
}

TEST_F(DailyLog, AnExpeditionStandsInPlaceOfTheLaunchType) {
  db::Layout with_exped = store::c_log_layout();
  with_exped.push_back({"EXPED", 'L', 1, 0});
  // The table must be closed before its file is created anew with the extra field, then opened
  // again so that c_log() reaches the new one.
  db::areas().close("C_LOG");
  db::create_table(club.path("C_LOG.DBF"), with_exped);
  db::areas().use(club.path("C_LOG.DBF"), 1);
  fly(F().launch("AEROTOW").times("1000", "1200"));
  // Relies on fly() leaving the record it added as the current one.
  c_log().put_bool("EXPED", true);
  c_log().commit();
  write_daily_log();
  ASSERT_GT(report("DLS.TXT").size(), 6u);
  EXPECT_EQ(report("DLS.TXT")[6],
            "     1 K21 Fred Bloggs                   FULL     EXPED  1000 2:00   0   5.00A");
  // Only the flight line says EXPED; the launch summary still counts the flight under its real
  // launch type.
  EXPECT_EQ(lines_with("DLS.TXT", "AEROTOW"), std::vector<std::string>{"      1 AEROTOW "});
}

}  // namespace
}  // namespace tbk::flylog
