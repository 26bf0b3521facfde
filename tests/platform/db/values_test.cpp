/*
 * Checks the conversions between values and the fixed-width text kept in table fields, calling
 * them directly without opening a table. Numbers and money go through rounding, width and overflow
 * cases, dates through the display forms and the two-digit year window, and strings through
 * padding, trimming and comparison. Most cases sit in small tables of input and expected bytes
 * that a loop runs through. The date and comparison functions depend on shared settings, so a test
 * must set the ones it relies on before calling them.
 */
#include <gtest/gtest.h>

#include "app/wiring.h"
#include "platform/db/fields.h"
#include "platform/db/xbase.h"

namespace tbk::db {
namespace {

class Values : public ::testing::Test {
 protected:
  // Runs before as well as after each test because the tests change shared settings such as the
  // epoch, the date form and exact comparison, and none of them puts the old values back itself.
  void SetUp() override { app::reset_run_state(); }
  void TearDown() override { app::reset_run_state(); }
};

// Halves go away from zero, judged on the decimal digits: 2.675 gives 2.68 although its binary
// value lies just below the half. Ordinary decimal rounding is not a substitute, since 9.915 must
// give 9.91 while 8.995 gives 9.00. Width is tested after rounding, so 99999.995 becomes
// 100000.00, nine characters, and fails in eight. A leading zero is kept even when dropping it
// would make the value fit, and a result of zero loses its minus sign.
TEST_F(Values, NumericFieldBytesFollowTheXbaseDigitRule) {
  struct Case {
    double v;
    int w, d;
    const char* bytes;
  } cases[] = {
      {2.675, 8, 2, "    2.68"},
      {1.005, 8, 2, "    1.01"},
      {8.995, 8, 2, "    9.00"},
      {9.915, 8, 2, "    9.91"},
      {-999.935, 8, 2, " -999.94"},
      {0.125, 8, 2, "    0.13"},
      {-0.001, 8, 2, "    0.00"},
      {-0.005, 8, 2, "   -0.01"},
      {12.5, 8, 0, "      13"},
      {-0.5, 5, 2, "-0.50"},
      {-0.5, 4, 2, "****"},
      {0.5, 4, 2, "0.50"},
      {-99, 3, 0, "-99"},
      {-100, 3, 0, "***"},
      {99.995, 6, 2, "100.00"},
      {-99.995, 6, 2, "******"},
      {99999.995, 8, 2, "********"},
      {-12.5, 8, 0, "     -13"},
      {100000, 5, 0, "*****"},
      {-100000, 6, 0, "******"},
      {-100000, 8, 1, "********"},
      {10.5, 5, 0, "   11"},
      {-10.5, 5, 0, "  -11"},
      {0, 8, 2, "    0.00"},
      {-9.995, 7, 2, " -10.00"},
      {123456.78, 9, 2, "123456.78"},
  };
  // STR and put_num must give the same bytes for the same value, or index keys built with STR
  // would disagree with stored fields.
  for (const Case& c : cases) {
    EXPECT_EQ(STR(c.v, c.w, c.d), c.bytes) << c.v << " N(" << c.w << "," << c.d << ")";
    char buf[32];
    const bool fits = fields::put_num(buf, c.w, c.d, c.v);
    // The string is built from an explicit width because the field bytes carry no terminator.
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(c.w)), c.bytes);
    // Looking at the first byte is enough, since an overflow fills the whole width with asterisks.
    EXPECT_EQ(fits, c.bytes[0] != '*');
  }
  // With no width given, STR uses 10 places. A ten-digit number still fits, but -5000000000 needs
  // eleven characters with its sign and moves to 20.
  EXPECT_EQ(STR(42), "        42");
  EXPECT_EQ(STR(-5000000000.0), "         -5000000000");  // 20 wide once 10 is too few
  EXPECT_EQ(STR(9999999999.0), "9999999999");
  EXPECT_EQ(ROUND(-0.5, 0), -1);
  EXPECT_EQ(ROUND(2.675, 2), 2.68);
  // Negative decimals round to the left of the point: -2 means whole hundreds, and the half in
  // 1250 goes up to 1300.
  EXPECT_EQ(ROUND(1250, -2), 1300);
}

