/*
 * Checks the clock behind now() and today(): parsing a start time, running on from the TBK_NOW
 * setting, and stepping or setting a stopped clock. init_clock() reads the setting, so the
 * variable must be in place before the call. An override is seen by the whole process, not just by
 * the test that made it.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "support/temp_club.h"

namespace tbk::os {
namespace {

using test::ScopedEnv;
using test::TestClock;

TEST(Clock, ParsesTheNowSetting) {
  // Dates are checked against the calendar, so 29 February passes in 2024 and fails in 2023.
  // Seconds may be left out and count as 0, but each field needs its full width in digits, and a
  // sign is no digit.
  const std::pair<const char*, std::optional<LocalTime>> cases[] = {
      {"2023-08-15T10:30", LocalTime{{2023, 8, 15}, 10, 30, 0, 0}},
      {"2023-08-15T10:30:45", LocalTime{{2023, 8, 15}, 10, 30, 45, 0}},
      {"2024-02-29T23:59:59", LocalTime{{2024, 2, 29}, 23, 59, 59, 0}},
      {"2023-02-29T10:00", std::nullopt},
      {"2023-13-01T10:00", std::nullopt},
      {"2023-08-15T24:00", std::nullopt},
      {"2023-08-15", std::nullopt},
      {"2023-08-15T1:30", std::nullopt},
      {"2023-08-15T10:30:4x", std::nullopt},
      {"+023-08-15T10:30", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(parse_iso_time(text), want) << text;
}

TEST(Clock, NowSettingFixesTheStartAndTheClockRunsOn) {
  ScopedEnv now_env("TBK_NOW", "2023-08-15T23:59:59");
  ASSERT_TRUE(init_clock());
  LocalTime t = now();
  EXPECT_TRUE(clock_is_overridden());
  // Within a few seconds of the start: either still the 15th or just past midnight.
  std::int64_t s = (days_from_civil(t.date) - days_from_civil({2023, 8, 15})) * 86400 +
                   t.hour * 3600 + t.minute * 60 + t.second;
  // 23:59:59 is 23 * 3600 + 59 * 60 + 59 = 86399. Counting from midnight of the 15th keeps the sum
  // growing past midnight: 00:00:01 on the 16th gives 86401.
  EXPECT_GE(s, 86399);
  EXPECT_LT(s, 86399 + 30);
  // Without this, later tests in the same process would still run on the 2023 time.
  reset_clock();
}

TEST(Clock, BadNowSettingFallsBackToTheSystemClock) {
  ScopedEnv now_env("TBK_NOW", "yesterday");
  EXPECT_FALSE(init_clock());
  EXPECT_FALSE(clock_is_overridden());
}

TEST(Clock, StoppedClockStepsAcrossMidnightWithHundredths) {
  TestClock clock(LocalTime{{2023, 12, 31}, 23, 59, 58, 50});
  EXPECT_EQ(today(), (CivilDate{2023, 12, 31}));
  EXPECT_DOUBLE_EQ(seconds_of_day(), 86398.5);
  clock.step_seconds(1.25);
  EXPECT_DOUBLE_EQ(seconds_of_day(), 86399.75);
  clock.step_seconds(0.5);
  // 86399.75 + 0.5 is 86400.25, a quarter of a second into the next day, hence 25 hundredths and a
  // new year.
  EXPECT_EQ(now(), (LocalTime{{2024, 1, 1}, 0, 0, 0, 25}));
  clock.step_days(60);
  EXPECT_EQ(today(), (CivilDate{2024, 3, 1}));  // 2024 is a leap year
}

TEST(Clock, SettingDateOrTimeMovesOnlyAnOverriddenClock) {
  TestClock clock(LocalTime{{2023, 8, 15}, 10, 30, 0, 0});
  EXPECT_TRUE(set_date({2023, 9, 1}));
  EXPECT_EQ(now(), (LocalTime{{2023, 9, 1}, 10, 30, 0, 0}));
  EXPECT_TRUE(set_time(7, 5, 3));
  EXPECT_EQ(now(), (LocalTime{{2023, 9, 1}, 7, 5, 3, 0}));
  // A refused date or time leaves the clock as it was.
  EXPECT_FALSE(set_date({2023, 2, 30}));
  EXPECT_FALSE(set_time(25, 0, 0));
  EXPECT_EQ(today(), (CivilDate{2023, 9, 1}));
}

TEST(Clock, CivilDaysRoundTrip) {
  EXPECT_EQ(days_from_civil({1970, 1, 1}), 0);
  EXPECT_EQ(days_from_civil({2000, 3, 1}), 11017);
  // Covers about 2190 years on either side of 1970, so negative day numbers are tried too.
  for (std::int64_t d = -800000; d < 800000; d += 997)
    ASSERT_EQ(days_from_civil(civil_from_days(d)), d) << d;
}

}  // namespace
}  // namespace tbk::os
