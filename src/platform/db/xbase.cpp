#include "platform/db/xbase.h"

#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace tbk::db {

namespace {

std::int64_t ymd_to_jd(int y, int m, int d) {
  const std::int64_t a = (14 - m) / 12;
  const std::int64_t yy = y + 4800 - a;
  const std::int64_t mm = m + 12 * a - 3;
  return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

struct Ymd {
  int y, m, d;
};

Ymd jd_to_ymd(std::int64_t jd) {
  std::int64_t a = jd + 32044;
  std::int64_t b = (4 * a + 3) / 146097;
  std::int64_t c = a - 146097 * b / 4;
  std::int64_t d = (4 * c + 3) / 1461;
  std::int64_t e = c - 1461 * d / 4;
  std::int64_t m = (5 * e + 2) / 153;
  return {static_cast<int>(100 * b + d - 4800 + m / 10),
          static_cast<int>(m + 3 - 12 * (m / 10)),
          static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

Date system_today() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  return Date::from_ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

Settings make_defaults() {
  Settings s;
  s.today = system_today;
  return s;
}

// The parts of a date format: order of d, m, y; year digits; separator.
struct DateFormat {
  char order[3];
  int year_digits;
  char sep;
};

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
      if (part == 1) out.sep = s;
      else if (s != out.sep) return false;
      ++i;
    }
  }
  return part == 3;
}

DateFormat current_form() {
  DateFormat f;
  if (!parse_form(settings().date_form, f)) parse_form("dd/mm/yy", f);
  return f;
}

// The xBase number-to-text routine: digits by repeated division and multiplication, 16
// significant digits, half away from zero on the next digit, with the correction for binary
// near-halves (x.xx4999... counts as a half). Returns false when the number does not fit.
bool str_digits(double n, int size, int dec, char* out) {
  constexpr int kPrec = 16;
  if (dec < 0) dec = 0;
  int dot = -1;
  int pos = size;
  if (dec > 0) {
    dot = size - dec - 1;
    pos = dot;
  }
  if (!std::isfinite(n)) return false;
  const bool neg = n < 0;
  double int_part = 0;
  double frac = std::modf(neg ? -n : n, &int_part);
  int first = -1;
  while (pos-- > 0) {
    double dig = std::modf(int_part / 10.0 + 0.01, &int_part) * 10.0;
    out[pos] = static_cast<char>('0' + static_cast<int>(dig + 0.01));
    if (out[pos] != '0') first = pos;
    if (int_part < 1) break;
  }
  if (pos < 0) return false;
  for (int i = 0; i < pos; ++i) out[i] = ' ';
  if (dec > 0) {
    for (int p = dot + 1; p < size; ++p) {
      double dig = 0;
      frac = std::modf(frac * 10.0, &dig);
      out[p] = static_cast<char>('0' + static_cast<int>(dig));
      if (out[p] != '0' && first < 0) first = p;
    }
    out[dot] = '.';
  }
  int zer = first < 0 ? 0 : size - first - kPrec - (dec > 0 ? 1 : 0);
  double dig = 0;
  frac = std::modf(frac * 10.0, &dig);
  int last = static_cast<int>(dig);
  if (last == 4 && zer < 0) {
    int k = -zer;
    for (; k > 0; --k) {
      frac = std::modf(frac * 10.0, &dig);
      if (dig + 0.01 < 9 && (k != 1 || dig < 2)) break;
    }
    if (k == 0) last = 5;
  }
  bool carry = last >= 5;
  int p = size;
  while (p-- > 0) {
    if (p == dot) continue;
    if (zer > 0) {
      // Beyond the precision kept: zeros, and the first digit dropped decides the carry.
      if (zer == 1) carry = out[p] >= '5';
      out[p] = '0';
      --zer;
      continue;
    }
    if (!carry) break;
    if (out[p] == '9') {
      out[p] = '0';
    } else if (out[p] < '0') {
      out[p] = '1';
      first = p;
      carry = false;
      break;
    } else {
      ++out[p];
      if (first < 0 || p < first) first = p;
      carry = false;
      break;
    }
  }
  if (carry) return false;  // carried off the left edge
  if (neg && first >= 0) {
    int s = (dot > 0 && first >= dot) ? dot - 2 : first - 1;
    if (s < 0) return false;
    out[s] = '-';
  }
  return true;
}

}  // namespace