TEST_F(Values, MoneyIsWholePenceWithOneRoundingRule) {
  EXPECT_EQ(Money::from_double(2.675).pence(), 268);
  EXPECT_EQ(Money::from_double(-0.005).pence(), -1);
  EXPECT_EQ(Money::parse("12.34")->pence(), 1234);
  EXPECT_EQ(Money::parse(" -0.5 ")->pence(), -50);
  // The literal is split because a hex escape takes in every hex digit after it, so the 1 would
  // otherwise become part of the escape. The leading byte and the thousands comma are skipped, and
  // the single decimal counts as 50 pence.
  EXPECT_EQ(Money::parse("\x9C"
                         "1,234.5")
                ->pence(),
            123450);
  EXPECT_EQ(Money::parse("7")->pence(), 700);
  // Typed money with more than two decimals is refused, whereas fields::money below rounds them.
  EXPECT_FALSE(Money::parse("1.234"));
  EXPECT_FALSE(Money::parse("abc"));
  EXPECT_FALSE(Money::parse(""));
  EXPECT_EQ(Money::from_pence(-5).str(), "-0.05");
  EXPECT_EQ(Money::from_pence(123456).str(8), " 1234.56");
  EXPECT_EQ(Money::from_pence(12345678).str(8), "********");
  EXPECT_EQ(STR(Money::from_pence(-1999), 8), "  -19.99");
  // VAT content of 12.00 at 17.5%: 12 - 12/1.175 = 1.787... -> 1.79
  Money a = Money::from_pence(1200);
  // Rounding happens once, on the net part: 1200 / 1.175 = 1021.28, kept as 1021 pence, and 1200 -
  // 1021 = 179.
  EXPECT_EQ((a - a.times(1 / 1.175)).pence(), 179);
  // Field reads: blank and asterisks are 0, extra decimals round half away from zero.
  EXPECT_EQ(fields::money("        ").pence(), 0);
  EXPECT_EQ(fields::money("********").pence(), 0);
  EXPECT_EQ(fields::money("  -1.005").pence(), -101);
  EXPECT_EQ(fields::money("     12.").pence(), 1200);
  EXPECT_DOUBLE_EQ(fields::num(" -12.375"), -12.375);
  EXPECT_EQ(fields::integer("   -2.5"), -3);
  char buf[8];
  // One decimal is fewer than pence need, so -1.25 is rounded away from zero to -1.3. In the next
  // case -0.50 needs five characters and has four.
  EXPECT_TRUE(fields::put_money(buf, 6, 1, Money::from_pence(-125)));
  EXPECT_EQ(std::string(buf, 6), "  -1.3");
  EXPECT_FALSE(fields::put_money(buf, 4, 2, Money::from_pence(-50)));
  EXPECT_EQ(std::string(buf, 4), "****");
  EXPECT_TRUE(fields::put_money(buf, 5, 2, Money::from_pence(-0)));
  EXPECT_EQ(std::string(buf, 5), " 0.00");
}

