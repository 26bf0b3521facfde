/*
 * Checks the start values of the shared settings object and that reset_settings brings them back
 * after a change.
 */
#include "ui/settings.h"

#include <gtest/gtest.h>

namespace tbk::ui {
namespace {

TEST(Settings, InitialValuesAndReset) {
  reset_settings();
  Settings& s = settings();
  EXPECT_FALSE(s.LOOK);
  EXPECT_FALSE(s.KILL_IMPOR);
  EXPECT_TRUE(s.LMOUSE);
  EXPECT_EQ(s.VER_NUMB, "084");
  EXPECT_DOUBLE_EQ(s.XTIME, 0.02);
  EXPECT_EQ(s.SYS_DATE, today());
  EXPECT_TRUE(s.FIRST_TIME);
  EXPECT_EQ(s.HEAD_COL, "");
  EXPECT_EQ(s.RED_COL, "W+/R");
  EXPECT_EQ(s.GREEN_COL, "W+/G");
  EXPECT_EQ(s.BLUE_COL, "BG+/N");
  EXPECT_EQ(s.YEL_COL, "GR+/N");

  // A flag and a colour are both changed first, so the reset has to undo values of two kinds.
  s.LOOK = true;
  s.MENU_COL = "N/BG,W+/B";
  reset_settings();
  EXPECT_FALSE(settings().LOOK);
  EXPECT_EQ(settings().MENU_COL, "");
}

}  // namespace
}  // namespace tbk::ui
