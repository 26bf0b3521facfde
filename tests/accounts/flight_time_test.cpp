/*
 * Checks FLT_MINS on HHMM times: a landing earlier than the take-off belongs to the next day, so
 * 1230 to 1100 is 1440 - 90 = 1350 minutes.
 */
#include "accounts/flight_time.h"

#include <gtest/gtest.h>

namespace tbk::accounts {
namespace {

TEST(FlightTime, LandingMinusTakeOffCountingOverMidnight) {
  struct Case {
    const char* up;
    const char* down;
    int minutes;
  } cases[] = {
      {"1000", "1012", 12}, {"0959", "1001", 2},    {"1400", "1400", 0},
      {"2350", "0010", 20}, {"0000", "2359", 1439}, {"1230", "1100", 1350},
  };
  for (const Case& c : cases) EXPECT_EQ(FLT_MINS(c.up, c.down), c.minutes) << c.up << "-" << c.down;
}

}  // namespace
}  // namespace tbk::accounts
