/*
 * Drives MENU_BOX and TAG_BOX with scripted keys and checks the 1-based item they return, 0
 * meaning that nothing was chosen. The keys are queued before the call, because a box reads them
 * until it returns. Typed letters build a search prefix in toolkit_state() that outlives the menu,
 * so the search loops clear it before each case. MENSEEK, the distance to a matching item, is
 * tested on its own.
 */
#include "ui/menu_box.h"

#include <fmt/format.h>

#include "ui/menu_keys.h"
#include "ui/toolkit_state.h"
#include "ui/ui_fixture.h"

namespace tbk::ui {
namespace {

using test::pattern_with;

class MenuBoxTest : public test::UiTest {
 protected:
  const std::vector<std::string> abb{"Alpha", "Beta", "Bravo"};
  // Queues the script, then opens the box at row 2, column 10. once is true unless given, so Esc
  // returns 0; with false the box stays open after Esc.
  int menu(std::string_view script, bool once = true, std::optional<int> initial = std::nullopt,
           std::optional<bool> wrap = std::nullopt) {
    keys(script);
    return MENU_BOX(2, 10, 20, 3, settings().MENU_COL, abb, "PICK", once, initial, wrap);
  }
};

TEST_F(MenuBoxTest, FramedWithTheTitleInTheTopLineAndRestoresTheScreen) {
  fill_pattern();
  const std::string before = screen().text();
  capture_at_keys();
  EXPECT_EQ(menu("{ENTER}"), 1);
  ASSERT_EQ(screens.size(), 1u);
  const term::Screen& s = screens[0];
  // A width of 20 draws 21 columns, 10 to 30: ten pattern letters, the 21 of mid and 49 more
  // letters fill the 80 columns.
  auto row = [](int r, std::string mid) {
    return std::string(10, 'a' + r) + mid + std::string(49, 'a' + r);
  };
  EXPECT_EQ(s.text(), pattern_with({
                          {2, row(2, "┌───────PICK────────┐")},
                          {3, row(3, "│ Alpha             │")},
                          {4, row(4, "│ Beta              │")},
                          {5, row(5, "│ Bravo             │")},
                          {6, row(6, "└───────────────────┘")},
                      }));
  EXPECT_EQ(s.at(2, 12).attr, 0x4F);  // the title in HEAD_COL
  EXPECT_EQ(s.at(2, 10).attr, 0x30);  // the frame in MENU_COL
  EXPECT_EQ(s.at(3, 12).attr, 0x1F);  // the highlight: MENU_COL's selected pair
  EXPECT_EQ(s.at(4, 12).attr, 0x30);
  EXPECT_EQ(s.cursor_shape(), term::CursorShape::Hidden);
  EXPECT_EQ(screen().text(), before);
  EXPECT_EQ(screen().cursor_shape(), term::CursorShape::Normal);
}

TEST_F(MenuBoxTest, SearchPrefixAlphaBetaBravo) {
  struct Case {
    const char* typed;
    int chosen;
    const char* prefix;
  };
  // BRAX traced: B goes to item 2, R to 3, A matches where the bar is, and X fits neither after
  // BRA nor alone, so the prefix ends as X with the bar on 3.
  const Case cases[] = {
      {"B", 2, "B"},      // Beta
      {"BR", 3, "BR"},    // Bravo
      {"BRA", 3, "BRA"},  // still Bravo
      {"BRAX", 3, "X"},   // nothing begins with X: the prefix starts again, the bar stays
      {"b", 2, "B"},      // typed in lower case
      {"Z", 1, "Z"},
  };
  for (const Case& c : cases) {
    toolkit_state().search_prefix.clear();
    EXPECT_EQ(menu(std::string(c.typed) + "{ENTER}"), c.chosen) << c.typed;
    EXPECT_EQ(toolkit_state().search_prefix, c.prefix) << c.typed;
  }
}

TEST_F(MenuBoxTest, SearchPrefixCarriesOverToTheNextMenu) {
  EXPECT_EQ(menu("B{ENTER}"), 2);
  EXPECT_EQ(menu("R{ENTER}"), 3);      // BR
  // This menu opens on item 1 although the prefix is still BR: a kept prefix moves the bar only
  // once another letter is typed.
  EXPECT_EQ(menu("{#33}{ENTER}"), 1);  // other keys are ignored
  EXPECT_EQ(toolkit_state().search_prefix, "BR");
}

TEST_F(MenuBoxTest, EscAndEnds) {
  EXPECT_EQ(menu("{DOWN}{ESC}", true), 0);
  // Without once, Esc does not leave and the bar stays where it was.
  EXPECT_EQ(menu("{DOWN}{ESC}{ENTER}", false), 2);
  EXPECT_EQ(menu("{UP}{ENTER}"), 3);                  // wraps to the last
  EXPECT_EQ(menu("{END}{DOWN}{ENTER}"), 1);           // and to the first
  EXPECT_EQ(menu("{UP}{ENTER}", true, 0, false), 1);  // no wrap: stays
  EXPECT_EQ(menu("{ENTER}", true, 3), 3);             // initial item
  // The scripts must be used up, so no box returned before its last key.
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(MenuBoxTest, SearchReachesAnItemFurtherThanTheTypeAheadHolds) {
  // Forty items "A00".."A38", then "Zulu": Z is 39 moves down, more than the 30 keys the
  // type-ahead holds; A then goes all the way back up.
  std::vector<std::string> many;
  for (int i = 0; i < 39; ++i) many.push_back(fmt::format("A{:02}", i));
  many.push_back("Zulu");
  const std::size_t typeahead = term::console().keyboard().typeahead();
  // ZA matches nothing, so the search starts again as A and finds item 1.
  const std::pair<const char*, int> cases[] = {{"Z", 40}, {"ZA", 1}};
  for (auto [typed, chosen] : cases) {
    toolkit_state().search_prefix.clear();
    keys(std::string(typed) + "{ENTER}");
    EXPECT_EQ(MENU_BOX(0, 10, 20, 20, settings().MENU_COL, many, "MANY", true), chosen) << typed;
    EXPECT_EQ(term::console().keyboard().typeahead(), typeahead);
  }
}

TEST_F(MenuBoxTest, FlushesKeysTypedBeforeTheMenu) {
  // Had this Down been kept, Enter would have taken item 2.
  term::put_key(term::key::Down);
  EXPECT_EQ(menu("{ENTER}"), 1);
}

TEST_F(MenuBoxTest, EmptyMenuSaysNoItems) {
  capture_at_keys();
  keys("x");
  const std::vector<std::string> none;
  EXPECT_EQ(MENU_BOX(2, 10, 20, 3, settings().MENU_COL, none, "PICK", false), 0);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].row_text(23, 0, 14), "   NO ITEMS   ");
  EXPECT_EQ(screens[0].at(22, 0).attr, 0x1B);  // MESS_COL
}

// The result is signed and counted from the 1-based current item: A is item 1, so from 3 it is 1 -
// 3 = -2. Zero means that the current item matches, so no match needs its own value.
TEST(MenSeek, DistanceFromTheCurrentItem) {
  const std::vector<std::string> items{"Alpha", "Beta", "Bravo", "charlie"};
  EXPECT_EQ(MENSEEK("B", items, 1), 1);
  EXPECT_EQ(MENSEEK("BR", items, 2), 1);
  EXPECT_EQ(MENSEEK("A", items, 3), -2);
  EXPECT_EQ(MENSEEK("BRA", items, 3), 0);
  EXPECT_EQ(MENSEEK("CH", items, 1), 3);  // items are compared upper-cased
  EXPECT_EQ(MENSEEK("X", items, 1), kNotFound);
}

class TagBoxTest : public test::UiTest {};

TEST_F(TagBoxTest, NoFrameTitleInRedAndKeysJumpToTheNextMatch) {
  const std::vector<std::string> items{"Alpha", "Beta", "Bravo"};
  capture_at_keys();
  keys("b{ENTER}");
  EXPECT_EQ(TAG_BOX(2, 10, 20, 3, settings().MENU_COL, items, "TAGS", true), 2);
  // One screen for each key read, b and Enter; screens[0] is the list before b.
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0].row_text(2, 10, 21), db::PADC("TAGS", 21));
  EXPECT_EQ(screens[0].at(2, 10).attr, 0x4F);  // RED_COL
  EXPECT_EQ(screens[0].row_text(3, 10, 21), "  Alpha              ");
  EXPECT_EQ(screens[0].at(3, 10).attr, 0x30);
  keys("{ESC}");
  EXPECT_EQ(TAG_BOX(2, 10, 20, 3, settings().MENU_COL, items, "TAGS", false), 0);
}

}  // namespace
}  // namespace tbk::ui
