/*
 * Checks when OK() lets the program go on: LOOK alone makes it refuse here, and the refusal shows
 * a box unless OK is called with 1.
 */
#include "ui/guard.h"

#include "ui/ui_fixture.h"

namespace tbk::ui {
namespace {

class GuardTest : public test::UiTest {};

TEST_F(GuardTest, OkRefusesOnlyInBrowseModeAndSaysSoUnlessQuiet) {
  EXPECT_TRUE(OK());
  settings().KILL_IMPOR = true;
  EXPECT_TRUE(OK());
  settings().KILL_IMPOR = false;
  settings().LOOK = true;
  EXPECT_FALSE(OK(1));
  EXPECT_EQ(backend().last_screen().text().find("Browse Mode"), std::string::npos);
  const double before = now();
  EXPECT_FALSE(OK());
  // last_screen() still shows the box after OK() has taken it off screen().
  EXPECT_EQ(backend().last_screen().row_text(11).substr(23, 32),
            "   ! Program in Browse Mode !   ");
  EXPECT_NEAR(now() - before, 2.0, 0.1);                              // shown for 2 seconds
  EXPECT_EQ(screen().text().find("Browse Mode"), std::string::npos);  // the box is gone again
}

}  // namespace
}  // namespace tbk::ui
