#include "platform/term/entry_form.h"

#include <gtest/gtest.h>

#include "app/wiring.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"

namespace tbk::term {
namespace {

using db::Date;
using db::Money;

class EntryFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::reset_run_state();
    db::settings().epoch = 1976;
  }
  void TearDown() override { app::reset_run_state(); }
  static std::string field_text(int row, int col, int len) {
    return console().screen().row_text(row, col, len);
  }
  static std::size_t keys_left() { return console().headless()->keys_left(); }
};

struct NumberCase {
  const char* picture;
  double start;
  const char* keys;
  double value;       // in the variable afterwards
  const char* shown;  // the field on screen afterwards
  FormExit exit;
};

// Numbers: the first digit clears, "." goes to the decimals, a full field leaves by itself.
TEST_F(EntryFormTest, NumberPictures) {
  const NumberCase cases[] = {
      {"99999.99", 0, "12.5{ENTER}", 12.5, "   12.50", FormExit::Enter},
      {"99999.99", 0, "1234567", 12345.67, "12345.67", FormExit::Enter},  // full, no Enter
      {"99999.99", 0, "5{ENTER}", 5, "    5.00", FormExit::Enter},
      {"99999.99", 0, ".75", 0.75, "    0.75", FormExit::Enter},
      {"99999.99", 0, "-3{ENTER}", -3, "   -3.00", FormExit::Enter},
      {"99999.99", 25, "{ENTER}", 25, "   25.00", FormExit::Enter},
      {"99999.99", 25, "3{ENTER}", 3, "    3.00", FormExit::Enter},            // overtyped
      {"99999.99", 25, "{RIGHT*4}7{ENTER}", 27, "   27.00", FormExit::Enter},  // edited in place
      {"99999.99", 0, "12{BS}4{ENTER}", 14, "   14.00", FormExit::Enter},
      {"99999.99", 25, "9{ESC}", 25, "   25.00", FormExit::Escape},
      {"99999.99", 0, "4{PGDN}", 4, "    4.00", FormExit::Write},
      {"99999.99", 0, "4{C-W}", 4, "    4.00", FormExit::Write},
      {"9999.99", 0, "9999.99", 9999.99, "9999.99", FormExit::Enter},
      {"999.99", 1, "1.5{ENTER}", 1.5, "  1.50", FormExit::Enter},
      {"999999.99", 0, "123456{ENTER}", 123456, "123456.00", FormExit::Enter},
      {"999", 0, "42{ENTER}", 42, " 42", FormExit::Enter},
      {"999", 7, "123", 123, "123", FormExit::Enter},
      {"99", 10, "5{ENTER}", 5, " 5", FormExit::Enter},
      {"9", 0, "7", 7, "7", FormExit::Enter},
      {"999", 0, "a1b{ENTER}", 1, "  1", FormExit::Enter},  // letters refused
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " keys " + c.keys);
    use_headless(c.keys);
    double v = c.start;
    EntryForm form;
    form.get(3, 10, v, c.picture);
    EXPECT_EQ(form.read(), c.exit);
    EXPECT_DOUBLE_EQ(v, c.value);
    EXPECT_EQ(field_text(3, 10, static_cast<int>(std::string_view(c.picture).size())), c.shown);
    EXPECT_EQ(keys_left(), 0u);
  }
}

TEST_F(EntryFormTest, MoneyIsExactAndIntegersRound) {
  use_headless("0.2912{ENTER}");
  Money m = Money::from_pence(100);
  int n = 0;
  EntryForm form;
  form.get(1, 1, m, "99999.99");
  form.get(2, 1, n, "999");
  EXPECT_EQ(form.read(), FormExit::Enter);
  EXPECT_EQ(m.pence(), 29);
  EXPECT_EQ(n, 12);
  EXPECT_TRUE(form.updated());
}

struct MoneyCase {
  const char* picture;
  std::int64_t start;  // pence
  const char* keys;
  std::int64_t pence;  // in the variable afterwards
  const char* shown;
};

