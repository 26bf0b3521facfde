#include "app/setup_menu.h"

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace tbk::app {
namespace {

using test::AppTest;

TEST(SetupMenuItems, FirstFiveAreBracketedAsClubData) {
  auto items = setup_menu_items();
  ASSERT_EQ(items.size(), 13u);
  EXPECT_EQ(items[0], std::string("Glider Soaring Fees") + std::string(23, ' ') + "\xBF");
  EXPECT_EQ(items[1].substr(42), "\xB3");
  EXPECT_EQ(items[2].substr(42), "\xC3\xC4 CLUB DATA SETTINGS");
  EXPECT_EQ(items[3].substr(42), "\xB3");
  EXPECT_EQ(items[4].substr(42), "\xD9");
  EXPECT_EQ(items[12], "System Setup");
  for (int blank : {5, 7, 9, 11}) EXPECT_EQ(items[blank], " ");
}

TEST_F(AppTest, SetupMenuRunsItsItemsUntilEsc) {
  std::vector<std::string> calls;
  hooks().ITEM_LIB = [&](bool, const std::string& title) { calls.push_back("ITEM_LIB " + title); };
  hooks().APPLY_CHG_ = [&](const std::string& kind) { calls.push_back("APPLY_CHG_ " + kind); };
  hooks().SET_SYSTEM = [&] { calls.push_back("SET_SYSTEM"); };
  capture_at_keys();
  keys("{DOWN*4}{ENTER}{END}{ENTER}{ESC}");
  SETUPALL();
  EXPECT_EQ(calls, (std::vector<std::string>{"ITEM_LIB Sundry Sales Setup  (Esc exits)",
                                             "APPLY_CHG_ S", "SET_SYSTEM"}));
  ASSERT_FALSE(shots.empty());
  auto rows = test::lines_of(shots[0]);
  EXPECT_NE(rows[8].find("SETUP MENU"), std::string::npos);
  EXPECT_NE(rows[9].find("Glider Soaring Fees"), std::string::npos);
  EXPECT_NE(rows[9].find("┐"), std::string::npos);
  EXPECT_NE(rows[11].find("├─ CLUB DATA SETTINGS"), std::string::npos);
  EXPECT_NE(rows[13].find("┘"), std::string::npos);
  // Rows 8-23, columns 5-75; the bracket stands in one column after the 42-wide texts.
  EXPECT_EQ(shots[0],
            test::screen_of({
                "", "", "", "", "", "", "", "",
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
