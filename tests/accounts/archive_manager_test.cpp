/*
 * Drives the archive manager menu with scripted keys and checks its screens, the stored settings
 * and the archive files it leaves. The keys are queued before ARC_MAN is called and end with Esc,
 * which leaves the menu. Hiding or showing an archive changes the letter in its file name, so the
 * sorted list from archive_files() shows the result of the visibility items.
 */
#include "accounts/archive_manager.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "store/parms_record.h"
#include "ui/ui_fixture.h"

namespace tbk::accounts {
namespace {

using test::E;
using Names = std::vector<std::string>;

class ArchiveManager : public test::ArchiveTest {
 protected:
  // Reads the setting from the parameter record, so a test sees what was stored and not just what
  // the menu displays.
  std::int64_t parm(const char* field) { return store::parms_record().get_int(field); }
  // Stays empty until the first screen is taken, which is how the keyboard hook knows to keep only
  // one.
  std::string screen_at_menu;
};

TEST_F(ArchiveManager, TheScreenSaysHowTheArchivesStand) {
  archive(1, {}, true);
  archive(2, {});
  archive(3, {});
  add(E("SMITH,JOHN").dr("1.00"));
  add(E("SMITH,JOHN").dr("2.00"));
  // An entry in state D is not counted as active, so three entries give the 2 on the screen.
  add(E("GONE,GARY").dr("2.00").st('D'));
  // The hook runs when a key is read, while the menu is still displayed. Ctrl-A is passed over,
  // and later reads leave the first picture alone.
  term::console().keyboard().on_read([this](int k) {
    if (k != term::key::CtrlA && screen_at_menu.empty()) screen_at_menu = screen();
  });
  keys("{ESC}");
  ARC_MAN();
  const std::vector<std::string> rows = test::lines_of(screen_at_menu);
  auto trimmed = [&](int r) { return db::ALLTRIM(rows[static_cast<std::size_t>(r)]); };
  EXPECT_EQ(trimmed(0), "ACCOUNT ARCHIVE MANAGER");
  // This row is compared at its full 80 columns, which also fixes its indent; the trimmed rows are
  // checked for wording only.
  EXPECT_EQ(
      rows[2],
      db::PADR(" * Archives prevent the main ACCOUNT becoming too large, say > 1000 records", 80));
  EXPECT_EQ(trimmed(3), "Currently it contains 2 active records");
  EXPECT_EQ(trimmed(4), "* They may be browsed to trace member's accounts.");
  EXPECT_EQ(trimmed(5), "* The period between making archives is set at 180 days.");
  EXPECT_EQ(trimmed(6), "* Some reports search all visible archives, and so a method of limiting");
  EXPECT_EQ(trimmed(7), "is needed.");
  EXPECT_EQ(trimmed(8), "* Currently the latest 12 archives are always kept VISIBLE, earlier ones");
  // The span is the visible number times the period: 12 x 180 = 2160 days.
  EXPECT_EQ(trimmed(9), "are HIDDEN, this provides about 2160 days of VISIBLE accounts.");
  EXPECT_EQ(trimmed(10), "* HIDDEN archives can however be made VISIBLE and vice-versa.");
  EXPECT_EQ(trimmed(11), "There are currently 2 visible & 1 hidden archives.");
  EXPECT_NE(rows[14].find("Select option.  (ESC exits)"), std::string::npos);
  EXPECT_NE(rows[15].find("Search archives (VISIBLE & HIDDEN) for someone"), std::string::npos);
  EXPECT_NE(rows[17].find("Change archive PERIOD from 180 days. (Or turn OFF)"), std::string::npos);
  EXPECT_NE(rows[18].find("Alter max number of VISIBLE archives (currently 12)"),
            std::string::npos);
  EXPECT_NE(rows[20].find("Make all HIDDEN archives VISIBLE"), std::string::npos);
  EXPECT_NE(rows[21].find("Restore to 12 VISIBLE archives"), std::string::npos);
  EXPECT_NE(rows[23].find("ARCHIVE ACCOUNT NOW (Manual Archive)"), std::string::npos);
}

TEST_F(ArchiveManager, ManualOnlyIsSaidSo) {
  // A period of zero turns prompting off, so the third row offers to switch it on instead of
  // changing the number of days.
  set_parm("ARC_DAYS", 0);
  const std::vector<ArchiveManagerRow> rows = archive_manager_menu();
  EXPECT_EQ(rows[2].text, "Switch to 'Auto-Prompt Archiving'");
  capture();
  keys("{ESC}");
  ARC_MAN();
  EXPECT_NE(shots.find("* Setup is: MANUAL ARCHIVE ONLY.   (Auto-prompting is OFF.)"),
            std::string::npos);
  // The sentence stops here because a period of zero gives no span of days to quote.
  EXPECT_NE(shots.find("     are HIDDEN.  "), std::string::npos);
}

TEST_F(ArchiveManager, ThePeriodAndTheVisibleNumberAreSetAndApplied) {
  for (int n = 1; n <= 4; ++n) archive(n, {});
  capture();
  // Item 3: 30 days. Item 4: 0 is refused, then 2. Item 6 shows all, item 7 puts back 2.
  keys("{DOWN*2}{ENTER}30{ENTER}{DOWN}{ENTER}0{ENTER}2{ENTER}{ESC}");
  ARC_MAN();
  EXPECT_EQ(parm("ARC_DAYS"), 30);
  EXPECT_EQ(parm("VISARCS"), 2);
  EXPECT_NE(shots.find("Enter reqd archive period, days."), std::string::npos);
  EXPECT_NE(shots.find("(0 turns OFF)"), std::string::npos);
  EXPECT_NE(shots.find("Enter maximum visible archives reqd"), std::string::npos);
  EXPECT_NE(shots.find("Change archive PERIOD from 30 days. (Or turn OFF)"), std::string::npos);
  // With a limit of 2 the highest numbers, 3 and 4, stay visible. The list is in name order, so
  // the A files come before the H files.
  EXPECT_EQ(archive_files(),
            (Names{"_A000003.DBF", "_A000004.DBF", "_H000001.DBF", "_H000002.DBF"}));
  // Each ARC_MAN call starts with the highlight on item 1, so five downs reach item 6. It shows
  // all four archives although the stored limit is still 2.
  keys("{DOWN*5}{ENTER}{ESC}");
  ARC_MAN();
  EXPECT_EQ(archive_files(),
            (Names{"_A000001.DBF", "_A000002.DBF", "_A000003.DBF", "_A000004.DBF"}));
  // Item 7 asks for no number; it applies the stored limit of 2 again.
  keys("{DOWN*6}{ENTER}{ESC}");
  ARC_MAN();
  EXPECT_EQ(archive_files(),
            (Names{"_A000003.DBF", "_A000004.DBF", "_H000001.DBF", "_H000002.DBF"}));
}

TEST_F(ArchiveManager, TheManualArchiveKeepsTheVisibleNumber) {
  // With one archive visible at most, the new number 2 takes the place and number 1 has to be
  // hidden.
  set_parm("VISARCS", 1);
  archive(1, {});
  add(E("SMITH,JOHN").dr("1.00").st('L'));
  keys("{DOWN*8}{ENTER}Y{WAIT 4}{ESC}");
  ARC_MAN();
  EXPECT_EQ(archive_files(), (Names{"_A000002.DBF", "_H000001.DBF"}));
}

TEST_F(ArchiveManager, BrowseModeRefusesChangesButNotTheSearch) {
  // LOOK is the setting that puts the program in browse mode.
  ui::settings().LOOK = true;
  archive(1, {E("SMITH,JOHN").dr("1.00")});
  // Gives the manual archive something to do, so an archive run that was not refused would show up
  // as a second file.
  add(E("SMITH,JOHN").dr("1.00").st('L'));
  capture();
  // Items 3 and 9 are refused; item 1 (the highlight goes round) asks for a surname.
  keys("{DOWN*2}{ENTER}x{DOWN*6}{ENTER}x{DOWN}{ENTER}{ESC}{ESC}");
  ARC_MAN();
  EXPECT_EQ(keys("").keys_left(), 0u);
  // Counts the refusals, since a single find could not tell whether both items were refused.
  // Moving on by one character after each match keeps the loop from finding the same one again.
  std::size_t refused = 0;
  for (std::size_t at = 0; (at = shots.find("! Program in Browse Mode !", at)) != std::string::npos;
       ++at)
    ++refused;
  EXPECT_EQ(refused, 2u);
  EXPECT_EQ(parm("ARC_DAYS"), 180);
  EXPECT_EQ(archive_files(), (Names{"_A000001.DBF"}));
  EXPECT_NE(shots.find(" Enter Surname (Or first part of)"), std::string::npos);
}

}  // namespace
}  // namespace tbk::accounts