TEST_F(Values, WideNumbersAreReadWithoutOverflowAndTooLargeOnesAreOverflows) {
  struct Case {
    const char* bytes;  // an N field of another program, up to 20 wide
    std::int64_t pence, whole;
    ValueState state;
  };
  // Pence and whole units are each rounded from the full text, so -999.98888... gives -99999 pence
  // and -1000 whole. The largest amount held is 9999999999999.99; one penny more is an overflow,
  // and both reads then give 0.
  const Case cases[] = {
      {"-999.988888888888888", -99999, -1000, ValueState::Value},
      {"   99999999999999999", 0, 0, ValueState::Overflow},  // 17 digits: beyond Money
      {"99999999999999999999", 0, 0, ValueState::Overflow},
      {"    9999999999999.99", Money::kMaxPence, 10000000000000, ValueState::Value},
      {"   10000000000000.00", 0, 0, ValueState::Overflow},
      {"00000000000000012.50", 1250, 13, ValueState::Value},
      {"0.000000000000000001", 0, 0, ValueState::Value},
      {"  -0.005            ", -1, 0, ValueState::Value},
      {"********************", 0, 0, ValueState::Overflow},
      {"  12x.50            ", 0, 0, ValueState::Bad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Malformed text is checked only for its state; what the two reads return for it is left open.
    if (c.state != ValueState::Bad) {
      EXPECT_EQ(fields::money(c.bytes).pence(), c.pence);
      EXPECT_EQ(fields::integer(c.bytes), c.whole);
    }
    EXPECT_EQ(fields::num_state(c.bytes), c.state);
  }
  // Writing into wide decimals never overflows either: what does not fit is asterisks.
  char buf[20];
  // The largest amount would need 13 digits, a point and 15 decimals, 29 characters in all.
  // Scaling its pence to 15 decimals would also pass the 64-bit range, so the fit has to be
  // settled without that multiplication. The buffer is exactly as wide as the field, leaving no
  // room for a terminator.
  EXPECT_FALSE(fields::put_money(buf, 20, 15, Money::from_pence(Money::kMaxPence)));
  EXPECT_EQ(std::string(buf, 20), std::string(20, '*'));
  EXPECT_FALSE(fields::put_int(buf, 20, 18, 99999));
  EXPECT_TRUE(fields::put_money(buf, 20, 15, Money::from_pence(-1)));
  EXPECT_EQ(std::string(buf, 20), "  -0.010000000000000");
}

TEST_F(Values, FieldValidityForOpen) {
  for (const char* ok :
       {"        ", "********", "   12.50", "-12.5   ", "     +.5", "  100.  ", "\0\0\0\0"})
    EXPECT_TRUE(fields::valid_num(ok)) << ok;
  // Each case breaks one rule: a letter among the digits, a sign with no digits, a space inside
  // the number, a second point, and no number at all.
  for (const char* bad : {"  12x.50", "   -    ", "  1 2.00", "  1.2.3 ", "abc     "})
    EXPECT_FALSE(fields::valid_num(bad)) << bad;
  for (const char* ok : {"        ", "00000000", "20240229", "19991231"})
    EXPECT_TRUE(fields::valid_date(ok)) << ok;
  // These fail for a day missing from a non-leap year, separators, month 13, and only seven
  // digits. Blank and all-zero dates pass above.
  for (const char* bad : {"20230229", "2024-1-1", "20241301", "2024010 "})
    EXPECT_FALSE(fields::valid_date(bad)) << bad;
}

TEST_F(Values, DateFormatsAndTheEpochWindow) {
  const Date d = Date::from_ymd(2024, 3, 7);
  struct Case {
    const char* form;
    const char* text;
    const char* blank;
  } cases[] = {
      {"dd/mm/yy", "07/03/24", "  /  /  "},       {"mm/dd/yy", "03/07/24", "  /  /  "},
      {"yy/mm/dd", "24/03/07", "  /  /  "},       {"dd/mm/yyyy", "07/03/2024", "  /  /    "},
      {"mm/dd/yyyy", "03/07/2024", "  /  /    "}, {"yyyy/mm/dd", "2024/03/07", "    /  /  "},
      {"dd.mm.yy", "07.03.24", "  .  .  "},
  };
  // The epoch must be set before the loop, because the forms with a two-digit year read 24 back as
  // 2024 only through this window.
  settings().epoch = 1974;
  for (const Case& c : cases) {
    // The form is shared state that both DTOC and CTOD follow, so it is set anew for each case.
    // ASSERT stops the test if a form is refused, as later checks would run under the wrong one.
    ASSERT_TRUE(set_date_form(c.form)) << c.form;
    EXPECT_EQ(DTOC(d), c.text);
    EXPECT_EQ(DTOC(Date()), c.blank);
    EXPECT_EQ(CTOD(c.text), d) << c.form;
    EXPECT_TRUE(CTOD(c.blank).empty());
  }
  // Refused for having no year, for giving the day twice and no month, and for single-letter
  // parts.
  EXPECT_FALSE(set_date_form("dd/mm"));
  EXPECT_FALSE(set_date_form("dd/dd/yy"));
  EXPECT_FALSE(set_date_form("d/m/y"));

  // The loop left the dotted form in force, so the slash form is set again for the cases below.
  set_date_form("dd/mm/yy");
  settings().epoch = 1974;  // two-digit years run 1974..2073
  EXPECT_EQ(CTOD("01/01/74").year(), 1974);
  EXPECT_EQ(CTOD("01/01/73").year(), 2073);
  EXPECT_EQ(CTOD("01/01/00").year(), 2000);
  EXPECT_EQ(CTOD("31/12/99").year(), 1999);
  EXPECT_EQ(CTOD("1/2/2024"), Date::from_ymd(2024, 2, 1));  // the year as typed
  EXPECT_EQ(CTOD("01/01/0024").year(), 2024);  // any year below 100 goes through the window
  EXPECT_EQ(CTOD("01/01/099").year(), 1999);
  // The window applies by value, not by digits typed: 0024 and 099 go through it, while 100 is the
  // first year taken literally.
  EXPECT_EQ(CTOD("01/01/100").year(), 100);
  settings().epoch = 1900;
  EXPECT_EQ(CTOD("01/01/24").year(), 1924);
  EXPECT_TRUE(CTOD("31/02/24").empty());
  EXPECT_TRUE(CTOD("").empty());
  EXPECT_TRUE(CTOD("12/24").empty());

  EXPECT_EQ(DTOS(d), "20240307");
  EXPECT_EQ(DTOS(Date()), "        ");
  EXPECT_EQ(STOD("20240307"), d);
  EXPECT_TRUE(STOD("20240230").empty());
  EXPECT_EQ(CDOW(d), "Thursday");
  // Days of the week count from Sunday as 1, which makes Thursday 5.
  EXPECT_EQ(d.dow(), 5);
  EXPECT_EQ(CMONTH(d), "March");
  EXPECT_EQ(CDOW(Date()), "");
  EXPECT_EQ((d + 30), Date::from_ymd(2024, 4, 6));
  EXPECT_EQ(Date::from_ymd(2024, 3, 1) - Date::from_ymd(2024, 2, 1), 29);
  EXPECT_LT(Date(), Date::from_ymd(1, 1, 1));
  EXPECT_TRUE(Date::from_ymd(1900, 2, 29).empty());
  EXPECT_FALSE(Date::from_ymd(2000, 2, 29).empty());
}

TEST_F(Values, StringHelpers) {
  EXPECT_EQ(PADR("AB", 4), "AB  ");
  EXPECT_EQ(PADR("ABCDE", 3), "ABC");
  EXPECT_EQ(PADL("AB", 4), "  AB");
  // Three fill characters cannot be split evenly, so the odd one goes on the right.
  EXPECT_EQ(PADC("AB", 5, '*'), "*AB**");
  EXPECT_EQ(TRIM("  A B  "), "  A B");
  EXPECT_EQ(LTRIM("  A B  "), "A B  ");
  EXPECT_EQ(ALLTRIM("  A B  "), "A B");
  EXPECT_EQ(UPPER("bloggs,fred \x81"), "BLOGGS,FRED \x81");
  // Each byte is subtracted from 256, keeping the low eight bits: 0x41 becomes 0xBF and zero stays
  // zero. The explicit lengths are needed because both strings contain a zero byte.
  EXPECT_EQ(DESCEND(std::string("A\0", 2)), std::string("\xBF\0", 2));
  EXPECT_EQ(DESCEND(Date()), 5231808.0);
  // A later date gives a smaller number, so an ascending index on it lists the latest first.
  EXPECT_LT(DESCEND(Date::from_ymd(2024, 1, 2)), DESCEND(Date::from_ymd(2024, 1, 1)));
  EXPECT_DOUBLE_EQ(VAL("  -12.5xyz"), -12.5);
  EXPECT_EQ(VAL("abc"), 0);
  EXPECT_EQ(VAL("0930"), 930);

  // Trailing spaces are ignored on either side, but leading spaces count and a prefix is not a
  // match.
  EXPECT_TRUE(same_text("ABC  ", "ABC"));
  EXPECT_TRUE(same_text("ABC", "ABC "));
  EXPECT_FALSE(same_text("AB", "ABC"));
  EXPECT_FALSE(same_text(" ABC", "ABC"));
  // With exact off, only the length of the right-hand side is compared, so the order of operands
  // matters: ABCD = ABC holds and ABC = ABCD does not. A trailing space on the right counts then,
  // but is ignored with exact on.
  struct Eq {
    const char *a, *b;
    bool off, on;
  } eqs[] = {{"ABCD", "ABC", true, false},
             {"ABC", "ABCD", false, false},
             {"ABC ", "ABC", true, true},
             {"ABC", "ABC ", false, true},
             {"ABC", "", true, false}};
  for (const Eq& e : eqs) {
    settings().exact = false;
    EXPECT_EQ(xbase_eq(e.a, e.b), e.off) << e.a << "=" << e.b;
    settings().exact = true;
    EXPECT_EQ(xbase_eq(e.a, e.b), e.on) << e.a << "=" << e.b << " exact";
  }
}

}  // namespace
}  // namespace tbk::db
