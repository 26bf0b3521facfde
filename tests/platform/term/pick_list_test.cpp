#include "platform/term/pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/term/console.h"

namespace tbk::term {
namespace {

std::vector<std::string> letters(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(std::string("Item ") + static_cast<char>('A' + i));
  return v;
}

std::string row(int r, int col = 10, int len = 8) {
  return console().screen().row_text(r, col, len);
}

struct Call {
  PickMode mode;
  int current;
  int key;  // lastkey() when called
  bool operator==(const Call&) const = default;
};

TEST(PickList, MovementKeysWithoutKeyFunction) {
  struct Case {
    const char* keys;
    int initial;
    int chosen;
  };
  const Case cases[] = {
      {"{DOWN*3}{ENTER}", 0, 4},
      {"{UP}{ENTER}", 0, 1},          // stops at the first
      {"{END}{DOWN}{ENTER}", 0, 10},  // stops at the last
      {"{PGDN}{ENTER}", 0, 5},        // one window of four
      {"{PGDN*5}{ENTER}", 0, 10},
      {"{C-PGDN}{PGUP}{ENTER}", 0, 6},
      {"{C-PGDN}{C-PGUP}{ENTER}", 0, 1},
      {"{END}{HOME}{ENTER}", 0, 1},
      {"{ESC}", 3, 0},
      {"i{ENTER}", 3, 4},  // the next item beginning with the letter
      {"{ENTER}", 7, 7},
      {"{ENTER}", 99, 1},  // out of range: the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    use_headless(c.keys);
    EXPECT_EQ(pick_list(5, 10, 8, 17, letters(10), {}, c.initial), c.chosen);
  }
}

TEST(PickList, InitialItemOnTheGivenWindowRowWithHighlight) {
  use_headless("{ENTER}");
  PickList list(2, 10, 9, 17, letters(12));
  list.set_initial(7, 4);
  EXPECT_EQ(list.run(), 7);
  EXPECT_EQ(row(2), "Item C  ");
  EXPECT_EQ(row(6), "Item G  ");
  EXPECT_EQ(row(9), "Item J  ");
  EXPECT_EQ(console().screen().at(6, 10).attr, console().enhanced());
  EXPECT_EQ(console().screen().at(5, 10).attr, console().standard());

  // Too few items above it: the window starts at the first item.
  use_headless("{ENTER}");
  PickList l2(2, 10, 9, 17, letters(12));
  l2.set_initial(2, 4);
  EXPECT_EQ(l2.run(), 2);
  EXPECT_EQ(row(2), "Item A  ");
  EXPECT_EQ(row(3), "Item B  ");
}

// The window row of the initial item gives way where keeping it would leave blank rows below
// the last item: a list that fits shows all of it, a longer one ends on its last row.
TEST(PickList, InitialWindowRowNeverLeavesBlankRowsBelowTheLastItem) {
  struct Case {
    int items, initial;
    const char* first_row;
    const char* last_row;
    int highlight_row;
  };
  const Case cases[] = {
      {8, 7, "Item A  ", "Item H  ", 8},  // fits its eight rows
      {8, 8, "Item A  ", "Item H  ", 9},
      {3, 3, "Item A  ", "        ", 4},    // shorter than the window: from the first item
      {12, 11, "Item E  ", "Item L  ", 8},  // longer: its last item on the last row
      {12, 12, "Item E  ", "Item L  ", 9},
      {12, 8, "Item D  ", "Item K  ", 6},  // room below: row 4 as asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, initial " << c.initial);
    use_headless("{ENTER}");
    PickList list(2, 10, 9, 17, letters(c.items));
    list.set_initial(c.initial, 4);
    EXPECT_EQ(list.run(), c.initial);
    EXPECT_EQ(row(2), c.first_row);
    EXPECT_EQ(row(9), c.last_row);
    EXPECT_EQ(console().screen().at(c.highlight_row, 10).attr, console().enhanced());
  }
}

TEST(PickList, ScrollsToKeepTheHighlightInTheWindow) {
  use_headless("{DOWN*5}{ENTER}");
  EXPECT_EQ(pick_list(0, 10, 2, 17, letters(10)), 6);
  EXPECT_EQ(row(0), "Item D  ");
  EXPECT_EQ(row(2), "Item F  ");
}

// Each mode as the key function sees it, with the current item and the last key.
TEST(PickList, KeyFunctionModes) {
  use_headless("{UP}{DOWN}{DOWN}{DOWN}x{ENTER}");
  std::vector<Call> calls;
  const int chosen = pick_list(0, 0, 4, 9, {"Alpha", "Beta", "Bravo"}, [&](PickMode m, int cur) {
    calls.push_back({m, cur, lastkey()});
    if (m == PickMode::Key && lastkey() == key::Enter) return PickAnswer::Select;
    return PickAnswer::Continue;
  });
  EXPECT_EQ(chosen, 3);
  const std::vector<Call> want = {
      {PickMode::Idle, 1, 0},           {PickMode::Top, 1, key::Up},
      {PickMode::Idle, 2, key::Down},   {PickMode::Idle, 3, key::Down},
      {PickMode::Bottom, 3, key::Down}, {PickMode::Key, 3, 'x'},
      {PickMode::Key, 3, key::Enter},
  };
  EXPECT_EQ(calls, want);
}

TEST(PickList, IdleIsNotCalledWhileKeysAreWaiting) {
  use_headless("{DOWN}{DOWN}{ENTER}");
  std::vector<Call> calls;
  keyboard("{DOWN}{DOWN}");  // already in the buffer when the list starts
  pick_list(0, 0, 4, 9, letters(5), [&](PickMode m, int cur) {
    calls.push_back({m, cur, lastkey()});
    return m == PickMode::Key ? PickAnswer::Select : PickAnswer::Continue;
  });
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), (Call{PickMode::Idle, 3, key::Down}));
}