// Money goes from the typed digits to pence without passing through a double.
TEST_F(EntryFormTest, MoneyEntry) {
  const MoneyCase cases[] = {
      {"99999.99", 0, "0.29", 29, "    0.29"},
      {"99999.99", 0, "1.15", 115, "    1.15"},
      {"999999.99", 0, "4.07", 407, "     4.07"},
      {"99999.99", 0, "-.5{ENTER}", -50, "   -0.50"},
      {"9999.99", 0, "-12.5{ENTER}", -1250, " -12.50"},  // refused later by the screen's rule
      {"99999.99", -1250, "{ENTER}", -1250, "  -12.50"},
      {"999", 0, "-5{ENTER}", -500, " -5"},
      // A blank skipped in the decimals is a nought in its place, as shown.
      {"99999.99", 0, "12.{RIGHT}5", 1205, "   12.05"},
      {"99999.99", 0, "12.5{ENTER}", 1250, "   12.50"},
      // A value too wide for the picture shows as asterisks: editing keys leave it as it was,
      // typing starts afresh.
      {"99999.99", 12345678, "{DEL}{ENTER}", 12345678, "********"},
      {"99999.99", 12345678, "{C-Y}{ENTER}", 0, "    0.00"},  // blanked on purpose
      {"99999.99", 12345678, "{RIGHT}7{ENTER}", 700, "    7.00"},
      {"99999.99", 12345678, "{RIGHT}.5{ENTER}", 50, "    0.50"},
  };
  for (const MoneyCase& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " keys " + c.keys);
    use_headless(c.keys);
    Money m = Money::from_pence(c.start);
    EntryForm form;
    form.get(3, 10, m, c.picture);
    EXPECT_EQ(form.read(), FormExit::Enter);
    EXPECT_EQ(m.pence(), c.pence);
    EXPECT_EQ(field_text(3, 10, static_cast<int>(std::string_view(c.picture).size())), c.shown);
    EXPECT_EQ(keys_left(), 0u);
  }
}

struct EditCase {
  const char* picture;
  std::int64_t start;  // pence (whole units for "99")
  std::int64_t most;   // > 0: the rule refuses values not above 0 or above this, as a posting does
  const char* keys;
  const char* shown;    // the field once left
  std::int64_t stored;  // the variable afterwards, pence (whole units for "99")
};

