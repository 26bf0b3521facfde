/*
 * Plays scripted keys into SET_PRIV_L on the headless console and checks the sentence it draws,
 * the two PARMS fields it stores and the change it reports. Each test first stores a starting
 * percentage and winch flag, then turns on capture, so that shots holds the screens seen as keys
 * are read. The last test gets to the same dialogue from the L_F menu.
 */
#include "tariff/private_launch.h"

#include <gtest/gtest.h>

#include "tariff/class_library.h"
#include "tariff_fixture.h"

namespace tbk::tariff {
namespace {

class PrivateLaunch : public test::TariffTest {
 protected:
  void increase(int percent, bool winch_only) {
    parms().put_int("PRIV_LNCH", percent);
    parms().put_bool("PRIV_W_ONL", winch_only);
    parms().commit();
  }
  std::string told(std::size_t shot) const {
    return db::ALLTRIM(shots.at(shot).row_text(11, 6, 68));
  }
};

TEST_F(PrivateLaunch, TellsTheIncreaseAsItStands) {
  // The percentage fills three columns, so 10 leaves two blanks after "charged" and 125 leaves
  // one; at 0 the winch flag is not mentioned.
  const std::tuple<int, bool, const char*> cases[] = {
      {0, true, "Private gliders are charged the same launch fee as Club gliders"},
      {10, true, "Private Gliders are charged  10% increase for WINCH Launch Fees"},
      {125, false, "Private Gliders are charged 125% increase for ALL Launch Fees"}};
  for (const auto& [percent, winch, text] : cases) {
    increase(percent, winch);
    shots.clear();
    capture();
    keys("N");
    EXPECT_FALSE(SET_PRIV_L());
    EXPECT_EQ(told(0), text);
    EXPECT_TRUE(shown("Edit?    Y/N"));
  }
}

TEST_F(PrivateLaunch, EditsUntilNoAndSaysWhetherItChanged) {
  increase(10, true);
  capture();
  // Yes; a negative increase refused, 15; not winch only; shown again; no.
  keys("Y-1{ENTER}{C-Y}15{ENTER}N{ESC}");
  EXPECT_TRUE(SET_PRIV_L());
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shown("Enter % increase for Private Gliders"));
  EXPECT_TRUE(shown("Apply to Winch (or Motor) Launches only?    Y/N"));
  EXPECT_EQ(told(shots.size() - 1),
            "Private Gliders are charged  15% increase for ALL Launch Fees");
  EXPECT_EQ(parms().get_int("PRIV_LNCH"), 15);
  EXPECT_FALSE(parms().get_bool("PRIV_W_ONL"));
  // Changed, then edited back to where it was: no change.
  keys("Y20{ENTER}YY15{ENTER}NN");
  // False because the result compares with the values on entry: 15 for all launches, then 20 for
  // winch only, then 15 for all launches again.
  EXPECT_FALSE(SET_PRIV_L());
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(parms().get_int("PRIV_LNCH"), 15);
  EXPECT_FALSE(parms().get_bool("PRIV_W_ONL"));
}

TEST_F(PrivateLaunch, ReachedFromTheLaunchFeeMenuAndSentWhenChanged) {
  increase(0, false);
  capture();
  // FULL, F7, the third item; yes, 20, winch only; no; Esc from the class screen.
  keys("{DOWN}{F7}{DOWN}{ENTER}Y20{ENTER}YN{ESC}");
  L_F();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(parms().get_int("PRIV_LNCH"), 20);
  EXPECT_TRUE(parms().get_bool("PRIV_W_ONL"));
  // Comparing the whole list also fixes the order, P before L, and rules out a repeat.
  EXPECT_EQ(changes, (std::vector<std::string>{"P", "L"}));
}

}  // namespace
}  // namespace tbk::tariff
