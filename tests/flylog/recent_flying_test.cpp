/*
 * Checks a member's recent flying report F_LOG.TXT, gathered from the monthly files, and the two
 * limits that bound it. The limits are a number of days back from today and a number of dates
 * flown; they are kept in CURR.DAT, edited by ED_CURPAR() and offered for editing by CURR1() after
 * the report is shown. Most tests write monthly files into the program folder, run the report and
 * look at its flight lines. Flights are dated against the test clock, so the days limit gives the
 * same result on each run.
 */
#include "flylog/recent_flying.h"

#include <gtest/gtest.h>

#include "flylog_fixture.h"
#include "platform/os/text_file.h"

namespace tbk::flylog {
namespace {

using test::F;

// Today is 15/08/2023 (the test clock).
db::Date day(int m, int d) { return db::Date::from_ymd(2023, m, d); }

class RecentFlying : public test::FlyLogTest {
 protected:
  // The flight lines of F_LOG.TXT: those that start with a date.
  std::vector<std::string> flight_lines() {
    std::vector<std::string> out;
    // A three-space indent puts the slashes of dd/mm/yy at 5 and 8. The size is tested first so
    // that short lines are not indexed past their end. The title holds a date too, but further
    // along.
    for (const std::string& l : report("F_LOG.TXT"))
      if (l.size() > 11 && l[5] == '/' && l[8] == '/') out.push_back(l);
    return out;
  }
};

TEST_F(RecentFlying, SevenDatesWithinTheDaysShowTheLatestFive) {
  std::vector<F> august, july;
  for (int d = 1; d <= 5; ++d) august.push_back(F().reg("K2" + std::to_string(d)).on(day(8, d)));
  // The limit counts dates, not flights, so five dates give six lines here.
  august.push_back(F().reg("K26").on(day(8, 5)));  // a second flight on the fifth date
  // Both July dates lie within the 90 days, so only the limit of five dates can keep them out.
  for (int d = 20; d <= 21; ++d)
    july.push_back(F().reg("K1" + std::to_string(d % 10)).on(day(7, d)));
  month_file("M0823.DBF", august);
  month_file("M0723.DBF", july);
  write_recent_flying("BLOGGS,FRED", {90, 5});
  const std::vector<std::string> lines = flight_lines();
  ASSERT_EQ(lines.size(), 6u);
  // The latest date comes first, but flights of one date keep their order in the file: K25 stands
  // before K26.
  EXPECT_EQ(lines.front().substr(0, 15), "   05/08/23 K25");
  EXPECT_EQ(lines.back().substr(0, 15), "   01/08/23 K21");
  EXPECT_EQ(lines.front(), "   05/08/23 K25 Fred Bloggs*   " + std::string(14, ' ') +
                               " FULL     WINCH  1000   10  5.00 ");
  const std::vector<std::string> all = report("F_LOG.TXT");
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[1], "    RECENT FLYING LOG for FRED BLOGGS at 15/08/23");
  EXPECT_EQ(all[all.size() - 2],
            "    (Report covers flights in the last 90 days, or the last 5 dates flown.");
}

TEST_F(RecentFlying, AFlightPaidByAThirdPersonSaysWhoWasCharged) {
  // The first payer was neither pilot, so a line below the flight names her, cut to 15 characters
  // before it is rearranged: BLOGGSWORTHY,AM becomes Am Bloggsworthy. In the second flight the
  // payer is P1, and a star after his name is enough.
  month_file(
      "M0823.DBF",
      {F().p1("SMITH,JOHN").p2("BLOGGS,FRED").pays("BLOGGSWORTHY,AMELIA").paid('Q'),
       F().p1("SMITHERSON,JONATHAN").p2("BLOGGS,FRED").pays("SMITHERSON,JONATHAN").on(day(8, 11))});
  write_recent_flying("BLOGGS,FRED", {90, 5});
  const std::vector<std::string> lines = report("F_LOG.TXT");
  const std::vector<std::string> expected_tail = {
      "   12/08/23 K21 John Smith     Fred Bloggs    FULL     WINCH  1000   10  5.00Q",
      std::string(16, ' ') + "Above flight charged to Am Bloggsworthy",
      " ",
      // Names are 15 characters; the payer cut to 13 before it is rearranged, then marked.
      "   11/08/23 K21 Jo Smitherson* Fred Bloggs    FULL     WINCH  1000   10  5.00 ",
      "",
  };
  ASSERT_GE(lines.size(), 8u);
  // The first seven lines are the report's heading.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 12), expected_tail);
}

TEST_F(RecentFlying, OnlyTheLatestMonthlyFilesForTheDays) {
  // Each file holds one recent flight, whatever its month, so each file opened shows.
  const char* files[] = {"M0823.DBF", "M0723.DBF", "M0623.DBF", "M0523.DBF", "M0423.DBF"};
  for (int i = 0; i < 5; ++i)
    month_file(files[i], {F().reg("F" + std::to_string(i + 1)).on(day(8, 10 - i))});
  // The number of files agrees with days / 30 + 1 in whole numbers: 45 gives 2, 90 gives 4 and 29
  // gives 1. Fifty dates is far above the five flown, so that limit cannot hide a file.
  const struct {
    CurrLimits limits;
    std::size_t files;
  } cases[] = {{{45, 50}, 2}, {{90, 50}, 4}, {{29, 50}, 1}};
  for (const auto& c : cases) {
    write_recent_flying("BLOGGS,FRED", c.limits);
    EXPECT_EQ(flight_lines().size(), c.files) << c.limits.days << " days";
  }
}

TEST_F(RecentFlying, DamagedMonthlyFilesAreLeftOutWithAMessageNamingThem) {
  month_file("M0823.DBF", {F().reg("AUG").on(day(8, 10))});
  club.write("M0723.DBF", "this is not a table");
  // This flight is within the 120 days and would be listed if its file could be read, so its
  // absence below comes from the damage.
  month_file("M0623.DBF", {F().reg("JUN").on(day(6, 20))});
  const std::string whole = club.read("M0623.DBF");
  // The header still promises a record that the shortened file no longer holds in full.
  club.write("M0623.DBF", whole.substr(0, whole.size() - 40));  // cut short
  db::Layout no_paid = store::c_log_layout();
  std::erase_if(no_paid, [](const db::FieldSpec& f) { return f.name == "PAID"; });
  // A sound table, but without the PAID field, is refused in the same way as a damaged one.
  db::create_table(club.path("M0523.DBF"), no_paid);
  capture();
  keys("xxx");  // ends the three messages
  write_recent_flying("BLOGGS,FRED", {120, 5});
  for (const char* name : {"M0723.DBF", "M0623.DBF", "M0523.DBF"})
    EXPECT_TRUE(shown(std::string(name) + " cannot be read: left out")) << name;
  const std::vector<std::string> lines = flight_lines();
  // The August flight must still be reported: one unreadable file does not stop the others.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 15), "   10/08/23 AUG");
}

TEST_F(RecentFlying, NoFlightsFound) {
  write_recent_flying("BLOGGS,FRED", {90, 5});
  const std::vector<std::string> lines = report("F_LOG.TXT");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "    No flights found in the last 90 days.");
  // With 90 days the report reaches back to the middle of May, so 1 May is just too old.
  month_file("M0823.DBF", {F().p1("SMITH,JOHN"), F().on(day(5, 1))});  // someone else; too old
  write_recent_flying("BLOGGS,FRED", {90, 5});
  EXPECT_EQ(lines_with("F_LOG.TXT", "No flights found").size(), 1u);
}

