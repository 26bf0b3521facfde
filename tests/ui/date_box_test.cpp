/*
 * Checks the boxed date entry and the rule function behind its limits. DATE_BOX() reads queued
 * keys, returns the accepted date, or the default after a permitted Esc, and puts the screen and
 * the date format back. The rule tests compare a typed date with the default of 01/03/2024, on
 * both sides and on the day itself.
 */
#include "ui/date_box.h"

#include "platform/term/entry_form.h"
#include "ui/ui_fixture.h"

namespace tbk::ui {
namespace {

using db::Date;

class DateBoxTest : public test::UiTest {
 protected:
  const Date def = Date::from_ymd(2024, 3, 1);
  Date ask(std::string_view script, bool esc_ok, int rule) {
    // The keys must be queued before the call, because DATE_BOX() reads them before it returns.
    keys(script);
    return DATE_BOX(12, 20, settings().RED_COL, "Date of payment", esc_ok, def, rule);
  }
};

TEST_F(DateBoxTest, Rule1RefusesAnEarlierDateWithTheMessageAndKeepsTheField) {
  capture_at_keys();
  // 29/02/2024 is refused; the x closes the message; Esc then gives the default back.
  EXPECT_EQ(ask("29022024x{ESC}", true, DATE_NOT_EARLIER), def);
  bool seen = false;
  for (const term::Screen& s : screens)
    if (s.row_text(13, 0, 80) ==
        "   " + db::PADC("Must be equal to or later than 01/03/2024", 73) + "    ")
      seen = true;
  EXPECT_TRUE(seen);
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(DateBoxTest, AcceptedDatesAndRules) {
  struct Case {
    const char* keys;
    int rule;
    Date result;
  };
  // The default day itself passes the not-earlier rule, and a plain Enter accepts it unchanged. In
  // the fifth case 2 March is refused as too late, and the entry goes on until 29 February is
  // given.
  const Case cases[] = {
      {"01032024", DATE_NOT_EARLIER, Date::from_ymd(2024, 3, 1)},
      {"{ENTER}", DATE_NOT_EARLIER, Date::from_ymd(2024, 3, 1)},
      {"02032024", DATE_NOT_EARLIER, Date::from_ymd(2024, 3, 2)},
      {"29022024", DATE_NOT_LATER, Date::from_ymd(2024, 2, 29)},
      {"02032024{WAIT 4}29022024", DATE_NOT_LATER, Date::from_ymd(2024, 2, 29)},
      {"15061999", DATE_ANY, Date::from_ymd(1999, 6, 15)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ask(c.keys, false, c.rule), c.result) << c.keys;
    EXPECT_EQ(backend().keys_left(), 0u) << c.keys;
  }
}

TEST_F(DateBoxTest, EscOnlyWhereAllowed) {
  EXPECT_EQ(ask("{ESC}", true, DATE_ANY), def);
  // Not allowed: Esc is ignored and the entry goes on.
  EXPECT_EQ(ask("{ESC}05052025", false, DATE_ANY), Date::from_ymd(2025, 5, 5));
}

TEST_F(DateBoxTest, EscIsOnAgainAfterwardsWhateverItWasBefore) {
  // Holds the shared entry settings and puts them back at the end, as this test changes them.
  const term::EntrySettingsGuard keep;
  for (bool esc_ok : {false, true}) {
    // Switched off in each round, because the previous call leaves it on and would hide a failure.
    term::entry_settings().escape = false;
    EXPECT_EQ(ask("{ENTER}", esc_ok, DATE_ANY), def);
    EXPECT_TRUE(term::entry_settings().escape) << esc_ok;
  }
}

TEST_F(DateBoxTest, FourDigitYearFieldAndTheFormatPutBack) {
  // The two-digit form is set so that the four-digit field shows the box using its own format, and
  // the later check shows this one restored.
  db::set_date_form("dd/mm/yy");
  capture_at_keys();
  fill_pattern();
  const std::string before = screen().text();
  ask("{ENTER}", false, DATE_ANY);
  ASSERT_EQ(screens.size(), 1u);
  // Rows 12-14, columns 20 to 20+15+13; the prompt at column 22, the field after a blank.
  EXPECT_EQ(screens[0].row_text(13, 19, 31), "n  Date of payment 01/03/2024 n");
  EXPECT_EQ(screens[0].row_text(12, 19, 31), "m" + std::string(29, ' ') + "m");
  auto row = [](int r, std::string mid) {
    // Row r of the pattern is filled with the letter 'a' + r, so row 13 is all n. The box takes 29
    // columns between 20 on the left and 31 on the right, 80 in all.
    return std::string(20, 'a' + r) + mid + std::string(31, 'a' + r);
  };
  EXPECT_EQ(screens[0].text(), test::pattern_with({
                                   {12, row(12, std::string(29, ' '))},
                                   {13, row(13, "  Date of payment 01/03/2024 ")},
                                   {14, row(14, std::string(29, ' '))},
                               }));
  // The field starts at 22 + 15 + 1 = 38: the prompt's column, its 15 letters and one blank.
  EXPECT_EQ(screens[0].at(13, 38).attr, 0x0F);
  EXPECT_EQ(db::settings().date_form, "dd/mm/yy");
  EXPECT_EQ(screen().text(), before);
}

TEST_F(DateBoxTest, DateboxUdTable) {
  const Date d = Date::from_ymd(2024, 3, 1);
  const Date before = d - 1, after = d + 1;
  struct Case {
    int rule;
    Date value;
    bool ok;
  };
  // Rule 0 takes any date, 1 refuses earlier ones and 2 later ones; both accept the limit itself.
  // Numbers outside these, such as 3 and -1, refuse even an equal date.
  const Case cases[] = {
      {0, before, true}, {1, d, true},      {1, after, true}, {2, d, true},
      {2, before, true}, {2, after, false}, {3, d, false},    {-1, d, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DATEBOX_UD(c.rule, c.value, d, 5, 0, "W+/R"), c.ok) << c.rule;
  capture_at_keys();
  keys("x");
  EXPECT_FALSE(DATEBOX_UD(2, after, d, 5, 0, "W+/R"));
  ASSERT_EQ(screens.size(), 1u);
  // The message stands one row below the row passed in. Called directly, the function writes the
  // year in the current two-digit format; TRIM leaves the leading blanks, so the column is checked
  // too.
  EXPECT_EQ(db::TRIM(screens[0].row_text(6)),
            "   " + db::TRIM(db::PADC("Must be earlier than or equal to 01/03/24", 73)));
}

}  // namespace
}  // namespace tbk::ui
