/*
 * Checks the choice of a past day for review. GET_REVIEW shows a menu of months and then one of
 * days, sets SYS_DATE to the day chosen and loads that day's flights into C_LOG. The tests share
 * one set of month files, account entries and receipts, arranged so that some days are known from
 * flights and others from account entries alone. Keys are queued before the call, because the
 * menus read them while it runs.
 */
#include "flylog/day_choice.h"

#include <gtest/gtest.h>

#include "flylog_fixture.h"

namespace tbk::flylog {
namespace {

using test::E;
using test::F;

db::Date day(int m, int d) { return db::Date::from_ymd(2023, m, d); }

class DayChoice : public test::FlyLogTest {
 protected:
  // June has no month file, so it can be offered only through its account entries. OLD is a July
  // flight inside the August file, there to show that its day is not offered under August.
  void SetUp() override {
    month_file("M0823.DBF", {F().reg("AAA").on(day(8, 5)), F().reg("BBB").on(day(8, 12)),
                             F().reg("CCC").on(day(8, 12)), F().reg("OLD").on(day(7, 31))});
    month_file("M0723.DBF", {F().reg("JUL").on(day(7, 29))});
    add(E("BLOGGS,FRED").cr("10.00").on(day(6, 3)));  // June: account entries only
    add(E("BLOGGS,FRED").cr("10.00").on(day(6, 17)));
    add(E("BLOGGS,FRED").cr("10.00").on(day(8, 9)));
    add(E("ARCHIVED,ANN").cr("10.00").on(day(5, 1)).st('D'));  // hidden by the account view
    receipt("CASH,CARL", "10.00", 'S', day(6, 3));
    receipt("CHEQUE,CHRIS", "25.50", 'Q', day(6, 17));
    receipt("VOUCHER,VI", "1234", 'V', day(6, 17));  // a voucher number is not money taken
    receipt("IOU,IAN", "4.00", 'D', day(6, 17));
  }
};

TEST_F(DayChoice, AMonthWithOnlyAccountEntriesOffersTheirDaysWithTheFeesTaken) {
  capture();
  // The menu opens on the newest month, August, so two steps up pass July and reach June.
  keys("{UP*2}{ENTER}{ENTER}");  // June, then its last day
  ASSERT_TRUE(GET_REVIEW());
  EXPECT_TRUE(shown(" 2023  June"));
  EXPECT_TRUE(shown(" 2023  July"));
  EXPECT_TRUE(shown(" 2023  August"));
  EXPECT_FALSE(shown(" 2023  May"));
  EXPECT_TRUE(shown("    0 flts in June        Fees taken        Running total"));
  EXPECT_TRUE(shown("03/06/23    " + std::string("Saturday  ") + std::string(11, ' ') + "   10.00" +
                    std::string(13, ' ') + "   10.00"));
  // The 17th takes 25.50 by cheque and 4.00 as an IOU, 29.50 in all; with the 10.00 of the 3rd the
  // running total is 39.50.
  EXPECT_TRUE(shown("17/06/23    " + std::string("Saturday  ") + std::string(11, ' ') + "   29.50" +
                    std::string(13, ' ') + "   39.50"));
  EXPECT_EQ(ui::settings().SYS_DATE, day(6, 17));
  // The choice succeeds even though the day has no flights, and leaves the log empty.
  EXPECT_EQ(c_log().reccount(), 0u);
  EXPECT_TRUE(db::areas().table("Q_LST")->indexes().empty());
}

TEST_F(DayChoice, TheChosenDaysFlightsAreLoaded) {
  capture();
  keys("{ENTER}{ENTER}");  // the newest month, its last day
  ASSERT_TRUE(GET_REVIEW());
  // The count covers every record in the file, the stray July flight included, though that
  // flight's day is not in the menu.
  EXPECT_TRUE(shown("    4 flts in August      Fees taken        Running total"));
  EXPECT_TRUE(shown("05/08/23    Saturday"));
  EXPECT_TRUE(shown("09/08/23    Wednesday"));
  EXPECT_FALSE(shown("31/07/23"));  // dates are matched to the month
  EXPECT_EQ(ui::settings().SYS_DATE, day(8, 12));
  ASSERT_EQ(c_log().reccount(), 2u);
  EXPECT_EQ(c_log().rec_at(1).get_str("GLIDER"), "BBB");
  EXPECT_EQ(c_log().rec_at(2).get_str("GLIDER"), "CCC");
}

TEST_F(DayChoice, EscInEitherMenuChoosesNothing) {
  keys("{ESC}");
  EXPECT_FALSE(GET_REVIEW());
  // This time a month is chosen and the ESC falls in the day menu; the log must still be
  // untouched.
  keys("{ENTER}{ESC}");
  EXPECT_FALSE(GET_REVIEW());
  EXPECT_EQ(c_log().reccount(), 0u);
}

TEST_F(DayChoice, ADamagedMonthIsLeftOutAndItsAccountDaysStillOffered) {
  // Replaces the good file from SetUp. The flying days 5 and 12 are lost with it, so the account
  // entry of the 9th gives the only day left in August.
  club.write("M0823.DBF", "garbage, not a table");
  capture();
  keys("{ENTER}x{ENTER}");  // August, the message, its only account day
  ASSERT_TRUE(GET_REVIEW());
  EXPECT_TRUE(shown("M0823.DBF cannot be read: left out"));
  EXPECT_TRUE(shown("    0 flts in August"));
  EXPECT_EQ(ui::settings().SYS_DATE, day(8, 9));
  EXPECT_EQ(c_log().reccount(), 0u);
}

}  // namespace
}  // namespace tbk::flylog