// Every numeric picture the screens use, through edit sequences: what the field shows once left
// is the value stored, and a gap in the buffer ends the number as VAL ends it.
TEST_F(EntryFormTest, NumberBufferReadAsValAndShownAsStored) {
  const EditCase cases[] = {
      // Credit, Debit: refused empty amount, Backspace, then 30 over "    0.00".
      {"99999.99", 0, 9999999, "{ENTER}{BS}30{ENTER}", "   30.00", 3000},
      {"99999.99", 0, 9999999, "{ENTER}{BS}30.5{ENTER}", "   30.50", 3050},
      {"99999.99", 0, 9999999, "{ENTER}.5{ENTER}", "    0.50", 50},
      {"99999.99", 0, 9999999, "12.5{ENTER}", "   12.50", 1250},
      {"99999.99", 2500, 9999999, "{DEL}{ENTER}", "   25.00", 2500},  // "  25 .00"
      {"99999.99", 2500, 9999999, "{RIGHT*3}9{ENTER}", "   95.00", 9500},
      {"99999.99", 8000, 9999999, "{HOME}1{ENTER}", "    1.00", 100},  // "1  80.00"
      {"99999.99", 8000, 9999999, "{RIGHT*4}{DEL}{ENTER}", "    8.00", 800},
      {"99999.99", 1234, 9999999, "{END}{LEFT}{DEL}{ENTER}", "   12.40", 1240},
      {"99999.99", 0, 9999999, "12.{RIGHT}5", "   12.05", 1205},  // full: leaves
      // Move an amount: 80 refused (more than the balance), Backspace, then 30.
      {"9999.99", 0, 5000, "80{ENTER}{BS}30{ENTER}", "  30.00", 3000},
      {"9999.99", 0, 5000, "80{ENTER}{BS}{BS}{DEL}{DEL}3{ENTER}", "   3.00", 300},
      {"9999.99", 0, 5000, "80{ENTER}3{ENTER}", "   3.00", 300},  // typing afresh clears
      // Payment rules: cheque minimum, surcharge and fine; the VAT rate.
      {"999.99", 1000, 0, "{RIGHT}5{ENTER}", " 50.00", 5000},
      {"999.99", 12345, 0, "{RIGHT*4}7", "123.47", 12347},          // overtyped to the end
      {"999.99", 50, 0, "{BS}{DEL}{ENTER}", "  0.00", 0},           // Backspace first: emptied
      {"999.99", 1000, 0, "{RIGHT*2}{DEL}{ENTER}", "  1.00", 100},  // " 1 .00"
      {"99.99", 1750, 0, "20{ENTER}", "20.00", 2000},
      {"99.99", 1750, 0, "2{RIGHT}5{ENTER}", " 2.00", 200},  // "2 .5 ": the gap ends it
      {"99.99", 1750, 0, "{RIGHT*2}0{ENTER}", "17.00", 1700},
      // Mouse sensitivity.
      {"99", 60, 0, "{DEL}{ENTER}", " 0", 0},
      {"99", 60, 0, "{RIGHT}{DEL}{ENTER}", " 6", 6},
      {"99", 60, 0, "{BS}42", "42", 42},
      {"99", 60, 0, "{HOME}7{ENTER}", "70", 70},
      {"99", 60, 0, "5{ENTER}", " 5", 5},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " keys " + c.keys);
    const std::string_view picture = c.picture;
    const int width = static_cast<int>(picture.size());
    const std::size_t point = picture.find('.');
    const int dec = point == std::string_view::npos ? 0 : width - 1 - static_cast<int>(point);
    use_headless(c.keys);
    EntryForm form;
    std::int64_t stored = 0;
    if (dec == 0) {
      int v = static_cast<int>(c.start);
      form.get(3, 10, v, picture);
      form.read();
      stored = v;
    } else {
      Money m = Money::from_pence(c.start);
      Field& f = form.get(3, 10, m, picture);
      if (c.most > 0) f.valid([&] { return m > Money() && m <= Money::from_pence(c.most); });
      form.read();
      stored = m.pence();
    }
    EXPECT_EQ(field_text(3, 10, width), c.shown);
    EXPECT_EQ(stored, c.stored);
    const std::string as_stored = dec == 0 ? db::STR(static_cast<double>(stored), width, 0)
                                           : db::STR(Money::from_pence(stored), width, dec);
    EXPECT_EQ(as_stored, c.shown);
    EXPECT_EQ(keys_left(), 0u);
  }
}

struct TextCase {
  const char* picture;
  int width;
  const char* start;
  const char* keys;
  const char* value;
  std::size_t keys_after;  // keys still unread: a full field leaves before them
};

TEST_F(EntryFormTest, TextPictures) {
  const TextCase cases[] = {
      {"", 5, "", "ab{ENTER}", "ab   ", 0},
      {"", 5, "", "abcdefg", "abcde", 2},  // leaves when full
      {"", 0, "hello", "{DEL}{ENTER}", "ello ", 0},
      {"", 0, "hello", "{RIGHT}{INS}X{INS}{ENTER}", "hXell", 0},  // insert, then overtype
      {"", 0, "hello", "{RIGHT}X{ENTER}", "hXllo", 0},
      {"", 0, "ab   ", "{END}c{ENTER}", "abc  ", 0},
      {"", 0, "abcde", "{END}{DEL}{BS}{ENTER}", "abc  ", 0},
      {"", 0, "abcde", "{RIGHT*2}{C-Y}{ENTER}", "ab   ", 0},
      {"", 0, "abcde", "xy{C-U}{ENTER}", "abcde", 0},
      {"@!", 0, " ", "y", "Y", 0},
      {"@!", 0, "    ", "ab1{ENTER}", "AB1 ", 0},
      {"@! AAA", 0, "", "a1bc", "ABC", 0},   // a digit refused where a letter goes
      {"99-99", 0, "", "1234", "12-34", 0},  // literal skipped
      {"Y", 0, " ", "xn", "N", 0},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " keys " + c.keys);
    use_headless(c.keys);
    std::string v = c.start;
    EntryForm form;
    form.get(0, 0, v, c.picture, c.width);
    EXPECT_EQ(form.read(), FormExit::Enter);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(keys_left(), c.keys_after);
  }
}

