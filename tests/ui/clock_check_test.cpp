/*
 * Drives the clock question with scripted keys and checks its result, the clock and the screens
 * shown. The result is true only when a date or time was really set; a plain yes, an Esc or a
 * failed setter gives false. The tests expect every scripted key to be used where they check
 * keys_left().
 */
#include "ui/clock_check.h"

#include "platform/os/clock.h"
#include "support/temp_club.h"
#include "ui/ui_fixture.h"

namespace tbk::ui {
namespace {

class ClockCheckTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Assigned afresh for each test, because the last test replaces both setters.
    clock_setters() = {os::set_date, os::set_time};  // safe: they move the test's clock
  }
  test::TestClock clock;  // 15/08/2023 10:30, a Tuesday
};

TEST_F(ClockCheckTest, YesAtOnceIsNoChange) {
  capture_at_keys();
  keys("Y");
  EXPECT_FALSE(CLOCK_RESE());
  ASSERT_EQ(screens.size(), 1u);
  const std::string q = "Is it   1030 hrs      Tuesday   August 15,   2023?    (Y/N)";
  EXPECT_EQ(screens[0].row_text(13, 3, 71), "│  " + db::PADC(q, 64) + "   │");
  EXPECT_EQ(screens[0].at(12, 3).attr, 0x4F);  // RED_COL
}

TEST_F(ClockCheckTest, EnterAloneIsRefused) {
  keys("{ENTER}Y");
  EXPECT_FALSE(CLOCK_RESE());
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(ClockCheckTest, ChangingTheDateThenYesIsAChange) {
  capture_at_keys();
  // N opens the menu, where the time comes first and the date second; the eight digits fill the
  // date field and Y accepts the question when it returns.
  keys("N{DOWN}{ENTER}16082023Y");
  EXPECT_TRUE(CLOCK_RESE());
  EXPECT_EQ(os::today(), (os::CivilDate{2023, 8, 16}));
  bool menu_seen = false;
  for (const auto& s : screens)
    if (s.row_text(12, 20, 41).find(" Select     (or ESC) ") != std::string::npos) menu_seen = true;
  EXPECT_TRUE(menu_seen);
  // The question shows the new date.
  EXPECT_NE(test::lines_of(shots.back())[13].find("Wednesday   August 16,   2023"),
            std::string::npos);
}

TEST_F(ClockCheckTest, ChangingTheTime) {
  keys("N{ENTER}1145Y");
  EXPECT_TRUE(CLOCK_RESE());
  EXPECT_EQ(os::now().hour, 11);
  EXPECT_EQ(os::now().minute, 45);
}

TEST_F(ClockCheckTest, EscInTheMenuOrTheEntryChangesNothing) {
  // The three rounds leave by Esc from the menu, the time entry and the date entry in turn, before
  // Y ends the question.
  keys("N{ESC}N{ENTER}{ESC}N{DOWN}{ENTER}{ESC}Y");
  EXPECT_FALSE(CLOCK_RESE());
  EXPECT_EQ(os::today(), (os::CivilDate{2023, 8, 15}));
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(ClockCheckTest, ABadTimeKeepsTheField) {
  keys("N{ENTER}2575{ENTER}0905Y");
  EXPECT_TRUE(CLOCK_RESE());
  EXPECT_EQ(os::now().hour, 9);
}

TEST_F(ClockCheckTest, AClockThatCannotBeSetIsSaidAndIsNoChange) {
  clock_setters().set_date = [](const os::CivilDate&) { return false; };
  clock_setters().set_time = nullptr;  // none at all refuses as well
  capture_at_keys();
  // The x after each entry closes the refusal message, which is why two screens must show it.
  keys("N{DOWN}{ENTER}16082023xN{ENTER}1145xY");
  EXPECT_FALSE(CLOCK_RESE());
  EXPECT_EQ(os::today(), (os::CivilDate{2023, 8, 15}));
  int told = 0;
  for (const auto& s : screens)
    if (s.row_text(13).find("The computer's clock could not be set") != std::string::npos) ++told;
  EXPECT_EQ(told, 2);
  EXPECT_EQ(backend().keys_left(), 0u);
}

}  // namespace
}  // namespace tbk::ui
