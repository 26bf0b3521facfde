/*
 * Carries out the xBase rules for numbers, money and text. STR, ROUND and Money::from_double all
 * get their digits from str_digits, and Money::times goes through ROUND, so they share one
 * rounding rule. Money's own parsing and printing use integers and do not pass through a double.
 * The settings are a single shared object, created on first use, and xbase_eq reads it at each
 * call.
 */
#include "platform/db/xbase.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace tbk::db {

namespace {

Date system_today() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0.
  return Date::from_ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

Settings make_defaults() {
  Settings s;
  // Stores the function and not a date, so a program running past midnight gets the new day.
  s.today = system_today;
  return s;
}

// The xBase number-to-text routine: digits by repeated division and multiplication, 16
// significant digits, half away from zero on the next digit, with the correction for binary
// near-halves (x.xx4999... counts as a half). Returns false when the number does not fit.
bool str_digits(double n, int size, int dec, char* out) {
  // Significant digits kept; digits further right are turned into zeros.
  constexpr int kPrec = 16;
  if (dec < 0) dec = 0;
  int dot = -1;
  int pos = size;
  // With size 8 and dec 2 the point is in column 5, the integer part in 0 to 4 and the decimals in
  // 6 and 7. When dec is above 0, callers keep it to size - 2 at most, which leaves an integer
  // column.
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
    // Takes the lowest digit off the integer part. The added 0.01 keeps a quotient just below its
    // true value from losing a digit: 123 gives 12.31, so 12 remains and the digit is 3.1, cut to
    // 3.
    double dig = std::modf(int_part / 10.0 + 0.01, &int_part) * 10.0;
    out[pos] = static_cast<char>('0' + static_cast<int>(dig + 0.01));
    if (out[pos] != '0') first = pos;
    if (int_part < 1) break;
  }
  // pos is negative only when the columns ran out before the digits did.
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
  // Above zero, the number of shown digits past the precision: an 18-digit integer has its last
  // two zeroed. Below zero, how many further digits may be examined for a near-half.
  int zer = first < 0 ? 0 : size - first - kPrec - (dec > 0 ? 1 : 0);
  double dig = 0;
  frac = std::modf(frac * 10.0, &dig);
  int last = static_cast<int>(dig);
  // 2.675 is stored slightly low, so at two decimals the next digit is 4, followed by twelve 9s
  // and an 8. A run of 9s like this, whose final digit need only be 2 or more, counts as a half
  // and gives 2.68.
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
      // The carry stays on and moves left, so 9.996 at two decimals becomes 10.00.
      out[p] = '0';
    } else if (out[p] < '0') {
      // A blank sorts below '0', so this is the column left of the number, where the carry becomes
      // a new leading 1.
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
  // first is negative when all shown digits are zero, so -0.004 at two decimals prints as 0.00
  // without a sign. When the first non-zero digit is a decimal, the sign goes before the zero
  // ahead of the point, as in -0.5.
  if (neg && first >= 0) {
    int s = (dot > 0 && first >= dot) ? dot - 2 : first - 1;
    if (s < 0) return false;
    out[s] = '-';
  }
  return true;
}

}  // namespace

// --- Money ------------------------------------------------------------------------------------

Money Money::from_double(double pounds) {
  char buf[32];
  if (!str_digits(pounds, 30, 2, buf)) {
    return Money(static_cast<std::int64_t>(std::llround(pounds * 100.0)));
  }
  // Reading the digits and passing over the point gives pence directly: "2.68" becomes 268.
  std::int64_t v = 0;
  bool neg = false;
  for (int i = 0; i < 30; ++i) {
    if (buf[i] == '-')
      neg = true;
    else if (buf[i] >= '0' && buf[i] <= '9')
      v = v * 10 + (buf[i] - '0');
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
  // The sign may also follow the pound sign. After a minus, a second sign is left unread and the
  // final check refuses the text.
  if (i < n && (s[i] == '-' || s[i] == '+') && !neg) neg = s[i++] == '-';
  std::int64_t units = 0;
  int digits = 0;
  for (; i < n && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ','); ++i) {
    if (s[i] == ',') continue;
    // Tested before multiplying, so units stays near 9e15 at most and units * 100 below still fits
    // in 64 bits.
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
      // Two decimals are kept and further ones must be zeros: "1.500" is 150 pence, "1.005" is
      // refused.
      if (fd < 2)
        pence = pence * 10 + (s[i] - '0');
      else if (s[i] != '0')
        return std::nullopt;
    }
    // A single decimal means tens of pence: "0.5" is 50.
    if (fd == 1) pence *= 10;
  }
  // Refuses leftover characters, and text without a digit such as "", "-" or ".".
  if (i != n || digits == 0) return std::nullopt;
  std::int64_t v = units * 100 + pence;
  return Money(neg ? -v : v);
}

