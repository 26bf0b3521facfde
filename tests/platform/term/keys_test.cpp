/*
 * Checks the fixed key numbers, that no two function key codes are equal, and that names and
 * numbers convert both ways.
 */
#include "platform/term/keys.h"

#include <gtest/gtest.h>

#include <set>

namespace tbk::term {
namespace {

TEST(Keys, FunctionKeysHaveTheRuntimeNumbersAndNeverCollide) {
  using namespace key;
  EXPECT_EQ(f(1), 28);
  EXPECT_EQ(f(2), -1);
  EXPECT_EQ(f(10), -9);
  EXPECT_EQ(f(12), F12);
  EXPECT_EQ(shift_f(2), -11);
  EXPECT_EQ(shift_f(8), -17);
  EXPECT_EQ(shift_f(12), ShiftF12);
  EXPECT_EQ(ctrl_f(10), CtrlF10);
  EXPECT_EQ(alt_f(12), AltF12);
  // insert reports false for a code already in the set, so all 48 codes, 12 keys in four forms,
  // must differ.
  std::set<int> all;
  for (int n = 1; n <= 12; ++n)
    for (int code : {f(n), shift_f(n), ctrl_f(n), alt_f(n)})
      EXPECT_TRUE(all.insert(code).second) << "F-key code " << code << " twice";
  EXPECT_EQ(alt('c'), AltC);
  EXPECT_EQ(alt('A'), 286);
  EXPECT_EQ(alt('1'), 376);
}

TEST(Keys, NamesRoundTrip) {
  for (int code : {key::Enter, key::Esc, key::F2, key::ShiftF2, key::CtrlPgDn, key::AltC, key::F12,
                   key::Down, key::Ins, key::CtrlEnter}) {
    auto back = key::from_name(key::name(code));
    ASSERT_TRUE(back.has_value()) << key::name(code);
    EXPECT_EQ(*back, code);
  }
  // from_name ignores case and gives no value for a name it does not know.
  EXPECT_EQ(key::from_name("s-f8"), key::ShiftF8);
  EXPECT_FALSE(key::from_name("F13").has_value());
}

}  // namespace
}  // namespace tbk::term
