/*
 * Checks how mouse motion, buttons and the wheel become keystrokes, at two levels. The first tests
 * call translate_event directly with masks and signed deltas on a Translator of their own, then
 * compare the key codes and the part of a step left over. The others install the shared translator
 * with INITLM on a headless console, send reports through the console's mouse and drain the
 * keyboard to see what was placed. Reports carry positions, not deltas, so a motion test first
 * sends one report as a baseline. Installing and removing must pair up, which the fixture's
 * teardown sees to.
 */
#include "mouse/translator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wiring.h"
#include "platform/term/console.h"

namespace tbk::mouse {
namespace {

using term::key::Down;
using term::key::Enter;
using term::key::Esc;
using term::key::Left;
using term::key::Right;
using term::key::Up;
using K = term::MouseReport::Kind;

constexpr unsigned kMove = term::Mouse::kMotion;
constexpr unsigned kLeftB = term::Mouse::kLeftPress;
constexpr unsigned kRightB = term::Mouse::kRightPress;

// The arguments of one translate_event call. Positive dx is right and positive dy is down; both
// are ignored unless mask has the motion bit.
struct Event {
  unsigned mask;
  int dx = 0, dy = 0;
};

// One row of the motion table. The events run in order on a fresh Translator; threshold is the
// number of counts per key, and the two offsets are what must remain of a step after the last
// event.
struct Case {
  const char* what;
  std::int16_t threshold;
  std::vector<Event> events;
  std::vector<int> keys;
  int h_offset = 0, v_offset = 0;
};

// Gathers the placed keys in order as plain codes, so they compare directly with the term::key
// constants. The Translator is the caller's, so leftovers and counters carry over from one run to
// the next.
std::vector<int> run(Translator& t, const std::vector<Event>& events) {
  std::vector<int> keys;
  for (const Event& e : events)
    translate_event(t, e.mask, e.dx, e.dy,
                    [&](Keystroke k) { keys.push_back(term::keystroke_code(k.scan, k.ch)); });
  return keys;
}

TEST(MouseTranslator, MotionSequencesPlaceTheseKeys) {
  // An offset stays within 0 to threshold - 1, and a key is given for each step boundary crossed.
  // With threshold 8, 20 right is two steps and 4 over; 5 left then takes 4 to -1, which crosses
  // one boundary and leaves 7. This is why 1 left from offset 0 gives a key at once while 7 right
  // would not.
  const Case cases[] = {
      {"20 right", 8, {{kMove, 20, 0}}, {Right, Right}, 4, 0},
      {"20 right, then 5 left crosses back once",
       8,
       {{kMove, 20, 0}, {kMove, -5, 0}},
       {Right, Right, Left},
       7,
       0},
      {"1 left crosses at once", 8, {{kMove, -1, 0}}, {Left}, 7, 0},
      {"7 more left give nothing", 8, {{kMove, -1, 0}, {kMove, -7, 0}}, {Left}, 0, 0},
      {"the 8th gives the next",
       8,
       {{kMove, -1, 0}, {kMove, -7, 0}, {kMove, -1, 0}},
       {Left, Left},
       7,
       0},
      {"left counts one at a time",
       8,
       {{kMove, -1, 0}, {kMove, -1, 0}, {kMove, -1, 0}},
       {Left},
       5,
       0},
      {"16 down", 8, {{kMove, 0, 16}}, {Down, Down}, 0, 0},
      {"up from the start of a step", 8, {{kMove, 0, -9}}, {Up, Up}, 0, 7},
      {"both buttons", 8, {{kLeftB | kRightB}}, {Enter, Esc}, 0, 0},
      {"buttons before motion, across before down",
       8,
       {{kLeftB | kRightB | kMove, 8, -1}},
       {Enter, Esc, Right, Up},
       0,
       7},
      {"motion counts only with the motion bit", 8, {{kLeftB, 50, 50}}, {Enter}, 0, 0},
      {"threshold 160: 159 counts", 160, {{kMove, 159, 0}}, {}, 159, 0},
      {"threshold 160: the 160th", 160, {{kMove, 159, 0}, {kMove, 1, 0}}, {Right}, 0, 0},
      {"threshold 160: 320 down", 160, {{kMove, 0, 320}}, {Down, Down}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Translator t;
    t.threshold = c.threshold;
    EXPECT_EQ(run(t, c.events), c.keys);
    EXPECT_EQ(t.horizontal.offset, c.h_offset);
    EXPECT_EQ(t.vertical.offset, c.v_offset);
    // All motion taken in must also be marked as done, or the next event would count it a second
    // time.
    EXPECT_EQ(t.horizontal.done, t.horizontal.total);
  }
}

// The totals are 16 bits wide: 0xFFFC + 8 wraps to 4, yet the difference from done is still 8, one
// full step at the threshold this Translator starts with. The step back from offset 0 then gives
// Left at once.
TEST(MouseTranslator, CountersWrapAndOnlyTheirDifferenceCounts) {
  Translator t;
  t.horizontal.total = t.horizontal.done = 0xFFFC;
  EXPECT_EQ(run(t, {{kMove, 8, 0}}), (std::vector<int>{Right}));
  EXPECT_EQ(t.horizontal.total, 4);
  EXPECT_EQ(run(t, {{kMove, -1, 0}}), (std::vector<int>{Left}));
}

// The threshold is twice the sensitivity, except that 0 gives 80 instead of a threshold of 0.
TEST(MouseTranslator, ThresholdForASensitivity) {
  EXPECT_EQ(threshold_for(0), 80);
  EXPECT_EQ(threshold_for(1), 2);
  EXPECT_EQ(threshold_for(60), 120);
  EXPECT_EQ(threshold_for(99), 198);
}

class MouseTranslatorOnConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    // The console, mouse and translator are shared by the whole process, so the state is reset
    // before and after each test.
    app::reset_run_state();
    term::use_headless();
    mouse().set_mode(term::MouseMode::Motion);  // the keys of motion, unless a test says else
  }
  void TearDown() override {
    // Some tests have already removed the handler themselves, so it is removed here only if still
    // installed.
    if (translator().installed) DEINITLM();
    app::reset_run_state();
  }
  term::Mouse& mouse() { return term::console().mouse(); }
  // Reads until inkey gives 0, which empties the buffer; each call therefore returns only the keys
  // placed since the one before.
  std::vector<int> keys() {
    std::vector<int> out;
    while (int k = term::console().keyboard().inkey()) out.push_back(k);
    return out;
  }
};

// A row is worth 120 counts and a column 60. At threshold 120, 3 rows down give three keys and 4
// columns left give 240 counts, so two keys.
TEST_F(MouseTranslatorOnConsole, DefaultSensitivityGivesAKeyPerRowAndPerTwoColumns) {
  INITLM(120);
  mouse().report({K::Motion, 0, 10, 40});  // the baseline
  mouse().report({K::Motion, 0, 13, 40});
  EXPECT_EQ(keys(), (std::vector<int>{Down, Down, Down}));
  mouse().report({K::Motion, 0, 13, 36});
  EXPECT_EQ(keys(), (std::vector<int>{Left, Left}));
  mouse().report({K::Motion, 0, 13, 37});  // half a step, kept
  EXPECT_EQ(keys(), std::vector<int>{});
  mouse().report({K::Press, 0, 13, 38});  // the rest of the step, then the press
  EXPECT_EQ(keys(), (std::vector<int>{Right, Enter}));
  // Button 2 gives Esc when pressed; its release and the middle button, 1, give nothing.
  mouse().report({K::Press, 2, 13, 38});
  mouse().report({K::Release, 2, 13, 38});
  mouse().report({K::Press, 1, 13, 38});
  EXPECT_EQ(keys(), (std::vector<int>{Esc}));
}

TEST_F(MouseTranslatorOnConsole, MotionBeforeInstallingIsThrownAway) {
  mouse().report({K::Motion, 0, 0, 0});
  mouse().report({K::Motion, 0, 20, 0});
  INITLM(120);
  mouse().report({K::Motion, 0, 21, 0});  // only the baseline for the new handler
  mouse().report({K::Motion, 0, 22, 0});
  EXPECT_EQ(keys(), (std::vector<int>{Down}));
}

TEST_F(MouseTranslatorOnConsole, AfterDeinitNothingIsPlacedAndThePreviousHandlerIsBack) {
  int previous_calls = 0;
  mouse().install([&](unsigned) { ++previous_calls; }, kLeftB);
  INITLM(16);
  mouse().report({K::Motion, 0, 5, 5});
  mouse().report({K::Motion, 0, 6, 5});
  // One row is 120 counts, and 120 / 16 is 7 with 8 left over.
  EXPECT_EQ(keys().size(), 7u);  // 120 counts, the first step from its start after 16
  DEINITLM();
  mouse().report({K::Motion, 0, 9, 9});
  mouse().report({K::Press, 0, 9, 9});
  mouse().report({K::Press, 2, 9, 9});
  EXPECT_EQ(keys(), std::vector<int>{});
  // The earlier handler asked for left presses only, so of the three reports after DEINITLM just
  // the one press reaches it.
  EXPECT_EQ(previous_calls, 1);
}

// One row leaves 120 of the 240 counts. The second baseline adds nothing, so the single row after
// it completes the step only if the offset outlived DEINITLM and INITLM.
TEST_F(MouseTranslatorOnConsole, ReinstallingKeepsTheLeftoverOfAStep) {
  INITLM(240);  // two rows a key
  mouse().report({K::Motion, 0, 10, 0});
  mouse().report({K::Motion, 0, 11, 0});
  EXPECT_EQ(keys(), std::vector<int>{});
  DEINITLM();
  INITLM(240);
  mouse().report({K::Motion, 0, 11, 0});
  mouse().report({K::Motion, 0, 12, 0});
  EXPECT_EQ(keys(), (std::vector<int>{Down}));
}

TEST_F(MouseTranslatorOnConsole, KeysBeyondFifteenWaitingAreDropped) {
  term::console().keyboard().put('x');
  INITLM(2);
  mouse().report({K::Motion, 0, 0, 0});
  mouse().report({K::Motion, 0, 0, 1});  // 30 Right keys at this sensitivity
  std::vector<int> got = keys();
  ASSERT_EQ(got.size(), kKeyBuffer);
  EXPECT_EQ(got.front(), 'x');
  // The waiting 'x' takes one of the 15 places, so 14 of the 30 keys fit and the other 16 are
  // lost, not held back for later.
  EXPECT_EQ(std::vector<int>(got.begin() + 1, got.end()), std::vector<int>(14, Right));
  // With room again, keys are placed again.
  mouse().report({K::Press, 0, 0, 1});
  EXPECT_EQ(keys(), (std::vector<int>{Enter}));
}

// The default mode: the pointer moving over the window, and a click wherever it lands, change
// nothing but what the buttons say; the wheel moves the highlight.
TEST_F(MouseTranslatorOnConsole, ByDefaultOnlyTheButtonsAndTheWheelGiveKeys) {
  mouse().set_mode(term::MouseMode::Buttons);
  INITLM(120);
  mouse().report({K::Motion, 0, 10, 40});
  mouse().report({K::Motion, 0, 20, 10});
  mouse().report({K::Press, 0, 3, 70});  // far from where it was: still only Enter
  mouse().report({K::Release, 0, 3, 70});
  mouse().report({K::WheelDown, 0, 3, 70});
  mouse().report({K::WheelDown, 0, 3, 70});
  mouse().report({K::WheelUp, 0, 9, 9});
  mouse().report({K::Press, 2, 9, 9});
  EXPECT_EQ(keys(), (std::vector<int>{Enter, Down, Down, Up, Esc}));
  // In this mode the pointer's movement must not build up as motion either, or it would come out
  // later as a jump.
  EXPECT_EQ(mouse().read_motion().dx, 0);

  // With the mouse off, even presses and the wheel are silent.
  mouse().set_mode(term::MouseMode::Off);
  mouse().report({K::Press, 0, 3, 70});
  mouse().report({K::WheelUp, 0, 3, 70});
  EXPECT_EQ(keys(), std::vector<int>{});
}

TEST_F(MouseTranslatorOnConsole, TheWheelWithMotionToo) {
  INITLM(120);
  mouse().report({K::Motion, 0, 10, 40});
  mouse().report({K::WheelUp, 0, 11, 40});  // the move first, as with a press
  EXPECT_EQ(keys(), (std::vector<int>{Down, Up}));
}

}  // namespace
}  // namespace tbk::mouse