std::string Money::str(int width) const {
  // Splitting the absolute value keeps the remainder positive, so -5 pence prints as -0.05.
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

// Works in pence, so rounding to 0 decimals rounds to the penny: 250 pence times 0.15 is 37.5,
// which gives 38.
Money Money::times(double factor) const {
  return Money(static_cast<std::int64_t>(ROUND(static_cast<double>(p_) * factor, 0)));
}

// --- Settings ---------------------------------------------------------------------------------

Settings& settings() {
  static Settings s = make_defaults();
  return s;
}

// Assigns into the existing object, so references obtained from settings() remain valid.
void reset_settings() { settings() = make_defaults(); }

// --- Numbers ----------------------------------------------------------------------------------

std::string STR(double n) {
  // A number of more than 10 characters takes the long width, 20, as xBase gives it.
  std::string s = STR(n, 10, 0);
  // A number that does not fit comes back as all asterisks, so the first character is enough to
  // tell.
  if (s[0] == '*') s = STR(n, 20, 0);
  if (s[0] == '*') s = STR(n, 30, 0);
  return s;
}

std::string STR(double n, int width, int dec) {
  if (width < 1) width = 10;
  if (width == 1) dec = 0;
  if (dec < 0) dec = 0;
  if (width > 64) width = 64;
  // Depends on the final width, so it comes after the width limits. One column is kept for the
  // point and one for a digit: STR(1.5, 3, 4) uses one decimal and gives "1.5".
  if (dec > 0 && dec > width - 2) dec = width - 2 > 0 ? width - 2 : 0;
  std::string out(static_cast<std::size_t>(width), ' ');
  // str_digits may have written some columns before failing, so the whole text is replaced.
  if (!str_digits(n, width, dec, out.data())) out.assign(static_cast<std::size_t>(width), '*');
  return out;
}

std::string STR(Money m, int width, int dec) {
  // Two decimals are printed straight from the pence; other counts go through a double in pounds.
  if (dec == 2) {
    std::string s = m.str(0);
    if (width < 1) width = 10;
    if (static_cast<int>(s.size()) > width)
      return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
  }
  return STR(m.to_double(), width, dec);
}

double VAL(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  // Only a sign, digits and one point are passed to strtod, which would otherwise accept exponents
  // too: "1e5" gives 1.
  std::string buf;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) buf += s[i++];
  bool dot = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9')
      buf += c;
    else if (c == '.' && !dot) {
      dot = true;
      buf += c;
    } else
      break;
  }
  if (buf.empty()) return 0;
  return std::strtod(buf.c_str(), nullptr);
}

double ROUND(double n, int dec) {
  if (!std::isfinite(n)) return n;
  double scale = 1;
  // Rounds the scaled-down number to a whole one and scales it back: ROUND(1250, -2) goes from
  // 12.5 to 13 to 1300.
  if (dec < 0) {
    scale = std::pow(10.0, -dec);
    n /= scale;
    dec = 0;
  }
  if (dec > 15) dec = 15;
  char buf[48];
  if (!str_digits(n, 40, dec, buf)) return n * scale;
  // buf has no terminating zero, so its length is given; strtod skips the leading blanks.
  return std::strtod(std::string(buf, 40).c_str(), nullptr) * scale;
}

// --- Strings ----------------------------------------------------------------------------------

std::string PADR(std::string_view s, int n, char fill) {
  // Must come before the cast, which would turn a negative width into a huge size.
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
  // An odd spare column goes to the right: "AB" centred in 5 has one blank before it and two
  // after.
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

std::string LOWER(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::string DESCEND(std::string_view s) {
  std::string r(s);
  // 'A' (65) becomes 191 and 'B' (66) becomes 190, which reverses their order. A zero byte stays
  // zero because of the mask.
  for (char& c : r) c = static_cast<char>((256 - static_cast<unsigned char>(c)) & 0xFF);
  return r;
}

// Later dates give smaller numbers: julian day 2451545 gives 2780263.
double DESCEND(Date d) { return 5231808.0 - static_cast<double>(d.julian()); }

bool same_text(std::string_view a, std::string_view b) {
  while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
  while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
  return a == b;
}

// With exact off the two sides are not interchangeable: "ABC" equals "AB", but "AB" does not equal
// "ABC".
bool xbase_eq(std::string_view a, std::string_view b) {
  if (settings().exact) return same_text(a, b);
  if (b.size() > a.size()) return false;
  return a.substr(0, b.size()) == b;
}

}  // namespace tbk::db
