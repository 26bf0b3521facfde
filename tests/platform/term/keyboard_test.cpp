#include "platform/term/keyboard.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/term/console.h"

namespace tbk::term {
namespace {

void insert_front(Keyboard& kb, std::vector<int> keys) {
  kb.insert_front(std::span<const int>(keys));
}

TEST(Keyboard, TimedWaitsCostNothingAndRunOnTheVirtualClock) {
  HeadlessBackend& h = use_headless("{WAIT 2.5}{ENTER}");
  WaitClock& clock = console().clock();
  EXPECT_EQ(inkey(2.0), 0);  // the Enter comes half a second too late
  EXPECT_DOUBLE_EQ(clock.now(), 2.0);
  EXPECT_EQ(lastkey(), 0);
  EXPECT_EQ(inkey(3.0), key::Enter);  // 0.5 s more
  EXPECT_DOUBLE_EQ(clock.now(), 2.5);
  EXPECT_EQ(lastkey(), key::Enter);
  EXPECT_EQ(inkey(1.234), 0);  // whole hundredths
  EXPECT_NEAR(clock.now(), 3.74, 1e-9);
  EXPECT_EQ(h.keys_left(), 0u);
}

TEST(Keyboard, WaitingForAKeyTheScriptLacksFailsAtOnceWithTheScreen) {
  use_headless("a");
  say(10, 30, "Press any key");
  EXPECT_EQ(inkey(0), 'a');
  try {
    inkey(0);
    FAIL() << "no failure";
  } catch (const OutOfKeys& e) {
    EXPECT_NE(e.screen_text().find("Press any key"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("Press any key"), std::string::npos);
  }
}

TEST(Keyboard, EndlessTimedPollingWithoutKeysFailsToo) {
  use_headless();
  EXPECT_THROW(
      {
        for (;;) inkey(1.0);
      },
      OutOfKeys);
}

TEST(Keyboard, ShortWaitsLeaveScriptKeysForTheNextPrompt) {
  use_headless("y");
  EXPECT_EQ(inkey(), 0);      // a poll
  EXPECT_EQ(inkey(0.02), 0);  // a flush
  EXPECT_EQ(inkey(0.01), 0);  // the wait before a tone
  EXPECT_EQ(inkey(0), 'y');
  // Typed-ahead keys are in the queue and short waits take them.
  console().keyboard().put('n');
  EXPECT_EQ(inkey(0.01), 'n');
}

TEST(Keyboard, QueueHoldsThirtyAndDropsTheRest) {
  use_headless();
  Keyboard& kb = console().keyboard();
  for (int i = 0; i < 40; ++i) kb.put('a' + i % 26);
  EXPECT_EQ(kb.pending(), 30u);
  EXPECT_FALSE(kb.put('z'));
  clear_keys();
  EXPECT_EQ(kb.pending(), 0u);
  EXPECT_EQ(inkey(), 0);
}

TEST(Keyboard, KeyboardReplacesTypeAheadAndInsertFrontGoesFirst) {
  use_headless();
  Keyboard& kb = console().keyboard();
  kb.put('x');
  keyboard("{DOWN*2}a");
  EXPECT_EQ(kb.pending(), 3u);
  const int front[] = {key::CtrlPgDn, key::Home};
  insert_keys_front(front);
  EXPECT_EQ(nextkey(), key::CtrlPgDn);
  EXPECT_EQ(inkey(), key::CtrlPgDn);
  EXPECT_EQ(inkey(), key::Home);
  EXPECT_EQ(inkey(), key::Down);
  EXPECT_EQ(inkey(), key::Down);
  EXPECT_EQ(inkey(), 'a');
  EXPECT_EQ(lastkey(), 'a');
  EXPECT_EQ(inkey(), 0);
  EXPECT_EQ(lastkey(), 'a');  // a read that finds nothing leaves the last key alone
}

// Keys the program places are all kept, however many: a search in a long menu places one Down
// per item to the one found. Typed keys give way to them.
TEST(Keyboard, PlacedKeysAreNeverCutToTheTypeAheadSize) {
  use_headless();
  Keyboard& kb = console().keyboard();
  std::vector<int> downs(35, key::Down);
  downs.push_back(key::Enter);
  kb.keyboard(std::span<const int>(downs));
  EXPECT_EQ(kb.pending(), 36u);
  EXPECT_FALSE(kb.put('x'));  // the queue is over its size: typing waits

  clear_keys();
  for (int i = 0; i < 30; ++i) kb.put('a');
  insert_keys_front(downs);
  EXPECT_EQ(kb.pending(), 36u);
  for (int i = 0; i < 35; ++i) ASSERT_EQ(inkey(), key::Down) << i;
  EXPECT_EQ(inkey(), key::Enter);
  EXPECT_EQ(inkey(), 0);

  clear_keys();
  for (int i = 0; i < 30; ++i) kb.put('a' + i % 26);
  insert_front(kb, {key::Home, key::End});
  EXPECT_EQ(kb.pending(), 30u);  // the two newest typed keys gave way
  EXPECT_EQ(inkey(), key::Home);
  EXPECT_EQ(inkey(), key::End);
  EXPECT_EQ(inkey(), 'a');
}

TEST(Keyboard, TheScreenIsShownBeforeEveryWait) {
  HeadlessBackend& h = use_headless("{ENTER}");
  say(0, 0, "Question?");
  inkey(0);
  EXPECT_EQ(h.last_screen().row_text(0, 0, 9), "Question?");
}

TEST(Sound, HeadlessRecordsTheTunes) {
  use_headless();
  const Note notes[] = {{200, 1}, {300, 0.5}, {800, 1.5}};
  play("GOODTONE", notes);
  play("BADTONE", {});
  ASSERT_NE(console().recorded_sound(), nullptr);
  EXPECT_EQ(console().recorded_sound()->played(),
            (std::vector<std::string>{"GOODTONE", "BADTONE"}));
  EXPECT_DOUBLE_EQ(console().clock().now(), 0.0);  // a tone takes no time
}

// Alt+C from the terminal ends the program at the read that meets it; placed, it is a key.
TEST(Keyboard, AltCIsTheInterruptKey) {
  use_headless("a{A-C}b");
  EXPECT_EQ(inkey(0.0), 'a');
  EXPECT_THROW(inkey(0.0), Interrupted);
  EXPECT_EQ(inkey(0.0), 'b');

  use_headless("{A-C}");
  EXPECT_THROW(inkey(1.0), Interrupted);  // a timed read too
  use_headless();
  console().keyboard().keyboard(std::vector<int>{key::AltC});
  EXPECT_EQ(inkey(), key::AltC);
}

}  // namespace
}  // namespace tbk::term