TEST(PickList, Answers) {
  auto on_key = [](PickAnswer a) {
    return [a](PickMode m, int) { return m == PickMode::Key ? a : PickAnswer::Continue; };
  };
  use_headless("{DOWN}x");
  EXPECT_EQ(pick_list(0, 0, 4, 9, letters(5), on_key(PickAnswer::Abandon)), 0);
  use_headless("{DOWN}x");
  EXPECT_EQ(pick_list(0, 0, 4, 9, letters(5), on_key(PickAnswer::Select)), 2);

  // Jump: to the next item whose first character is the key, round to the top.
  use_headless("bbba{ESC}");
  std::vector<int> seen;
  const int r =
      pick_list(0, 0, 4, 9, {"Alpha", "Beta", "Bravo", "Charlie"}, [&](PickMode m, int cur) {
        if (m != PickMode::Key) return PickAnswer::Continue;
        seen.push_back(cur);
        return lastkey() == key::Esc ? PickAnswer::Abandon : PickAnswer::Jump;
      });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 2, 1}));
}

// Wrapping as a menu does it: keys placed in the buffer at either end.
TEST(PickList, PlacedKeysWrapAtTheEnds) {
  auto wrap = [](PickMode m, int) {
    if (m == PickMode::Top) insert_keys_front(std::vector<int>{key::CtrlPgDn});
    if (m == PickMode::Bottom) insert_keys_front(std::vector<int>{key::CtrlPgUp});
    if (m == PickMode::Key)
      return lastkey() == key::Enter ? PickAnswer::Select : PickAnswer::Abandon;
    return PickAnswer::Continue;
  };
  use_headless("{UP}{ENTER}");
  EXPECT_EQ(pick_list(0, 0, 3, 9, letters(8), wrap), 8);
  EXPECT_EQ(console().screen().row_text(3, 0, 6), "Item H");
  use_headless("{END}{DOWN}{ENTER}");
  EXPECT_EQ(pick_list(0, 0, 3, 9, letters(8), wrap), 1);
  // Placed Down keys move the highlight as typed ones do.
  use_headless("x{ENTER}");
  EXPECT_EQ(pick_list(0, 0, 3, 9, letters(8),
                      [](PickMode m, int) {
                        if (m == PickMode::Key && lastkey() == 'x') {
                          insert_keys_front(std::vector<int>{key::Down, key::Down});
                          return PickAnswer::Continue;
                        }
                        return m == PickMode::Key ? PickAnswer::Select : PickAnswer::Continue;
                      }),
            3);
}

TEST(PickList, EmptyListAsksOnceAndReturnsZero) {
  use_headless();
  std::vector<Call> calls;
  EXPECT_EQ(pick_list(0, 0, 3, 9, {},
                      [&](PickMode m, int cur) {
                        calls.push_back({m, cur, 0});
                        return PickAnswer::Abandon;
                      }),
            0);
  EXPECT_EQ(calls, (std::vector<Call>{{PickMode::Empty, 0, 0}}));
  EXPECT_EQ(pick_list(0, 0, 3, 9, {}), 0);  // no key function: at once
}

}  // namespace
}  // namespace tbk::term
