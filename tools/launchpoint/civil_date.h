// Calendar days as plain numbers, so the simulated history never depends on the wall clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tbk::launchpoint {

struct CivilDate {
  int y = 1970, m = 1, d = 1;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Days since 1970-01-01.
long days_from_civil(CivilDate c);
CivilDate civil_from_days(long n);
// 0 Sunday ... 6 Saturday.
int weekday(long n);
// "YYYY-MM-DD"; nothing when it is not a real date.
std::optional<long> parse_iso(std::string_view text);
std::string iso(long n);
std::string ddmmyy(long n);  // dd/mm/yy, the link's date text
std::optional<long> parse_ddmmyy(std::string_view text, int this_year);
std::string month_file_name(long n);  // Mmmyy.DBF

}  // namespace tbk::launchpoint
