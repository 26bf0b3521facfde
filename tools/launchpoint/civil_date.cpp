/*
 * Converts calendar dates to and from day numbers, and reads and writes them as text. Both
 * conversions count years from 1 March, so a leap day falls at the end of a year and needs no
 * special case. The parsers check shape and digits first, then test the date by converting it
 * there and back.
 */
#include "civil_date.h"

#include <fmt/format.h>

namespace tbk::launchpoint {

long days_from_civil(CivilDate c) {
  long y = c.y - (c.m <= 2 ? 1 : 0);
  // Integer division rounds towards zero, so a negative year is lowered by 399 first to land in
  // the era below.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long mp = (c.m + 9) % 12;
  const long doy = (153 * mp + 2) / 5 + c.d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 counts as year 1969 with mp 10: era 4, yoe 369, doy 306, doe 135080, and 584388 +
  // 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468;
}

CivilDate civil_from_days(long n) {
  n += 719468;
  const long era = (n >= 0 ? n : n - 146096) / 146097;
  const long doe = n - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return {y, m, d};
}

// Day 0 was a Thursday, hence the 4. Adding 7 keeps earlier days in range: -1 gives 10 % 7 = 3,
// Wednesday.
int weekday(long n) { return static_cast<int>(((n % 7) + 7 + 4) % 7); }

static bool valid(CivilDate c) {
  if (c.m < 1 || c.m > 12 || c.d < 1 || c.y < 1900 || c.y > 2999) return false;
  // 30 February comes back as a day in March, so it differs from c.
  return civil_from_days(days_from_civil(c)) == c;
}

static std::optional<int> digits(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return std::nullopt;
    v = v * 10 + (ch - '0');
  }
  return v;
}

std::optional<long> parse_iso(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  auto y = digits(t.substr(0, 4)), m = digits(t.substr(5, 2)), d = digits(t.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  CivilDate c{*y, *m, *d};
  if (!valid(c)) return std::nullopt;
  return days_from_civil(c);
}

std::string iso(long n) {
  auto c = civil_from_days(n);
  return fmt::format("{:04}-{:02}-{:02}", c.y, c.m, c.d);
}

std::string ddmmyy(long n) {
  auto c = civil_from_days(n);
  return fmt::format("{:02}/{:02}/{:02}", c.d, c.m, c.y % 100);
}

std::optional<long> parse_ddmmyy(std::string_view t, int this_year) {
  if (t.size() < 8 || t[2] != '/' || t[5] != '/') return std::nullopt;
  auto d = digits(t.substr(0, 2)), m = digits(t.substr(3, 2)), yy = digits(t.substr(6, 2));
  if (!d || !m || !yy) return std::nullopt;
  // The two-digit-year window: the hundred years that begin fifty years before this year.
  const int first = this_year - 50;
  // With this_year 2024 the window starts at 1974: 74 stays 1974, while 73 gives 1973 and moves to
  // 2073.
  int y = (first / 100) * 100 + *yy;
  if (y < first) y += 100;
  CivilDate c{y, *m, *d};
  if (!valid(c)) return std::nullopt;
  return days_from_civil(c);
}

std::string month_file_name(long n) {
  auto c = civil_from_days(n);
  return fmt::format("M{:02}{:02}.DBF", c.m, c.y % 100);
}

}  // namespace tbk::launchpoint
