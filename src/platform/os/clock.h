// The clock: the computer's local date and time, which a setting or a test may move.
//
// TBK_NOW=YYYY-MM-DDTHH:MM[:SS] (read by init_clock) makes the clock start at that moment and
// run on from there. Tests may instead stop the clock at a moment and step it by hand.
// Dates here are plain civil dates; the table engine has its own xBase date type.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tbk::os {

struct CivilDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

struct LocalTime {
  CivilDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Reads TBK_NOW: without it (or when it is malformed) the clock is the system clock.
// Returns false when TBK_NOW was set but could not be read.
bool init_clock();

// "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a blank may stand for the T) as a valid local
// time; nullopt otherwise.
std::optional<LocalTime> parse_iso_time(std::string_view text);

LocalTime now();
CivilDate today();
// Seconds since midnight with hundredths (0.00 - 86399.99), as the xBase SECONDS().
double seconds_of_day();

// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
std::int64_t days_from_civil(const CivilDate& d);
CivilDate civil_from_days(std::int64_t days);
bool is_valid_date(const CivilDate& d);

// Sets the date (keeping the time of day) or the time (keeping the date). When the clock is
// moved by TBK_NOW or a test, only the program's clock moves; otherwise the job is handed to
// the system's `date -s`, and false means it refused (as it does for an ordinary user).
bool set_date(const CivilDate& d);
bool set_time(int hour, int minute, int second);

// Test seam. stop_clock fixes the clock at t until it is stepped or released;
// run_clock_from makes it run on from t; step_clock moves it by a number of hundredths;
// reset_clock goes back to the system clock.
void stop_clock(const LocalTime& t);
void run_clock_from(const LocalTime& t);
void step_clock(std::int64_t hundredths);
void reset_clock();
bool clock_is_overridden();

}  // namespace tbk::os