TEST_F(EntryFormTest, DateFieldKeepsTheUserUntilTheDateIsReal) {
  use_headless("310224{HOME}29{ENTER}");
  Date d;
  EntryForm form;
  form.get(5, 5, d);
  EXPECT_EQ(field_text(5, 5, 8), "  /  /  ");
  EXPECT_EQ(form.read(), FormExit::Enter);
  EXPECT_EQ(d, Date::from_ymd(2024, 2, 29));
  EXPECT_EQ(field_text(5, 5, 8), "29/02/24");

  // Four-digit years follow the date format in force when the field is made.
  db::set_date_form("dd/mm/yyyy");
  use_headless("01032024");
  Date e = Date::from_ymd(2020, 1, 1);
  EntryForm f2;
  f2.get(0, 0, e);
  EXPECT_EQ(field_text(0, 0, 10), "01/01/2020");
  f2.read();
  EXPECT_EQ(e, Date::from_ymd(2024, 3, 1));

  // Blanking the field gives the empty date.
  use_headless("{C-Y}{ENTER}");
  EntryForm f3;
  f3.get(0, 0, e);
  f3.read();
  EXPECT_TRUE(e.empty());
}

// The field's layout and the order of day, month and year follow each date format.
TEST_F(EntryFormTest, DateFieldsInEachDateFormat) {
  struct Case {
    const char* form;
    const char* keys;
    const char* shown;  // the field afterwards
  };
  const Case cases[] = {
      {"dd/mm/yy", "311225", "31/12/25"},
      {"mm/dd/yy", "123125", "12/31/25"},
      {"yy/mm/dd", "251231", "25/12/31"},
      {"dd/mm/yyyy", "31122025", "31/12/2025"},
      {"mm/dd/yyyy", "12312025", "12/31/2025"},
      {"yyyy/mm/dd", "20251231", "2025/12/31"},
      {"dd.mm.yy", "311225", "31.12.25"},
      {"dd-mm-yyyy", "31122025", "31-12-2025"},
      {"dd/mm/yyyy", "3112{ENTER}", "31/12/2024"},         // the year left as it was
      {"dd/mm/yyyy", "311225{C-Y}{ENTER}", "31/12/2025"},  // two figures of year: the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " keys " + c.keys);
    ASSERT_TRUE(db::set_date_form(c.form));
    use_headless(c.keys);
    Date d = Date::from_ymd(2024, 3, 7);
    EntryForm form;
    form.get(0, 0, d);
    EXPECT_EQ(form.read(), FormExit::Enter);
    const int w = static_cast<int>(std::string_view(c.shown).size());
    EXPECT_EQ(field_text(0, 0, w), c.shown);
    EXPECT_EQ(db::DTOC(d), c.shown);
    EXPECT_EQ(keys_left(), 0u);
  }
}

TEST_F(EntryFormTest, RefusedValidRuleKeepsTheField) {
  use_headless("{ENTER}-2{ENTER}5{ENTER}");
  double v = 0;
  int asked = 0;
  EntryForm form;
  form.get(2, 2, v, "99999.99").valid([&] {
    ++asked;
    return v > 0;
  });
  EXPECT_EQ(form.read(), FormExit::Enter);
  EXPECT_EQ(asked, 3);
  EXPECT_DOUBLE_EQ(v, 5);
  EXPECT_EQ(console().headless()->beeps(), 0);
}

TEST_F(EntryFormTest, EscAfterARefusedValueGivesBackTheStartingValue) {
  use_headless("{ENTER}7{UP}{DOWN}-1{ESC}");
  double a = 1, b = 2;
  EntryForm form;
  form.get(0, 0, a, "99");
  form.get(1, 0, b, "99").valid([&] { return b >= 0; });
  EXPECT_EQ(form.read(), FormExit::Escape);
  EXPECT_DOUBLE_EQ(a, 1);  // left unchanged by Enter
  EXPECT_DOUBLE_EQ(b, 7);  // its value when the field was entered the second time
  EXPECT_EQ(field_text(1, 0, 2), " 7");
}