TEST_F(RecentFlying, TheLimitsLiveInCurrDat) {
  // Each number takes three characters, so 120 and 10 stand as "120 10". The two fall back to
  // their defaults separately: "  7" gives 7 days and keeps 5 dates.
  const struct {
    const char* file;  // nullptr: no file
    int days, dates;
  } cases[] = {{nullptr, 90, 5},
               {" 45  3\r\n\x1A", 45, 3},
               {"120 10\r\n\x1A", 120, 10},
               {"  0abc\r\n\x1A", 90, 5},  // nothing above 0: the defaults
               {"  7", 7, 5}};
  for (const auto& c : cases) {
    // Clears what the case before wrote. Removing a file that is not there is no error, so the
    // first round passes too.
    std::filesystem::remove(club.path("CURR.DAT"));
    if (c.file) club.write("CURR.DAT", c.file);
    const CurrLimits l = curr_limits();
    EXPECT_EQ(l.days, c.days) << (c.file ? c.file : "no file");
    EXPECT_EQ(l.dates, c.dates) << (c.file ? c.file : "no file");
  }
  save_curr_limits({60, 4});
  EXPECT_EQ(club.read("CURR.DAT"), " 60  4\r\n\x1A");
}

TEST_F(RecentFlying, EditingTheLimits) {
  save_curr_limits({90, 5});
  keys("0{ENTER}45{ENTER}3{ENTER}");  // 0 days is refused: the field stays
  ED_CURPAR();
  EXPECT_EQ(club.read("CURR.DAT"), " 45  3\r\n\x1A");
  // Esc in the second field drops the whole edit: the 30 already entered in the first is not saved
  // either.
  keys("30{ENTER}{ESC}");
  ED_CURPAR();
  EXPECT_EQ(club.read("CURR.DAT"), " 45  3\r\n\x1A");
}

TEST_F(RecentFlying, CurrOneShowsTheLogThenOffersTheLimits) {
  month_file("M0823.DBF", {F().on(day(8, 10))});
  capture();
  keys("{ESC}y60{ENTER}2{ENTER}");  // the viewer; yes, edit them
  CURR1("BLOGGS,FRED");
  // No limits have been saved in this test, so the question quotes the defaults.
  EXPECT_TRUE(shown("The last 90 days, or the last 5 dates flown. Edit these figures?   Y/N"));
  EXPECT_EQ(club.read("CURR.DAT"), " 60  2\r\n\x1A");
  EXPECT_EQ(keys_left(), 0u);
}

}  // namespace
}  // namespace tbk::flylog
