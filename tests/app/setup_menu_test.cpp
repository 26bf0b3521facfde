/*
 * Checks the setup menu's texts, its look on the screen and the way SETUPALL runs its items. The
 * texts are held in the DOS character set, while captured screens are UTF-8, so the same bracket
 * is written differently in the two kinds of check. The menu tests feed one key script through
 * several screens and then search the captures for each screen's title or question.
 */
#include "app/setup_menu.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "store/filecheck.h"
#include "store/open_tables.h"

namespace tbk::app {
namespace {

using test::AppTest;

TEST(SetupMenuItems, FirstFiveAreBracketedAsClubData) {
  auto items = ui::menu_texts(setup_menu());
  ASSERT_EQ(items.size(), 13u);
  // The text is 19 long and 23 blanks fill it to 42, so the bracket starts at offset 42 in each of
  // the first five items.
  EXPECT_EQ(items[0], std::string("Glider Soaring Fees") + std::string(23, ' ') + "\xBF");
  EXPECT_EQ(items[1].substr(42), "\xB3");
  EXPECT_EQ(items[2].substr(42), "\xC3\xC4 CLUB DATA SETTINGS");
  EXPECT_EQ(items[3].substr(42), "\xB3");
  EXPECT_EQ(items[4].substr(42), "\xD9");
  EXPECT_EQ(items[12], "System Setup");
  // Blank rows are items too, each a single space, and they count in the positions used here.
  for (int blank : {5, 7, 9, 11}) EXPECT_EQ(items[blank], " ");
}

// The highlight stays on the item just left, so one {DOWN} after the classes reaches the
// exceptions. The exceptions close without a question, and the last {ESC} leaves the menu.
TEST_F(AppTest, TheTariffItemsOpenTheClassAndExceptionLibraries) {
  store::FILECHECK();
  store::OPEN_DBF_N();
  capture_at_keys();
  // The classes, left with Esc: the change question, no; the exceptions, left unchanged.
  keys("{DOWN}{ENTER}{ESC}N{DOWN}{ENTER}{ESC}{ESC}");
  SETUPALL();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("SETUP for Membership Classes & Launch Fees   (ESC exits)"));
  EXPECT_TRUE(shot_with("Have you made changes to Membership Classes and Launch Fees?  Y/N"));
  EXPECT_TRUE(shot_with("Flying Fee Rate Exceptions   (ESC exits)"));
  // Answering N to the change question must skip the one about when changes apply.
  EXPECT_FALSE(shot_with("When do you want these changes to be applied?"));
}

// Four {DOWN} go from the first item to the fifth, Sundry Sale Items, and {END} jumps to the last,
// System Setup.
TEST_F(AppTest, SetupMenuRunsItsItemsUntilEsc) {
  store::FILECHECK();
  store::OPEN_DBF_N();
  capture_at_keys();
  // Sundry sale items (left with Esc: the change question, no), System Setup (left with Esc),
  // then Esc.
  keys("{DOWN*4}{ENTER}{ESC}N{END}{ENTER}{ESC}{ESC}");
  SETUPALL();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("Sundry Sales Setup  (Esc exits)"));
  EXPECT_TRUE(shot_with("Have you made changes to Sundry Sale Items?  Y/N"));
  EXPECT_TRUE(shot_with("System Setup  (ESC exits)"));
  // The first shot is taken as the first key is read, so it shows the menu before any item has
  // run.
  ASSERT_FALSE(shots.empty());
  auto rows = test::lines_of(shots[0]);
  // The frame's top is row 8, so item n stands on row 9 + n: the middle of the bracket, item 2, on
  // row 11 and its end, item 4, on row 13.
  EXPECT_NE(rows[8].find("SETUP MENU"), std::string::npos);
  EXPECT_NE(rows[9].find("Glider Soaring Fees"), std::string::npos);
  EXPECT_NE(rows[9].find("┐"), std::string::npos);
  EXPECT_NE(rows[11].find("├─ CLUB DATA SETTINGS"), std::string::npos);
  EXPECT_NE(rows[13].find("┘"), std::string::npos);
  // Rows 8-23, columns 5-75; the bracket stands in one column after the 42-wide texts.
  EXPECT_EQ(shots[0],
            test::screen_of({
                "",
                "",
                "",
                "",
                "",
                "",
                "",
                "",
                "     ┌─────────────────────────────SETUP MENU──────────────────────────────┐",
                "     │ Glider Soaring Fees                       ┐                         │",
                "     │ Membership Classes & Launch Fees          │                         │",
                "     │ Flying Fee Exceptions                     ├─ CLUB DATA SETTINGS     │",
                "     │ Payment Rules / VAT / Private Launch Fees │                         │",
                "     │ Sundry Sale Items                         ┘                         │",
                "     │                                                                     │",
                "     │ Account Archive system                                              │",
                "     │                                                                     │",
                "     │ Interest Charging for Debtors                                       │",
                "     │                                                                     │",
                "     │ Maximum Credit/Debit Flags                                          │",
                "     │                                                                     │",
                "     │ System Setup                                                        │",
                "     │                                                                     │",
                "     └─────────────────────────────────────────────────────────────────────┘",
            }));
}

}  // namespace
}  // namespace tbk::app
