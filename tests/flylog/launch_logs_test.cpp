/*
 * Checks the two launch reports and the pick of launch types that leads to them. The tests put
 * flights in the working log, call the writer or the pick, and look at L_TYPE.TXT and ATOWS.TXT in
 * the program folder. The two report tests compare the whole file, so a shift of one column fails
 * them. Their flights go in out of take-off order and mixed with another launch type, which makes
 * both the sorting and the filter show in the result.
 */
#include "flylog/launch_logs.h"

#include <gtest/gtest.h>

#include "flylog_fixture.h"
#include "ui/report_file.h"

namespace tbk::flylog {
namespace {

using test::F;

class LaunchLogs : public test::FlyLogTest {};

TEST_F(LaunchLogs, OneLaunchTypeCompleteOrNotInTakeoffOrder) {
  fly(F().reg("K21").launch("WINCH").times("1100", "1110").fees("5.00", "0"));
  fly(F().reg("K13").launch("WINCH").times("1000", "1020").fees("5.00", "1.00").paid('S'));
  // Neither landed nor done, yet the flight is listed with 00 as its time, and its fee counts:
  // 5.00 + 6.00 + 5.00 = 16.00. The blank paid status prints as A.
  fly(F().reg("K8").launch("WINCH").times("1200", "").incomplete().fees("5.00", "0"));
  // Takes off at the same time as the K13, so only its launch type keeps it out of the log.
  fly(F().reg("DG1").launch("AEROTOW").tug("G-TUGA").times("1000", "1100"));
  write_launch_type_log("WINCH   ");
  const std::vector<std::string> expected = {
      "",
      "     WINCH ONLY LOG for Saturday  12/08/23",
      "",
      "                 * = paid status:  On (A)ccount. Che(Q)ue. Ca(S)h. (V)oucher",
      "     Reg P1             P2             Class    Launch  Up  h:m  Kms    Fee *",
      "     " + std::string(72, '-'),
      "     K13 Fred Bloggs                   FULL     WINCH  1000   20   0   6.00 S",
      "     K21 Fred Bloggs                   FULL     WINCH  1100   10   0   5.00 A",
      "     K8  Fred Bloggs                   FULL     WINCH  1200   00   0   5.00 A",
      "     " + std::string(72, '-'),
      "",
      std::string(55, ' ') + "Total fees:    16.00",
      "",
      ui::footer_text(),
  };
  EXPECT_EQ(report("L_TYPE.TXT"), expected);
}

TEST_F(LaunchLogs, TheAerotowLogByTug) {
  // The later tug goes in first: the report must put G-TUGA's block before G-TUGB's, whatever the
  // order of entry.
  fly(F().reg("DG1")
          .p1("GREEN,TOM")
          .launch("AEROTOW")
          .tug("G-TUGB")
          .times("1100", "1200")
          .fees("20.00", "4.00")
          .paid('Q'));
  fly(F().reg("K21").launch("AEROTOW").tug("G-TUGA").times("1000", "1030").fees("18.00", "2.00"));
  fly(F().reg("K13").launch("AEROTOW").tug("G-TUGA").times("1130", "1150").fees("18.00", "0"));
  fly(F().reg("K8").launch("WINCH").times("1000", "1005"));
  write_aerotow_log();
  const std::string rule = "  " + std::string(75, '-');
  const std::string head =
      "  Reg P1             P2             Class    Height  Up  h:m    Lnch   Soar *";
  // Each tug has its own heading and rules, but the totals cover both: launch fees 18.00 + 18.00 +
  // 20.00 = 56.00, soaring fees 2.00 + 0.00 + 4.00 = 6.00, together 62.00. The winch launch of the
  // K8 adds nothing.
  const std::vector<std::string> expected = {
      "",
      "  AEROTOW LOG.   From Flying Log for Saturday  12/08/23",
      "",
      "                 * = paid status:  On (A)ccount. Che(Q)ue. Ca(S)h. (V)oucher",
      "  G-TUGA",
      head,
      rule,
      "  K21 Fred Bloggs                   FULL     AEROTO 1000   30  18.00   2.00 A",
      "  K13 Fred Bloggs                   FULL     AEROTO 1130   20  18.00   0.00 A",
      rule,
      "",
      "  G-TUGB",
      head,
      rule,
      "  DG1 Tom Green                     FULL     AEROTO 1100 1:00  20.00   4.00 Q",
      rule,
      "",
      std::string(47, ' ') + "       Launch fees:    56.00",
      std::string(47, ' ') + "      Soaring fees:     6.00",
      std::string(47, ' ') + "Total aerotow fees:    62.00",
      "",
      ui::footer_text(),
  };
  EXPECT_EQ(report("ATOWS.TXT"), expected);
}

TEST_F(LaunchLogs, ThePickOfLaunchTypes) {
  capture();
  LAUNCHLOG();  // no flights: nothing at all
  EXPECT_EQ(shots, "");
  fly(F().launch("WINCH"));
  keys("{ESC}");  // one type, no tug: its log at once
  LAUNCHLOG();
  EXPECT_TRUE(club.exists("L_TYPE.TXT"));
  // The tug log must not exist yet, or finding it further down would not prove that the menu item
  // wrote it.
  EXPECT_FALSE(club.exists("ATOWS.TXT"));
  fly(F().launch("AEROTOW").tug("G-TUGA"));
  fly(F().launch("BUNGEE"));
  keys("{END}{ENTER}{ESC}{ESC}");  // "All Aerotows" is the last item
  LAUNCHLOG();
  EXPECT_TRUE(shown("Select Launch type  (ESC exits)"));
  EXPECT_TRUE(shown("All Aerotows"));
  EXPECT_TRUE(club.exists("ATOWS.TXT"));
  // A key left over would mean that a screen the test counted on never opened.
  EXPECT_EQ(keys_left(), 0u);
}

}  // namespace
}  // namespace tbk::flylog
