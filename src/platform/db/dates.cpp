// Dates: the calendar, DATE_FORM, the epoch window and the xBase date functions.
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/db/xbase.h"

namespace tbk::db {

namespace {

// Dates are held as one Julian day number, and each calendar part is computed from it when asked
// for. Text comes in through CTOD, which follows the date_form setting, or STOD, which takes a
// fixed eight digits. Both pass through Date::from_ymd, where an impossible day becomes the empty
// date. Going out, DTOC follows the same setting and DTOS writes the fixed form. The setting is
// parsed again at each conversion, so a change takes effect at once.
std::int64_t ymd_to_jd(int y, int m, int d) {
  const std::int64_t a = (14 - m) / 12;
  const std::int64_t yy = y + 4800 - a;
  const std::int64_t mm = m + 12 * a - 3;
  return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

struct Ymd {
  int y, m, d;
};

// The inverse of ymd_to_jd. It peels off 400-year cycles (146097 days), then 4-year cycles (1461
// days), then months counted from March as 0, so that the leap day falls at the end of the counted
// year. Months 10 and 11 are January and February, which is why m / 10 adds one to the year and
// takes twelve off the month.
Ymd jd_to_ymd(std::int64_t jd) {
  std::int64_t a = jd + 32044;
  std::int64_t b = (4 * a + 3) / 146097;
  std::int64_t c = a - 146097 * b / 4;
  std::int64_t d = (4 * c + 3) / 1461;
  std::int64_t e = c - 1461 * d / 4;
  std::int64_t m = (5 * e + 2) / 153;
  return {static_cast<int>(100 * b + d - 4800 + m / 10), static_cast<int>(m + 3 - 12 * (m / 10)),
          static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

// The parts of a date format: order of d, m, y; year digits; separator.
struct DateFormat {
  char order[3];
  int year_digits;
  char sep;
};

// Accepts two-digit day and month and a two- or four-digit year, once each, in any order and case.
// "mm/dd/yyyy" gives the order m, d, y, four year digits and '/'. On false, out may be partly
// filled and must not be used.
bool parse_form(std::string_view form, DateFormat& out) {
  int part = 0;
  std::size_t i = 0;
  bool seen_d = false, seen_m = false, seen_y = false;
  out.sep = '/';
  out.year_digits = 2;
  while (i < form.size()) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(form[i])));
    if (c != 'd' && c != 'm' && c != 'y') return false;
    std::size_t j = i;
    while (j < form.size() && std::tolower(static_cast<unsigned char>(form[j])) == c) ++j;
    const std::size_t run = j - i;
    // Checked before order is written, since a fourth group would land past its three elements.
    if (part >= 3) return false;
    bool& seen = c == 'd' ? seen_d : c == 'm' ? seen_m : seen_y;
    if (seen) return false;
    seen = true;
    if (c == 'y') {
      if (run != 2 && run != 4) return false;
      out.year_digits = static_cast<int>(run);
    } else if (run != 2) {
      return false;
    }
    out.order[part++] = c;
    i = j;
    if (part < 3) {
      if (i >= form.size()) return false;
      char s = form[i];
      if (std::isalnum(static_cast<unsigned char>(s))) return false;
      // The first separator sets the rule and the second must match it: "dd-mm-yy" passes,
      // "dd-mm/yy" does not.
      if (part == 1)
        out.sep = s;
      else if (s != out.sep)
        return false;
      ++i;
    }
  }
  return part == 3;
}

DateFormat current_form() {
  DateFormat f;
  // The fallback parse refills whatever the failed one left in f.
  if (!parse_form(settings().date_form, f)) parse_form("dd/mm/yy", f);
  return f;
}

}  // namespace

// --- Date -------------------------------------------------------------------------------------

bool Date::valid_ymd(int y, int m, int d) {
  // The year range keeps the four-digit year of DTOS and STOD exact. Year 0 is accepted.
  if (y < 0 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int dim = kDays[m - 1];
  // 2000 is a leap year, 1900 is not.
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) dim = 29;
  return d <= dim;
}

Date Date::from_ymd(int y, int m, int d) {
  if (!valid_ymd(y, m, d)) return Date();
  return Date(ymd_to_jd(y, m, d));
}

int Date::year() const { return empty() ? 0 : jd_to_ymd(jd_).y; }
int Date::month() const { return empty() ? 0 : jd_to_ymd(jd_).m; }
int Date::day() const { return empty() ? 0 : jd_to_ymd(jd_).d; }
// Sunday is 1 and Saturday 7. Day number 2451545, 1 January 2000, gives 6 + 1 = 7, a Saturday.
int Date::dow() const { return empty() ? 0 : static_cast<int>((jd_ + 1) % 7) + 1; }

bool set_date_form(std::string_view form) {
  DateFormat f;
  if (!parse_form(form, f)) return false;
  settings().date_form = std::string(form);
  return true;
}

// --- Dates ------------------------------------------------------------------------------------

int window_year(int yy) {
  // Puts a two-digit year into the hundred years that start at the epoch. With an epoch of 1930,
  // 30 becomes 1930 and 29 becomes 2029.
  const int epoch = settings().epoch;
  return (epoch / 100) * 100 + yy + (yy < epoch % 100 ? 100 : 0);
}

std::string DTOC(Date d) {
  DateFormat f = current_form();
  std::string out;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) out += f.sep;
    const char part = f.order[i];
    const int width = part == 'y' ? f.year_digits : 2;
    // An empty date keeps its separators and full width, as in "  /  /  ", so columns still line
    // up.
    if (d.empty()) {
      out.append(static_cast<std::size_t>(width), ' ');
      continue;
    }
    int v = part == 'd' ? d.day() : part == 'm' ? d.month() : d.year();
    if (part == 'y' && width == 2) v %= 100;
    std::string digits = std::to_string(v);
    if (static_cast<int>(digits.size()) < width)
      digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
  }
  return out;
}