// --- Date -------------------------------------------------------------------------------------

bool Date::valid_ymd(int y, int m, int d) {
  if (y < 0 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int dim = kDays[m - 1];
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
int Date::dow() const { return empty() ? 0 : static_cast<int>((jd_ + 1) % 7) + 1; }

// --- Money ------------------------------------------------------------------------------------

Money Money::from_double(double pounds) {
  char buf[32];
  if (!str_digits(pounds, 30, 2, buf)) {
    return Money(static_cast<std::int64_t>(std::llround(pounds * 100.0)));
  }
  std::int64_t v = 0;
  bool neg = false;
  for (int i = 0; i < 30; ++i) {
    if (buf[i] == '-') neg = true;
    else if (buf[i] >= '0' && buf[i] <= '9') v = v * 10 + (buf[i] - '0');
  }
  return Money(neg ? -v : v);
}

std::optional<Money> Money::parse(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  while (n > i && s[n - 1] == ' ') --n;
  bool neg = false;
  if (i < n && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  if (i < n && static_cast<unsigned char>(s[i]) == 0x9C) ++i;  // the pound sign
  if (i < n && (s[i] == '-' || s[i] == '+') && !neg) neg = s[i++] == '-';
  std::int64_t units = 0;
  int digits = 0;
  for (; i < n && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ','); ++i) {
    if (s[i] == ',') continue;
    if (units > 9'000'000'000'000'000LL / 10) return std::nullopt;
    units = units * 10 + (s[i] - '0');
    ++digits;
  }
  std::int64_t pence = 0;
  if (i < n && s[i] == '.') {
    ++i;
    int fd = 0;
    for (; i < n && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++fd) {
      ++digits;
      if (fd < 2) pence = pence * 10 + (s[i] - '0');
      else if (s[i] != '0') return std::nullopt;
    }
    if (fd == 1) pence *= 10;
  }
  if (i != n || digits == 0) return std::nullopt;
  std::int64_t v = units * 100 + pence;
  return Money(neg ? -v : v);
}

std::string Money::str(int width) const {
  std::int64_t a = p_ < 0 ? -p_ : p_;
  std::string s = std::to_string(a / 100);
  s += '.';
  s += static_cast<char>('0' + (a % 100) / 10);
  s += static_cast<char>('0' + a % 10);
  if (p_ < 0) s.insert(s.begin(), '-');
  if (width <= 0) return s;
  if (static_cast<int>(s.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

Money Money::times(double factor) const {
  return Money(static_cast<std::int64_t>(ROUND(static_cast<double>(p_) * factor, 0)));
}

// --- Settings ---------------------------------------------------------------------------------

Settings& settings() {
  static Settings s = make_defaults();
  return s;
}

void reset_settings() { settings() = make_defaults(); }

bool set_date_form(std::string_view form) {
  DateFormat f;
  if (!parse_form(form, f)) return false;
  settings().date_form = std::string(form);
  return true;
}

// --- Numbers ----------------------------------------------------------------------------------

std::string STR(double n) {
  std::string s = STR(n, 10, 0);
  if (s[0] == '*') {
    for (int w = 11; w <= 30; ++w) {
      s = STR(n, w, 0);
      if (s[0] != '*') break;
    }
  }
  return s;
}

std::string STR(double n, int width, int dec) {
  if (width < 1) width = 10;
  if (width == 1) dec = 0;
  if (dec < 0) dec = 0;
  if (width > 64) width = 64;
  if (dec > 0 && dec > width - 2) dec = width - 2 > 0 ? width - 2 : 0;
  std::string out(static_cast<std::size_t>(width), ' ');
  if (!str_digits(n, width, dec, out.data())) out.assign(static_cast<std::size_t>(width), '*');
  return out;
}

std::string STR(Money m, int width, int dec) {
  if (dec == 2) {
    std::string s = m.str(0);
    if (width < 1) width = 10;
    if (static_cast<int>(s.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
  }
  return STR(m.to_double(), width, dec);
}

double VAL(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::string buf;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) buf += s[i++];
  bool dot = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') buf += c;
    else if (c == '.' && !dot) { dot = true; buf += c; }
    else break;
  }
  if (buf.empty()) return 0;
  return std::strtod(buf.c_str(), nullptr);
}

double ROUND(double n, int dec) {
  if (!std::isfinite(n)) return n;
  double scale = 1;
  if (dec < 0) {
    scale = std::pow(10.0, -dec);
    n /= scale;
    dec = 0;
  }
  if (dec > 15) dec = 15;
  char buf[48];
  if (!str_digits(n, 40, dec, buf)) return n * scale;
  return std::strtod(std::string(buf, 40).c_str(), nullptr) * scale;
}

// --- Strings ----------------------------------------------------------------------------------

std::string PADR(std::string_view s, int n, char fill) {
  if (n <= 0) return {};
  std::string r(s.substr(0, static_cast<std::size_t>(n)));
  r.resize(static_cast<std::size_t>(n), fill);
  return r;
}

std::string PADL(std::string_view s, int n, char fill) {
  if (n <= 0) return {};
  const auto un = static_cast<std::size_t>(n);
  if (s.size() >= un) return std::string(s.substr(0, un));
  return std::string(un - s.size(), fill) + std::string(s);
}

std::string PADC(std::string_view s, int n, char fill) {
  if (n <= 0) return {};
  const auto un = static_cast<std::size_t>(n);
  if (s.size() >= un) return std::string(s.substr(0, un));
  std::size_t left = (un - s.size()) / 2;
  std::string r(left, fill);
  r += s;
  r.resize(un, fill);
  return r;
}

std::string TRIM(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

std::string LTRIM(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string ALLTRIM(std::string_view s) { return LTRIM(TRIM(s)); }

std::string UPPER(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string DESCEND(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>((256 - static_cast<unsigned char>(c)) & 0xFF);
  return r;
}

double DESCEND(Date d) { return 5231808.0 - static_cast<double>(d.julian()); }

bool same_text(std::string_view a, std::string_view b) {
  while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
  while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
  return a == b;
}

bool xbase_eq(std::string_view a, std::string_view b) {
  if (settings().exact) return same_text(a, b);
  if (b.size() > a.size()) return false;
  return a.substr(0, b.size()) == b;
}

// --- Dates ------------------------------------------------------------------------------------

int window_year(int yy) {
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

Date CTOD(std::string_view s) {
  DateFormat f = current_form();
  int vals[3] = {0, 0, 0};
  int lens[3] = {0, 0, 0};
  int part = 0;
  std::size_t i = 0;
  while (i < s.size() && part < 3) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    int v = 0, len = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      if (len < 6) v = v * 10 + (s[i] - '0');
      ++len;
      ++i;
    }
    vals[part] = v;
    lens[part] = len;
    ++part;
  }
  if (part < 3) return Date();
  int y = 0, m = 0, d = 0;
  for (int k = 0; k < 3; ++k) {
    if (f.order[k] == 'd') d = vals[k];
    else if (f.order[k] == 'm') m = vals[k];
    else y = lens[k] <= 2 ? window_year(vals[k]) : vals[k];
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
  static const char* const kMonths[12] = {"January", "February", "March",     "April",
                                          "May",     "June",     "July",      "August",
                                          "September", "October", "November", "December"};
  return d.empty() ? std::string() : kMonths[d.month() - 1];
}

}  // namespace tbk::db
