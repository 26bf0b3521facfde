/*
 * Checks the launch summary written to LAUNCH.TXT and the first and last take-off times it quotes.
 * Flights go into the working log, write_launch_summary() makes the report, and body() cuts out
 * the part between its first two rules for an exact comparison. The cases turn on which flights
 * count: one without a landing time is still a launch, but has no duration to offer as the
 * longest.
 */
#include "flylog/launch_summary.h"

#include <gtest/gtest.h>

#include "flylog_fixture.h"

namespace tbk::flylog {
namespace {

using test::F;

class LaunchSummary : public test::FlyLogTest {
 protected:
  // The summary's own lines: those between the first two rules, without the indent.
  std::vector<std::string> body() {
    std::vector<std::string> out;
    const std::vector<std::string> lines = report("LAUNCH.TXT");
    int rules = 0;
    for (const std::string& l : lines) {
      if (l == std::string(10, ' ') + std::string(68, '-')) {
        if (++rules == 2) break;
        continue;
      }
      // Blank lines are shorter than the ten-character indent, and substr throws when it starts
      // past the end, so the start is held to the line's length.
      if (rules == 1) out.push_back(l.substr(std::min<std::size_t>(10, l.size())));
    }
    return out;
  }
};

TEST_F(LaunchSummary, OneLongestFlightNamesItsPilots) {
  // 1000 to 1210 is the 2h 10m expected below. The earliest launch is the second flight entered
  // and the latest has no landing time, so the launch times can come neither from the order of
  // entry nor from landed flights alone.
  fly(F().p1("BLOGGS,FRED").p2("SMITH,JOHN").launch("WINCH").times("1000", "1210"));
  fly(F().reg("DG1").p1("GREEN,TOM").launch("AEROTOW").times("0905", "1000"));
  fly(F().p1("BROWN,BOB").launch("WINCH").times("1430", ""));
  ASSERT_TRUE(write_launch_summary());
  const std::vector<std::string> expected = {
      "",
      "WINCH        2",
      "AEROTOW      1",
      "",
      "First launch 0905          Last launch 1430",
      "",
      "Longest flight was 2h 10m by:",
      " Fred Bloggs & John Smith in K21  WINCH   ",
      "",
  };
  EXPECT_EQ(body(), expected);
  const std::vector<std::string> lines = report("LAUNCH.TXT");
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[1], "          Launch Summary for DOWNLAND GLIDING CLUB on Saturday  12/08/23");
  EXPECT_EQ(lines_with("LAUNCH.TXT", "Runway(s) used:").size(), 1u);
}

TEST_F(LaunchSummary, JointLongestFlights) {
  // Two joint longest flights are named one by one, while six give only their number. The test
  // does not fix where between two and six the change comes.
  const struct {
    int longest;
    std::vector<std::string> lines;
  } cases[] = {
      {2,
       {"Joint longest flights of  1h  0m by:", " Fred Bloggs in K21  WINCH   ",
        " Fred Bloggs in K21  WINCH   "}},
      {6, {"   6 joint longest flights of 1h  0m"}},
  };
  for (const auto& c : cases) {
    // Without emptying the log, the flights of the first case would be counted again in the
    // second.
    c_log().zap();
    for (int i = 0; i < c.longest; ++i) fly(F().times("1000", "1100"));
    // A shorter flight, which must not be counted among the joint longest.
    fly(F().times("1200", "1230"));
    ASSERT_TRUE(write_launch_summary());
    std::vector<std::string> b = body();
    ASSERT_GE(b.size(), 6u);  // "", one launch type, "", the launch times, ""
    EXPECT_EQ(std::vector<std::string>(b.begin() + 5, b.end() - 1), c.lines) << c.longest;
  }
}

TEST_F(LaunchSummary, NoLandingTimesGiveAZeroJointLongestWithoutNames) {
  // An empty landing time and one of four blanks must be treated alike: both flights tie at 0m and
  // neither is named.
  fly(F().times("1000", ""));
  fly(F().times("1100", "    "));
  ASSERT_TRUE(write_launch_summary());
  EXPECT_EQ(lines_with("LAUNCH.TXT", "longest"),
            std::vector<std::string>{"          Joint longest flights of      0m by:"});
  EXPECT_EQ(lines_with("LAUNCH.TXT", " in K21").size(), 0u);
}

TEST_F(LaunchSummary, NothingWrittenForAnEmptyLogAndTheLaunchTimesWithNothing) {
  EXPECT_FALSE(write_launch_summary());
  EXPECT_FALSE(club.exists("LAUNCH.TXT"));
  EXPECT_EQ(FIRST_LNCH(), "2359");
  EXPECT_EQ(LAST_LNCH(), "0000");
  // A take-off at 0000 counts as no time at all, even with a landing entered, so both functions
  // still give what they gave for the empty log.
  fly(F().times("0000", "0010"));
  fly(F().times("    ", ""));
  EXPECT_EQ(FIRST_LNCH(), "2359");  // no take-off time above 0
  EXPECT_EQ(LAST_LNCH(), "0000");
  fly(F().times("0930", "1000"));
  fly(F().times("1645", "1700"));
  EXPECT_EQ(FIRST_LNCH(), "0930");
  EXPECT_EQ(LAST_LNCH(), "1645");
}

}  // namespace
}  // namespace tbk::flylog
