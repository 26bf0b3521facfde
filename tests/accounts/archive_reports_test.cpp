/*
 * Checks the statements made from archives, both for a chosen archive and for the latest one that
 * is useful. fill_acc_arc loads an archive into the browse table and returns its first and last
 * dates; ARC_STAT then writes the member's statement file and returns the balance, so the fill has
 * to come first. ACC_TRACE chooses the archive itself, and its tests recognise the choice by the
 * level note, which counts down from the newest archive as 1.
 */
#include "accounts/archive_reports.h"

#include <gtest/gtest.h>

#include "accounts/archive_table.h"
#include "accounts/statements.h"
#include "archive_fixture.h"
#include "support/scoped_env.h"
#include "ui/report_file.h"

namespace tbk::accounts {
namespace {

using test::E;
using test::gbp;

class ArchiveReports : public test::ArchiveTest {
 protected:
  ArchiveReports() { ui::settings().CLUB_NAME = "DOWNLAND GLIDING CLUB"; }
  std::string statement_of(std::string_view name) { return club.read(statement_file(name)); }
  // Puts CR LF before each line, then a last CR LF and the footer, to match a whole statement
  // file.
  static std::string report(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += "\r\n" + l;
    return out + "\r\n" + ui::footer_text();
  }
};

TEST_F(ArchiveReports, NobodyInThePeriodGetsTheNothingLines) {
  archive(1, {E("JONES,AMY").cr("5.00").on(ymd(2023, 7, 1)),
              E("JONES,AMY").dr("2.00").on(ymd(2023, 8, 15))});
  // The period comes from the entries themselves, here 1 July to 15 August, even though none
  // belongs to the member asked for.
  const ArchivePeriod p = fill_acc_arc(club.path("_A000001.DBF"));
  EXPECT_EQ(p.start, ymd(2023, 7, 1));
  EXPECT_EQ(p.end, ymd(2023, 8, 15));
  // Level 2 is given although there is one archive: the number is only printed in the note.
  // Somebody without entries has a zero balance but still gets a statement file.
  EXPECT_EQ(ARC_STAT("SMITH,JOHN", p.start, p.end, 2, false), db::Money());
  EXPECT_EQ(statement_of("SMITH,JOHN"),
            report({"", "        Statement",
                    "        Period: Saturday 01/07/23 to Tuesday 15/08/23  (2 archive(s) down)",
                    "", "        Nothing this period for JOHN SMITH", ""}));
  // With no start the period runs from the earliest archive; at level 0 there is no note.
  ARC_STAT("SMITH,JOHN", db::Date(), p.end, 0, false);
  // A blank start date changes the wording of the period, and in place of the level note there is
  // a line of 11 blanks.
  EXPECT_EQ(
      statement_of("SMITH,JOHN"),
      report({"", "        Statement", "        Period: from earliest archive to Tuesday 15/08/23",
              std::string(11, ' '), "", "        Nothing this period for JOHN SMITH", ""}));
}

TEST_F(ArchiveReports, TheStatementOfSomebodyInThePeriodGivesItsBalance) {
  archive(1, {bfwd("SMITH,JOHN", "-25.00", ymd(2023, 2, 1)),
              E("SMITH,JOHN").cr("10.00").how('S').c('f').on(ymd(2023, 3, 1)),
              E("JONES,AMY").cr("5.00").on(ymd(2023, 3, 2))});
  const ArchivePeriod p = fill_acc_arc(club.path("_A000001.DBF"));
  // Selects another work area first, so the check after the call can show that ARC_STAT restores
  // the selection.
  db::areas().select("PILOTS");
  // The brought-forward debt counts towards the balance: -25.00 + 10.00 = -15.00. The 5.00 of
  // JONES,AMY is left out.
  EXPECT_EQ(ARC_STAT("SMITH,JOHN", p.start, p.end, 1, false), gbp("-15.00"));
  EXPECT_EQ(db::areas().alias(db::areas().selected()), "PILOTS");  // put back
  EXPECT_NE(statement_of("SMITH,JOHN").find("(1 archive(s) down)"), std::string::npos);
}

// An archive that holds only his brought-forward balance sends the search one archive further
// back, since his entries may be there. If he is missing from that older one, the search stays
// with the balance it had. If he is missing from the newest, it ends with the message, even when
// an older archive has his entries.
TEST_F(ArchiveReports, TheLatestStatementComesFromTheLatestArchiveWithMoreThanABalance) {
  struct Case {
    const char* what;
    std::vector<std::vector<E>> archives;  // oldest first
    const char* shown;                     // level note, or nullptr for the "Not found" message
  };
  const E old_entry = E("SMITH,JOHN").dr("25.00").c('F').on(ymd(2023, 1, 10));
  const E balance = bfwd("SMITH,JOHN", "-25.00", ymd(2023, 2, 1));
  const E other = E("JONES,AMY").cr("1.00").on(ymd(2023, 1, 5));
  const Case kCases[] = {
      {"second newest holds his entries", {{old_entry}, {balance}}, "(2 archive(s) down)"},
      {"second newest without him", {{other}, {balance}}, "(1 archive(s) down)"},
      {"only balances down to the oldest", {{balance}, {balance}}, "(2 archive(s) down)"},
      {"newest holds his entries", {{balance}, {old_entry, balance}}, "(1 archive(s) down)"},
      {"newest without him", {{old_entry}, {other}}, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Archives and statement of the previous case are removed, or a leftover file could satisfy
    // the next one.
    for (const std::string& f : archive_files()) std::filesystem::remove(club.path(f));
    std::filesystem::remove(club.path(statement_file("SMITH,JOHN")));
    // The oldest archive gets number 1, so with two archives the note for level 2 means file
    // number 1.
    for (std::size_t i = 0; i < c.archives.size(); ++i)
      archive(static_cast<int>(i) + 1, c.archives[i]);
    capture();
    // Only the message waits for a key; a key queued in the other cases would be left over for the
    // statement display.
    if (!c.shown) keys("x");
    // The answer is true even when he is not found; false is the answer when there are no
    // archives, as in the next test.
    EXPECT_TRUE(ACC_TRACE("SMITH,JOHN", false, false));
    if (c.shown) {
      EXPECT_NE(statement_of("SMITH,JOHN").find(c.shown), std::string::npos);
    } else {
      EXPECT_FALSE(club.exists(statement_file("SMITH,JOHN")));
      EXPECT_NE(shots.find("Not found. Try searching account archives for JOHN SMITH  Hit a key."),
                std::string::npos);
    }
    // Clears the captured screens so that a message from this case cannot count for a later one.
    shots.clear();
  }
}

TEST_F(ArchiveReports, WithoutArchivesTheTraceSaysSoAndAnswersFalse) {
  // The temporary copy holds an entry for him but does not count as an archive, and the call
  // removes it.
  archive_named(std::string(kTempCopy), {E("SMITH,JOHN").dr("1.00")});
  capture();
  keys("x");
  EXPECT_FALSE(ACC_TRACE("SMITH,JOHN", false, true));
  EXPECT_NE(shots.find("No Account Archives yet.   Hit a key."), std::string::npos);
  EXPECT_FALSE(club.exists(std::string(kTempCopy)));
}

TEST_F(ArchiveReports, ThePrintedTraceGoesToThePrinter) {
  // The variable supplies the command that receives the print output, here one that saves it to a
  // file the test can read.
  test::ScopedEnv lpt1("TBK_PRINT_LPT1", "cat > OUT.PRN");
  archive(1, {E("SMITH,JOHN").dr("4.00").c('F').on(ymd(2023, 1, 10))});
  EXPECT_TRUE(ACC_TRACE("SMITH,JOHN", true, false));
  EXPECT_NE(club.read("OUT.PRN").find("(1 archive(s) down)"), std::string::npos);
}

}  // namespace
}  // namespace tbk::accounts
