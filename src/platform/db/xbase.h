// xBase values and helpers: dates, money in whole pence, and the string and number functions
// the program's code is written with (STR, VAL, PADR, DTOC, ...), with the xBase rules for
// rounding, padding, date windows and comparisons in one place.
//
// Strings are CP437 bytes throughout; nothing here converts code pages.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tbk::db {

// A calendar date, or the empty date. Held as a julian day number; the empty date is 0, so it
// compares lower than every real date. Valid years are 0..9999 (Gregorian calendar throughout).
class Date {
 public:
  constexpr Date() = default;  // the empty date
  // The date, or the empty date when y/m/d is not a real date.
  static Date from_ymd(int y, int m, int d);
  static constexpr Date from_julian(std::int64_t jd) { return Date(jd); }
  static bool valid_ymd(int y, int m, int d);

  constexpr bool empty() const { return jd_ == 0; }
  constexpr std::int64_t julian() const { return jd_; }
  int year() const;   // 0 for the empty date
  int month() const;  // 0 for the empty date
  int day() const;    // 0 for the empty date
  int dow() const;    // 1 = Sunday ... 7 = Saturday, 0 for the empty date (xBase DOW)

  // date + n days; the empty date stays empty.
  Date operator+(std::int64_t days) const { return empty() ? Date() : Date(jd_ + days); }
  Date operator-(std::int64_t days) const { return empty() ? Date() : Date(jd_ - days); }
  // Days between two dates (julian difference; the empty date counts as day 0).
  std::int64_t operator-(Date other) const { return jd_ - other.jd_; }
  friend constexpr auto operator<=>(Date, Date) = default;

 private:
  constexpr explicit Date(std::int64_t jd) : jd_(jd) {}
  std::int64_t jd_ = 0;
};

// An amount in whole pence. Sums of money are always made with this type, never with double.
class Money {
 public:
  // The largest amount a value read from a table may hold, in pence: fifteen digits, far beyond
  // any field of the tables, so that sums over a whole ledger stay exact. A stored number beyond
  // it reads as an overflow.
  static constexpr std::int64_t kMaxPence = 999'999'999'999'999;

  constexpr Money() = default;
  static constexpr Money from_pence(std::int64_t p) { return Money(p); }
  // Rounds to the penny half away from zero with the STR digit rule (2.675 -> 2.68).
  static Money from_double(double pounds);
  // "12.34", "-0.5", " 7 ", "£1.20" (0x9C prefix), "1,234.50"; nullopt when not a number or
  // when it has more than two decimals that are not zeros.
  static std::optional<Money> parse(std::string_view text);

  constexpr std::int64_t pence() const { return p_; }
  double to_double() const { return static_cast<double>(p_) / 100.0; }
  // Like STR(x, width, 2): right-aligned, asterisks when it does not fit. width 0 = as short
  // as possible ("-12.34").
  std::string str(int width = 0) const;

  constexpr Money operator-() const { return Money(-p_); }
  constexpr Money operator+(Money o) const { return Money(p_ + o.p_); }
  constexpr Money operator-(Money o) const { return Money(p_ - o.p_); }
  constexpr Money& operator+=(Money o) {
    p_ += o.p_;
    return *this;
  }
  constexpr Money& operator-=(Money o) {
    p_ -= o.p_;
    return *this;
  }
  constexpr Money operator*(std::int64_t n) const { return Money(p_ * n); }
  // Applies a rate (VAT, interest, a percentage as a factor) and rounds half away from zero.
  Money times(double factor) const;
  friend constexpr auto operator<=>(Money, Money) = default;

 private:
  constexpr explicit Money(std::int64_t p) : p_(p) {}
  std::int64_t p_ = 0;
};

// Engine-wide settings (the xBase SET values). One instance, reachable from anywhere.
struct Settings {
  // DATE_FORM: "dd/mm/yy", "mm/dd/yy" or "yy/mm/dd", or any of them with "yyyy" (four-digit
  // years). The separator is the character between the parts. Used by DTOC and CTOD.
  std::string date_form = "dd/mm/yy";
  // Two-digit years yy become the first year >= epoch that ends in yy (SET EPOCH). The program
  // sets it to the current year minus 50.
  int epoch = 1900;
  bool exact = false;     // SET EXACT, for xbase_eq only
  bool deleted = false;   // SET DELETED: moves skip records marked deleted
  bool softseek = false;  // SET SOFTSEEK: the default of Table::seek
  // Today's date, for the last-update date in table headers. Defaults to the system clock;
  // the program points it at its own clock.
  std::function<Date()> today;
};

Settings& settings();
// Back to the defaults above (for tests).
void reset_settings();
// Sets DATE_FORM; false (and no change) when the text is not one of the accepted formats.
bool set_date_form(std::string_view form);

// --- Numbers --------------------------------------------------------------------------------

// STR(n): width 10 (20 when that is too few), no decimals.
std::string STR(double n);
// STR(n, w): w wide, 0 decimals. STR(n, w, d): w wide including sign and point, d decimals.
// Rounded half away from zero with the xBase digit rule; w asterisks when it does not fit;
// never "-0.00".
std::string STR(double n, int width, int dec = 0);
std::string STR(Money m, int width, int dec = 2);
// Leading blanks skipped, optional sign, digits and one point; stops at anything else;
// "" or "abc" -> 0.
double VAL(std::string_view s);
// Rounds half away from zero to dec decimals (negative dec rounds to tens, hundreds, ...).
double ROUND(double n, int dec);

// --- Strings --------------------------------------------------------------------------------

std::string PADR(std::string_view s, int n, char fill = ' ');  // cut or pad on the right
std::string PADL(std::string_view s, int n, char fill = ' ');  // right-aligned; cut keeps the left
std::string PADC(std::string_view s, int n, char fill = ' ');
std::string TRIM(std::string_view s);  // trailing blanks removed (RTRIM)
std::string LTRIM(std::string_view s);
std::string ALLTRIM(std::string_view s);
std::string UPPER(std::string_view s);  // a-z only, as the CP437 binary code page does
std::string LOWER(std::string_view s);  // A-Z only, likewise
// Each byte b becomes (256 - b) mod 256, so ascending order of the result is descending order
// of the input.
std::string DESCEND(std::string_view s);
// DESCEND of a date: a number, 5231808 - julian day (the empty date gives 5231808).
double DESCEND(Date d);

// Equal apart from trailing blanks ("ABC " and "ABC" are equal; "AB" and "ABC" are not).
bool same_text(std::string_view a, std::string_view b);
// The xBase "=" operator under settings().exact. Exact off: a equals b when a starts with b
// ("ABCD" = "ABC"; "" on the right matches everything; "ABC" = "ABC " is false). Exact on:
// same_text.
bool xbase_eq(std::string_view a, std::string_view b);

// --- Dates ----------------------------------------------------------------------------------

// Under settings().date_form; the empty date gives the format with its digits blank
// ("  /  /  ").
std::string DTOC(Date d);
// Parses under settings().date_form: each run of digits is one part; a two-digit (or shorter)
// year goes through the epoch window. Invalid or incomplete text gives the empty date.
Date CTOD(std::string_view s);
std::string DTOS(Date d);       // "YYYYMMDD", 8 blanks for the empty date
Date STOD(std::string_view s);  // inverse of DTOS; anything else gives the empty date
std::string CDOW(Date d);       // "Monday" ... ; "" for the empty date
std::string CMONTH(Date d);     // "January" ... ; "" for the empty date
// The year that a one- or two-digit year means under the epoch window.
int window_year(int yy);

}  // namespace tbk::db