// An arrow that cannot leave keeps the user in the field; Esc then still gives back the value
// the field had when the user came to it.
TEST_F(EntryFormTest, EscAfterAnArrowThatStayedGivesBackTheStartingValue) {
  struct Case {
    const char* keys;
    int fields;
  };
  const Case cases[] = {
      {"5{UP}{ESC}", 1},     {"5{DOWN}{ESC}", 1}, {"5{DOWN}{UP}6{ESC}", 1},
      {"5{C-HOME}{ESC}", 1}, {"5{UP}{ESC}", 2},  // Up on the first of two fields
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    use_headless(c.keys);
    Money a = Money::from_pence(2500), b = Money::from_pence(100);
    EntryForm form;
    form.get(0, 0, a, "99999.99");
    if (c.fields == 2) form.get(1, 0, b, "99999.99");
    EXPECT_EQ(form.read(), FormExit::Escape);
    EXPECT_EQ(a.pence(), 2500);
    EXPECT_EQ(field_text(0, 0, 8), "   25.00");
    EXPECT_EQ(keys_left(), 0u);
  }
}

TEST_F(EntryFormTest, ArrowsMoveBetweenFieldsAndLeaveOnlyWhenAllowed) {
  // Without exit arrows: Up on the first field and Down on the last stay.
  use_headless("{UP}1{DOWN}{DOWN}2{UP}3{ENTER}");
  int a = 0, b = 0;
  EntryForm form;
  form.get(0, 0, a, "9");
  form.get(1, 0, b, "99");
  EXPECT_EQ(form.read(), FormExit::Enter);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 2);

  use_headless("{UP}");
  EntryForm f2;
  f2.get(0, 0, a, "9");
  f2.set_exit_arrows(true);
  EXPECT_EQ(f2.read(), FormExit::Up);

  entry_settings().exit_arrows = true;
  use_headless("{DOWN}{DOWN}");
  EntryForm f3;
  f3.get(0, 0, a, "9");
  f3.get(1, 0, b, "99");
  EXPECT_EQ(f3.read(), FormExit::Down);
  EXPECT_EQ(f3.position(), 1);
}

TEST_F(EntryFormTest, EscIgnoredWhenNotAllowed) {
  use_headless("{ESC}5{ENTER}");
  int a = 0;
  EntryForm form;
  form.set_escape(false);
  form.get(0, 0, a, "99");
  EXPECT_EQ(form.read(), FormExit::Enter);
  EXPECT_EQ(a, 5);

  entry_settings().escape = false;
  use_headless("{ESC}6");
  EntryForm f2;
  f2.get(0, 0, a, "9");
  EXPECT_EQ(f2.read(), FormExit::Enter);
  EXPECT_EQ(a, 6);
}

TEST_F(EntryFormTest, ConfirmOnWaitsForEnterAtAFullField) {
  entry_settings().confirm = true;
  use_headless("123{ENTER}");
  int a = 0;
  EntryForm form;
  form.get(0, 0, a, "99");
  form.read();
  EXPECT_EQ(a, 12);
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(EntryFormTest, WhenRulePassesOverAField) {
  use_headless("12");
  int a = 0, b = 0, c = 0;
  EntryForm form;
  form.get(0, 0, a, "9");
  form.get(1, 0, b, "9").when([] { return false; });
  form.get(2, 0, c, "9");
  form.read();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 2);
}

TEST_F(EntryFormTest, FieldColoursEnhancedWhileEditedUnselectedAfter) {
  HeadlessBackend& hb = use_headless("5");
  set_colour("W/N,N/W,N/N,N/N,W+/B");
  std::string s(3, ' ');
  EntryForm form;
  form.get(4, 20, s);
  EXPECT_EQ(console().screen().at(4, 20).attr, 0x1F);  // drawn unselected
  EXPECT_THROW(form.read(), OutOfKeys);                // waits in the field after "5"
  EXPECT_EQ(hb.last_screen().at(4, 20).attr, 0x70);    // enhanced while edited
  EXPECT_EQ(hb.last_screen().cursor_col(), 21);

  use_headless("ab{ENTER}");
  set_colour("W/N,N/W,N/N,N/N,W+/B");
  EntryForm f2;
  f2.get(4, 20, s);
  f2.read();
  EXPECT_EQ(console().screen().at(4, 20).attr, 0x1F);
  EXPECT_EQ(field_text(4, 20, 3), "ab ");
  set_colour("W/N,N/W,N/N,N/N,N/W");
}

}  // namespace
}  // namespace tbk::term