// Takes the first three runs of digits, whatever stands between them, and ignores the rest.
// "01022024" is a single run and so gives an empty date.
Date CTOD(std::string_view s) {
  DateFormat f = current_form();
  int vals[3] = {0, 0, 0};
  int part = 0;
  std::size_t i = 0;
  while (i < s.size() && part < 3) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    int v = 0, len = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      // Digits past the sixth are skipped but still consumed, so a long run cannot overflow v.
      if (len < 6) v = v * 10 + (s[i] - '0');
      ++len;
      ++i;
    }
    vals[part] = v;
    ++part;
  }
  if (part < 3) return Date();
  int y = 0, m = 0, d = 0;
  for (int k = 0; k < 3; ++k) {
    if (f.order[k] == 'd')
      d = vals[k];
    else if (f.order[k] == 'm')
      m = vals[k];
    else
      y = vals[k] < 100 ? window_year(vals[k]) : vals[k];  // "0024" is windowed too
  }
  return Date::from_ymd(y, m, d);
}

std::string DTOS(Date d) {
  if (d.empty()) return std::string(8, ' ');
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year(), d.month(), d.day());
  return std::string(buf, 8);
}

Date STOD(std::string_view s) {
  // The exact length lets the loops below index s without a bounds check. The eight blanks DTOS
  // writes for an empty date fail the digit test and come back empty.
  if (s.size() != 8) return Date();
  int v[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  std::size_t i = 0;
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < widths[k]; ++j, ++i) {
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return Date();
      v[k] = v[k] * 10 + (s[i] - '0');
    }
  }
  return Date::from_ymd(v[0], v[1], v[2]);
}

std::string CDOW(Date d) {
  static const char* const kDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
  return d.empty() ? std::string() : kDays[d.dow() - 1];
}

std::string CMONTH(Date d) {
  static const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
  return d.empty() ? std::string() : kMonths[d.month() - 1];
}

}  // namespace tbk::db
