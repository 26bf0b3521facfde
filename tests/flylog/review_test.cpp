#include "flylog/review.h"

#include <gtest/gtest.h>

#include "accounts/accounts_state.h"
#include "app/wiring.h"
#include "flylog/fly_logs.h"
#include "flylog/flylog_state.h"
#include "flylog/log_people.h"
#include "flylog_fixture.h"
#include "tariff/class_queries.h"

namespace tbk::flylog {
namespace {

using test::F;

class Review : public test::FlyLogTest {
 protected:
  void SetUp() override {
    month_file("M0823.DBF", {F().reg("K21")
                                 .p1("BLOGGS,FRED")
                                 .p2("SMITH,JOHN")
                                 .launch("AEROTOW")
                                 .tug("G-TUGA")
                                 .times("1000", "1130")
                                 .fees("20.00", "6.50", "4.42")
                                 .paid('S')
                                 .details("Wave camp"),
                             F().reg("K8").p1("GREEN,TOM").times("1200", "1210"),
                             F().reg("OLD").on(db::Date::from_ymd(2023, 8, 5))});
    capture();
  }
};

TEST_F(Review, EscFourTimesInTheFirstReviewThenTwiceInTheNext) {
  // The day; Esc: the menu on its first item; Esc: back to the list; Esc: the menu on EXIT;
  // Esc: out of the list; Esc at the months: out of the review.
  keys("{ENTER}{ENTER}{ESC}{ESC}{ESC}{ESC}{ESC}");
  REVIEW_LOG();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(flylog_state().review_item, 13);
  // A later review of the run opens the menu on EXIT at once.
  keys("{ENTER}{ENTER}{ESC}{ESC}{ESC}");
  REVIEW_LOG();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(c_log().reccount(), 0u);
  EXPECT_EQ(ui::settings().SYS_DATE, ui::today());
}

TEST_F(Review, TheListAndTheCursoredFlightsDetails) {
  std::vector<std::string> rows;
  term::console().keyboard().on_read([&](int k) {
    if (k == term::key::Esc && rows.empty()) rows = test::lines_of(screen());
  });
  keys("{ENTER}{ENTER}{UP}{ESC}{ESC}{ESC}{ESC}{ESC}");  // the day, up to its first flight
  REVIEW_LOG();
  ASSERT_EQ(rows.size(), 25u);
  const std::string line = "─";
  std::string top = "   VANTREL Tollbook 084" + std::string(17, ' ') + "DOWNLAND GLIDING CLUB   ";
  const int fill = 80 - static_cast<int>(top.size());
  std::string expected_top;
  for (int i = 0; i < fill / 2; ++i) expected_top += line;
  expected_top += top;
  for (int i = 0; i < fill - fill / 2; ++i) expected_top += line;
  EXPECT_EQ(rows[0], expected_top);
  EXPECT_EQ(rows[1], db::PADC(" Saturday 12/08/23 ", 80));
  EXPECT_EQ(rows[2],
            " GLIDER   P1                P2                MEMBER     LAUNCH     UP     DOWN ");
  EXPECT_EQ(rows[3],
            "►K21      BLOGGS,FRED       SMITH,JOHN        FULL       AEROTOW    1000   1130◄");
  EXPECT_EQ(rows[4],
            " K8       GREEN,TOM                           FULL       WINCH      1200   1210 ");
  EXPECT_EQ(rows[19], db::PADC("R E V I E W", 80));
  const std::string centred(16, ' ');  // 48 characters centred in 80
  EXPECT_EQ(rows[21], centred + "▼ Details of cursored entry         Ser.no. 1  ▼" + centred);
  EXPECT_EQ(rows[22], " FRED BLOGGS     " + std::string(" 26.50   (Launch  20.00   Soar   6.50") +
                          "   Inc  4.42 tax)   CASH  ");
  EXPECT_EQ(rows[23], " Details Wave camp" + std::string(12, ' ') + "Tug G-TUGA" +
                          std::string(20, ' ') + "Flight time  1h 30m ");
  EXPECT_EQ(rows[24], db::PADC("MENU >> Press ENTER", 80));
}

TEST_F(Review, TheMenuRunsTheDaysReportsAndComesBack) {
  // Enter: the menu; the full log and its viewer; the menu again; back to the list; the
  // personal flights (P) and the launch summary (S); then out.
  keys("{ENTER}{ENTER}{ENTER}{DOWN}{ENTER}{ESC}{ESC}p{ESC}s{ESC}{ESC}{ESC}{ESC}");
  REVIEW_LOG();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(club.exists("DLS.TXT"));
  EXPECT_TRUE(club.exists("LAUNCH.TXT"));
  EXPECT_TRUE(shown(" Review Flights for "));
  EXPECT_EQ(review_menu().size(), 13u);
  EXPECT_EQ(review_menu().back().text, "EXIT");
}

TEST_F(Review, TheFlyingLogsMenu) {
  keys("{ESC}");
  FLY_LOGS();
  EXPECT_TRUE(shown("FLYING LOGS?"));
  EXPECT_TRUE(shown("Personal"));
  EXPECT_TRUE(shown("Daily Flying Log Browser"));
  shots.clear();
  keys("{ENTER}{ESC}n{ESC}");  // the member's recent flying, its viewer, no edit, then out
  FLY_LOGS("BLOGGS,FRED    ");
  EXPECT_TRUE(shown("For BLOGGS,FRED"));
  EXPECT_TRUE(club.exists("F_LOG.TXT"));
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(Review, TheProgramsWiringReachesTheFlyingLog) {
  app::wire_program();
  ASSERT_TRUE(accounts::personal_hooks().FLY_LOGS);
  keys("{ESC}");
  accounts::personal_hooks().FLY_LOGS("BLOGGS,FRED");
  EXPECT_TRUE(shown("For BLOGGS,FRED"));
  // A person without a member record is of the class a flight of the working log gives.
  fly(F().p1("SMITH,JOHN").p2("VISITOR,VAL").cls("TRIAL"));
  fly(F().p1("VISITOR,VAL").cls("BGA-DAY"));
  c_log().go_to(1);
  EXPECT_EQ(tariff::MEMBER_TYP("VISITOR,VAL", false), "TRIAL   ");
  EXPECT_EQ(tariff::MEMBER_TYP("NEVER,SEEN", false), "?       ");
}

TEST_F(Review, TheFlownClassLooksAtTheCurrentFlightFirst) {
  fly(F().p1("SOLO,SAM").cls("FULL"));
  fly(F().p1("SMITH,JOHN").p2("SOLO,SAM").cls("TRIAL"));
  fly(F().p1("SOLO,SAM").p2("SMITH,JOHN").cls("RECIP"));  // P1 of a dual: not his class
  c_log().go_to(2);
  EXPECT_EQ(flown_class("SOLO,SAM"), "TRIAL   ");
  EXPECT_EQ(c_log().recno(), 2u);
  c_log().go_to(3);
  EXPECT_EQ(flown_class("SOLO,SAM"), "FULL    ");
  EXPECT_EQ(flown_class("SMITH,JOHN"), "RECIP   ");
  EXPECT_EQ(flown_class("NEVER,SEEN"), std::nullopt);
  EXPECT_EQ(c_log().recno(), 3u);
}

}  // namespace
}  // namespace tbk::flylog
