#include "platform/os/clock.h"

#include <sys/time.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/os/shell.h"

namespace tbk::os {

namespace {

constexpr std::int64_t kPerDay = 86400LL * 100;

enum class Mode { System, Running, Stopped };

// The clock is kept as hundredths since 1970-01-01 00:00 local civil time, so that the
// override is plain arithmetic and needs no time-zone rules.
struct ClockState {
  Mode mode = Mode::System;
  std::int64_t offset = 0;   // Running: added to the system's local time
  std::int64_t stopped = 0;  // Stopped: the fixed moment
} state;

std::int64_t to_ticks(const LocalTime& t) {
  return days_from_civil(t.date) * kPerDay + ((t.hour * 60LL + t.minute) * 60 + t.second) * 100 +
         t.hundredths;
}

LocalTime from_ticks(std::int64_t ticks) {
  std::int64_t days = ticks / kPerDay;
  std::int64_t rest = ticks % kPerDay;
  if (rest < 0) {
    rest += kPerDay;
    --days;
  }
  LocalTime t;
  t.date = civil_from_days(days);
  t.hundredths = static_cast<int>(rest % 100);
  rest /= 100;
  t.second = static_cast<int>(rest % 60);
  rest /= 60;
  t.minute = static_cast<int>(rest % 60);
  t.hour = static_cast<int>(rest / 60);
  return t;
}

std::int64_t system_ticks() {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  std::tm tm{};
  time_t secs = tv.tv_sec;
  ::localtime_r(&secs, &tm);
  LocalTime t;
  t.date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  t.hundredths = static_cast<int>(tv.tv_usec / 10000);
  return to_ticks(t);
}

std::int64_t current_ticks() {
  switch (state.mode) {
    case Mode::System:
      return system_ticks();
    case Mode::Running:
      return system_ticks() + state.offset;
    case Mode::Stopped:
      return state.stopped;
  }
  return system_ticks();
}

// Moves the program's clock to ticks, keeping its mode (running or stopped).
void move_to(std::int64_t ticks) {
  if (state.mode == Mode::Stopped)
    state.stopped = ticks;
  else
    state.offset = ticks - system_ticks();
}

bool read_int(std::string_view s, int& out) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc();
}

bool system_date_command(const LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.date.year, t.date.month,
                t.date.day, t.hour, t.minute, t.second);
  RunOptions quiet;
  quiet.quiet = true;
  return run_program({"date", "-s", text}, quiet) == 0;
}

}  // namespace

std::int64_t days_from_civil(const CivilDate& d) {
  // Howard Hinnant's days_from_civil.
  std::int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t mp = (d.month + 9) % 12;
  std::int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate civil_from_days(std::int64_t z) {
  z += 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(y + (month <= 2 ? 1 : 0)), month, day};
}

bool is_valid_date(const CivilDate& d) {
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
  return civil_from_days(days_from_civil(d)) == d;
}

std::optional<LocalTime> parse_iso_time(std::string_view s) {
  if (s.size() != 16 && s.size() != 19) return std::nullopt;
  if (s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':')
    return std::nullopt;
  LocalTime t;
  if (!read_int(s.substr(0, 4), t.date.year) || !read_int(s.substr(5, 2), t.date.month) ||
      !read_int(s.substr(8, 2), t.date.day) || !read_int(s.substr(11, 2), t.hour) ||
      !read_int(s.substr(14, 2), t.minute))
    return std::nullopt;
  if (s.size() == 19 && (s[16] != ':' || !read_int(s.substr(17, 2), t.second))) return std::nullopt;
  if (!is_valid_date(t.date) || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

bool init_clock() {
  state = ClockState{};
  const char* env = std::getenv("TBK_NOW");
  if (env == nullptr || *env == '\0') return true;
  auto t = parse_iso_time(env);
  if (!t) return false;
  run_clock_from(*t);
  return true;
}

LocalTime now() { return from_ticks(current_ticks()); }

CivilDate today() { return now().date; }

double seconds_of_day() {
  std::int64_t rest = current_ticks() % kPerDay;
  if (rest < 0) rest += kPerDay;
  return static_cast<double>(rest) / 100.0;
}

bool set_date(const CivilDate& d) {
  if (!is_valid_date(d)) return false;
  LocalTime t = now();
  t.date = d;
  if (state.mode != Mode::System) {
    move_to(to_ticks(t));
    return true;
  }
  return system_date_command(t);
}

bool set_time(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  LocalTime t = now();
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.hundredths = 0;
  if (state.mode != Mode::System) {
    move_to(to_ticks(t));
    return true;
  }
  return system_date_command(t);
}

void stop_clock(const LocalTime& t) {
  state.mode = Mode::Stopped;
  state.stopped = to_ticks(t);
}

void run_clock_from(const LocalTime& t) {
  state.mode = Mode::Running;
  state.offset = to_ticks(t) - system_ticks();
}

void step_clock(std::int64_t hundredths) {
  if (state.mode == Mode::System) {
    state.mode = Mode::Running;
    state.offset = 0;
  }
  move_to(current_ticks() + hundredths);
}

void reset_clock() { state = ClockState{}; }

bool clock_is_overridden() { return state.mode != Mode::System; }

}  // namespace tbk::os
