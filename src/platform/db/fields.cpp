#include "platform/db/fields.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace tbk::db::fields {

namespace {

bool blank_byte(char c) { return c == ' ' || c == '\0'; }

// The digits of an N field: sign, up to 18 significant digits, how many were after the point.
struct Parsed {
  bool neg = false;
  std::uint64_t mant = 0;
  int frac = 0;
  bool overflow = false;  // more digits than fit in mant
};

Parsed parse(std::string_view b) {
  Parsed p;
  std::size_t i = 0;
  while (i < b.size() && blank_byte(b[i])) ++i;
  if (i < b.size() && (b[i] == '-' || b[i] == '+')) p.neg = b[i++] == '-';
  bool dot = false;
  int digits = 0;
  for (; i < b.size(); ++i) {
    char c = b[i];
    if (c >= '0' && c <= '9') {
      if (digits < 18 && p.frac < 18) {
        p.mant = p.mant * 10 + static_cast<unsigned>(c - '0');
        if (p.mant) ++digits;
        if (dot) ++p.frac;
      } else {
        p.overflow = true;
        if (!dot) break;
      }
    } else if (c == '.' && !dot) {
      dot = true;
    } else {
      break;
    }
  }
  return p;
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// Right-aligns text into len bytes, asterisks when it does not fit.
bool place(char* out, int len, const std::string& text) {
  const auto ulen = static_cast<std::size_t>(len);
  if (text.size() > ulen) {
    std::memset(out, '*', ulen);
    return false;
  }
  std::memset(out, ' ', ulen - text.size());
  std::memcpy(out + (ulen - text.size()), text.data(), text.size());
  return true;
}

// units scaled by 10^dec, as text with dec decimals; never "-0".
std::string scaled_text(std::int64_t v, int dec) {
  const bool neg = v < 0;
  std::uint64_t a = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char buf[48];
  int i = sizeof buf;
  int digits = 0;
  do {
    if (dec > 0 && digits == dec) buf[--i] = '.';
    buf[--i] = static_cast<char>('0' + a % 10);
    a /= 10;
    ++digits;
  } while ((a != 0 || digits <= dec) && i > 2);
  if (neg && v != 0) buf[--i] = '-';
  return std::string(buf + i, sizeof buf - static_cast<std::size_t>(i));
}

}  // namespace

bool put_num(char* out, int len, int dec, double n) {
  std::string s = STR(n, len, dec);
  std::memcpy(out, s.data(), static_cast<std::size_t>(len));
  return s[0] != '*' || len == 0;
}

namespace {

// v times 10^n, or nullopt when that does not fit 64 bits (far wider than any field).
std::optional<std::int64_t> scaled(std::int64_t v, int n) {
  constexpr std::int64_t kLimit = INT64_MAX / 10;
  for (int i = 0; i < n; ++i) {
    if (v > kLimit || v < -kLimit) return std::nullopt;
    v *= 10;
  }
  return v;
}

}  // namespace

bool put_money(char* out, int len, int dec, Money m) {
  std::int64_t p = m.pence();
  if (dec >= 2) {
    auto s = scaled(p, dec - 2);
    if (!s) return place(out, len, std::string(static_cast<std::size_t>(len) + 1, '*'));
    p = *s;
  } else {
    const std::int64_t div = dec == 1 ? 10 : 100;
    const std::int64_t half = div / 2;
    p = p >= 0 ? (p + half) / div : -((-p + half) / div);
  }
  return place(out, len, scaled_text(p, dec));
}

bool put_int(char* out, int len, int dec, std::int64_t v) {
  auto s = scaled(v, dec);
  if (!s) return place(out, len, std::string(static_cast<std::size_t>(len) + 1, '*'));
  return place(out, len, scaled_text(*s, dec));
}

void put_date(char* out, Date d) {
  std::string s = DTOS(d);
  std::memcpy(out, s.data(), 8);
}

void put_str(char* out, int len, std::string_view s) {
  const auto ulen = static_cast<std::size_t>(len);
  const std::size_t n = s.size() < ulen ? s.size() : ulen;
  std::memcpy(out, s.data(), n);
  std::memset(out + n, ' ', ulen - n);
}

double num(std::string_view b) {
  Parsed p = parse(b);
  double v;
  if (p.overflow) {
    std::string t(b);
    v = std::abs(std::strtod(t.c_str() + t.find_first_not_of(" +-"), nullptr));
    if (t.find_first_not_of(" ") == std::string::npos) v = 0;
  } else {
    v = static_cast<double>(p.mant) / kPow10[p.frac];
  }
  return p.neg ? -v : v;
}

namespace {

// An N field's text read as an exact decimal: the digits before the point and the first three
// after it, which is all that money and whole numbers need.
struct Decimal {
  bool neg = false;
  std::uint64_t whole = 0;  // the digits before the point, while there are at most 18
  int whole_digits = 0;     // significant digits before the point
  int frac[3] = {0, 0, 0};  // the first three digits after the point
};

// What an N field's bytes are, read in one pass: blanks, asterisks, a number
// ([blanks][sign]digits[.digits][blanks]) or not a number at all.
struct Scan {
  enum Kind { Blank, Asterisks, Number, Bad } kind = Bad;
  Decimal d;
};

bool digit(char c) { return c >= '0' && c <= '9'; }

Scan scan(std::string_view b) {
  Scan s;
  std::size_t i = 0;
  const std::size_t n = b.size();
  while (i < n && blank_byte(b[i])) ++i;
  if (i == n) {
    s.kind = Scan::Blank;
    return s;
  }
  if (b[i] == '*') {
    while (i < n && b[i] == '*') ++i;
    while (i < n && blank_byte(b[i])) ++i;
    s.kind = i == n ? Scan::Asterisks : Scan::Bad;
    return s;
  }
  Decimal& d = s.d;
  if (b[i] == '-' || b[i] == '+') d.neg = b[i++] == '-';
  int digits = 0;
  for (; i < n && digit(b[i]); ++i, ++digits) {
    if (d.whole_digits == 0 && b[i] == '0') continue;
    if (++d.whole_digits <= 18) d.whole = d.whole * 10 + static_cast<unsigned>(b[i] - '0');
  }
  if (i < n && b[i] == '.') {
    ++i;
    for (int k = 0; i < n && digit(b[i]); ++i, ++k, ++digits)
      if (k < 3) d.frac[k] = b[i] - '0';
  }
  while (i < n && blank_byte(b[i])) ++i;
  s.kind = i == n && digits > 0 ? Scan::Number : Scan::Bad;
  return s;
}

// The value in pence, rounded half away from zero at the third decimal; nullopt when it is
// beyond what a Money holds.
std::optional<std::int64_t> pence_of(const Decimal& d) {
  constexpr std::uint64_t kMaxWhole = static_cast<std::uint64_t>(Money::kMaxPence) / 100;
  if (d.whole_digits > 18 || d.whole > kMaxWhole) return std::nullopt;
  std::uint64_t p = d.whole * 100 + static_cast<std::uint64_t>(d.frac[0] * 10 + d.frac[1]);
  if (d.frac[2] >= 5) ++p;
  if (p > static_cast<std::uint64_t>(Money::kMaxPence)) return std::nullopt;
  const auto v = static_cast<std::int64_t>(p);
  return d.neg ? -v : v;
}

}  // namespace

Money money(std::string_view b) {
  const Scan s = scan(b);
  return Money::from_pence(s.kind == Scan::Number ? pence_of(s.d).value_or(0) : 0);
}

std::int64_t integer(std::string_view b) {
  const Scan s = scan(b);
  if (s.kind != Scan::Number || !pence_of(s.d)) return 0;
  const auto v = static_cast<std::int64_t>(s.d.whole + (s.d.frac[0] >= 5 ? 1 : 0));
  return s.d.neg ? -v : v;
}

ValueState num_state(std::string_view b) {
  const Scan s = scan(b);
  switch (s.kind) {
    case Scan::Bad:
      return ValueState::Bad;
    case Scan::Asterisks:
      return ValueState::Overflow;
    case Scan::Number:
      return pence_of(s.d) ? ValueState::Value : ValueState::Overflow;
    case Scan::Blank:
      break;
  }
  return ValueState::Value;
}

Date date(std::string_view b) { return STOD(b); }

bool logical(std::string_view b) {
  if (b.empty()) return false;
  char c = b[0];
  return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

bool valid_num(std::string_view b) { return scan(b).kind != Scan::Bad; }

bool valid_date(std::string_view b) {
  bool blank = true, zeros = true;
  for (char c : b) {
    if (!blank_byte(c)) blank = false;
    if (c != '0') zeros = false;
  }
  if (blank || zeros) return true;
  return !STOD(b).empty();
}

}  // namespace tbk::db::fields
