/*
 * Feeds mouse reports to the console's Mouse and checks what the installed handler is called with.
 * A report carries a position; in Motion mode the change since the last one is added to the motion
 * counts. The handler gets the event bits that its install mask asked for. Counts add up until
 * read_motion takes them and sets them back to zero. Keys that a handler inserts go into the
 * keyboard queue, where inkey finds them.
 */
#include "platform/term/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/term/console.h"
#include "support/scoped_env.h"

namespace tbk::term {
namespace {

using K = MouseReport::Kind;

struct Recorder {
  std::vector<unsigned> masks;
  std::vector<Mouse::Motion> motions;
};

TEST(Mouse, ReportsBecomeCountsAndEventsInDosOrder) {
  use_headless();
  Mouse& m = console().mouse();
  m.set_mode(MouseMode::Motion);
  Recorder rec;
  m.install(
      [&](unsigned mask) {
        rec.masks.push_back(mask);
        // Reading here clears the counts, so each entry holds only the movement since the previous
        // call.
        if (mask & Mouse::kMotion) rec.motions.push_back(m.read_motion());
      },
      Mouse::kMotion | Mouse::kLeftPress | Mouse::kRightPress);
  m.report({K::Motion, 0, 10, 10});  // the baseline only
  EXPECT_TRUE(rec.masks.empty());
  m.report({K::Motion, 0, 10, 13});
  m.report({K::Press, 0, 11, 12});    // moved without motion reports: motion first, then the press
  m.report({K::Release, 0, 11, 12});  // releases are not in the mask
  m.report({K::Press, 2, 11, 12});
  EXPECT_EQ(rec.masks, (std::vector<unsigned>{Mouse::kMotion, Mouse::kMotion, Mouse::kLeftPress,
                                              Mouse::kRightPress}));
  ASSERT_EQ(rec.motions.size(), 2u);
  // Column 10 to 13 is three columns; the press at row 11, column 12 is then one column back and
  // one row down.
  EXPECT_EQ(rec.motions[0].dx, 3 * Mouse::kCountsPerCol);
  EXPECT_EQ(rec.motions[0].dy, 0);
  EXPECT_EQ(rec.motions[1].dx, -Mouse::kCountsPerCol);
  EXPECT_EQ(rec.motions[1].dy, Mouse::kCountsPerRow);
}

TEST(Mouse, RestorePutsBackThePreviousHandler) {
  use_headless();
  Mouse& m = console().mouse();
  m.set_mode(MouseMode::Motion);
  int first = 0, second = 0;
  // install returns what it replaces: none holds the empty state, prev the first handler. They go
  // back in reverse order, so the first press counts for second, the next for first and the last
  // for neither.
  auto none = m.install([&](unsigned) { ++first; }, Mouse::kLeftPress);
  auto prev = m.install([&](unsigned) { ++second; }, Mouse::kLeftPress);
  m.report({K::Press, 0, 0, 0});
  m.restore(std::move(prev));
  m.report({K::Press, 0, 0, 0});
  m.restore(std::move(none));
  m.report({K::Press, 0, 0, 0});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(m.installed());
  // Motion with no handler still accumulates, to be read (and thrown away) by the next one.
  m.report({K::Motion, 0, 1, 1});
  // The presses at 0,0 set the last position, so the move to 1,1 gives 8 counts for the column and
  // 16 for the row.
  auto mo = m.read_motion();
  EXPECT_EQ(mo.dx, 8);
  EXPECT_EQ(mo.dy, 16);
  EXPECT_EQ(m.read_motion().dx, 0);
}

TEST(Mouse, KeystrokesGoIntoTheQueueUntilItIsFull) {
  use_headless();
  Mouse& m = console().mouse();
  // The pairs are scan code and character; with character 0 the scan code alone picks the key, as
  // 0x4D does for Right.
  EXPECT_TRUE(m.insert_keystroke(0x1C, 0x0D));
  EXPECT_TRUE(m.insert_keystroke(0x01, 0x1B));
  EXPECT_TRUE(m.insert_keystroke(0x4D, 0x00));
  EXPECT_TRUE(m.insert_keystroke(0x4B, 0x00));
  EXPECT_TRUE(m.insert_keystroke(0x50, 0x00));
  EXPECT_TRUE(m.insert_keystroke(0x48, 0x00));
  for (int k : {key::Enter, key::Esc, key::Right, key::Left, key::Down, key::Up})
    EXPECT_EQ(inkey(), k);
  console().keyboard().set_typeahead(2);
  EXPECT_TRUE(m.insert_key(key::Up));
  EXPECT_TRUE(m.insert_key(key::Up));
  EXPECT_FALSE(m.insert_key(key::Up));
}

TEST(Mouse, ScriptedReportsReachTheHandlerDuringAWait) {
  HeadlessBackend& h = use_headless();
  Mouse& m = console().mouse();
  m.install(
      [&](unsigned mask) {
        if (mask & Mouse::kLeftPress) m.insert_key(key::Enter);
      },
      Mouse::kLeftPress);
  h.add_mouse({K::Press, 0, 3, 3});
  // The script has no keys, so this endless wait gets its Enter only from the handler.
  EXPECT_EQ(inkey(0), key::Enter);
}

TEST(Mouse, ModeFromTheEnvironment) {
  struct Case {
    const char* value;
    MouseMode mode;
  };
  // The match is exact: MOTION in capitals gives Buttons, as an unset variable does.
  const Case cases[] = {{nullptr, MouseMode::Buttons},
                        {"motion", MouseMode::Motion},
                        {"off", MouseMode::Off},
                        {"buttons", MouseMode::Buttons},
                        {"MOTION", MouseMode::Buttons}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    test::ScopedEnv env("TBK_MOUSE", c.value ? std::optional<std::string>(c.value) : std::nullopt);
    EXPECT_EQ(mouse_mode_from_environment(), c.mode);
  }
}

// Without motion, no position is ever turned into counts: a click is only a click.
TEST(Mouse, ButtonsModeReportsNoMotion) {
  use_headless();
  Mouse& m = console().mouse();
  EXPECT_EQ(m.mode(), MouseMode::Buttons);
  std::vector<unsigned> masks;
  m.install([&](unsigned mask) { masks.push_back(mask); }, Mouse::kMotion | Mouse::kLeftPress |
                                                               Mouse::kRightPress |
                                                               Mouse::kWheelUp | Mouse::kWheelDown);
  m.report({K::Motion, 0, 1, 1});
  m.report({K::Motion, 0, 9, 30});
  m.report({K::Press, 0, 20, 60});
  m.report({K::WheelUp, 0, 2, 2});
  m.report({K::WheelDown, 0, 2, 2});
  m.report({K::Press, 2, 2, 2});
  // The mask asks for kMotion too, so its absence here comes from the mode, even though the
  // presses are at new positions.
  EXPECT_EQ(masks, (std::vector<unsigned>{Mouse::kLeftPress, Mouse::kWheelUp, Mouse::kWheelDown,
                                          Mouse::kRightPress}));
  EXPECT_EQ(m.read_motion().dx, 0);
  EXPECT_EQ(m.read_motion().dy, 0);
}

}  // namespace
}  // namespace tbk::term
