/*
 * Checks the small text and time formatters, the comma check with its timed message, and the busy
 * bar. The formatters are plain functions tested by tables of input and expected text. The comma
 * and busy bar tests need the headless console, where waiting moves a virtual clock and the screen
 * can be read cell by cell. The busy bar keeps its total and the saved screen in toolkit_state
 * between calls, so each open is paired with a close.
 */
#include "ui/text_helpers.h"

#include "ui/busy.h"
#include "ui/time_formats.h"
#include "ui/toolkit_state.h"
#include "ui/ui_fixture.h"

namespace tbk::ui {
namespace {

TEST(TextHelpers, Caseit) {
  // The letter after MC is raised only in longer names: MCA stays Mca. An apostrophe does not
  // start a new word.
  const std::pair<const char*, const char*> cases[] = {
      {"SMITH", "Smith"}, {"mcinnes", "McInnes"}, {"MCDONALD", "McDonald"},
      {"MC", "Mc"},       {"MCA", "Mca"},         {"", ""},
      {"x", "X"},         {"o'BRIEN", "O'brien"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(CASEIT(in), out) << in;
}

TEST(TextHelpers, CasedCollapsesBlanksAndKeepsTheLength) {
  // Leading blanks go and inner runs shrink to one. Where blanks were dropped a single one ends
  // the result, even after JOHN, which had none behind it; all blanks give an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"  SMITH   JOHN", "Smith John "},    {"SMITH", "Smith"}, {"BLOGGS,FRED    ", "Bloggs,fred "},
      {"MCDONALD ANGUS", "McDonald Angus"}, {"   ", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(CASED(in), out) << '"' << in << '"';
}

TEST(TextHelpers, Twist) {
  EXPECT_EQ(TWIST("BLOGGS,FRED    "), "FRED BLOGGS");
  EXPECT_EQ(TWIST("SMITH,JOHN A"), "JOHN A SMITH");
  // With no comma there is nothing to swap, and only the run of trailing blanks is shortened to
  // one.
  EXPECT_EQ(TWIST("CLUB ACCOUNT   "), "CLUB ACCOUNT ");
}

TEST(TextHelpers, Rules) {
  EXPECT_EQ(H_DLINE(3), "===");
  EXPECT_EQ(H_SLINE(2), "--");
  EXPECT_EQ(H_SLINE(0), "");
}

class CommaTest : public test::UiTest {};

TEST_F(CommaTest, RefusesMissingLeadingAndTrailingCommas) {
  EXPECT_TRUE(COMMA("SMITH,JOHN"));
  EXPECT_TRUE(COMMA("SMITH,JOHN     "));
  EXPECT_EQ(now(), 0.0);  // no message for a good name
  for (const char* bad : {",JOHN", "SMITH,", "SMITH, ", "SMITH JOHN"}) {
    capture_at_keys();
    shots.clear();
    // The key ends the message early, and reading it triggers the one capture checked below.
    keys("x");
    EXPECT_FALSE(COMMA(bad)) << bad;
    ASSERT_EQ(shots.size(), 1u) << bad;
    // The box runs past the right edge and is cut there.
    EXPECT_EQ(test::lines_of(shots[0])[18].substr(30),
              "   Needs a comma within it, not at start or end   ");
  }
}

TEST_F(CommaTest, MessageGoesAfterASecond) {
  EXPECT_FALSE(COMMA("SMITH"));
  EXPECT_NEAR(now(), 1.0, 0.05);
  EXPECT_EQ(screen().row_text(18), std::string(80, ' '));
}

TEST(TimeFormats, Hm5AndHm7) {
  struct Case {
    int minutes;
    const char* hm5;
    const char* hm7;
  };
  // Hours get two places and are left blank when zero: 125 is 2 * 60 + 5, so " 2:05". At 6000 the
  // hours reach 100 and turn into stars, while the minutes are still shown.
  const Case cases[] = {
      {0, "   00", "     0m"},    {5, "   05", "     5m"},   {45, "   45", "    45m"},
      {125, " 2:05", " 2h  5m"},  {600, "10:00", "10h  0m"}, {5999, "99:59", "99h 59m"},
      {6000, "**:00", "**h  0m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HM5(c.minutes), c.hm5) << c.minutes;
    EXPECT_EQ(HM7(c.minutes), c.hm7) << c.minutes;
  }
}

TEST(TimeFormats, Mins24hr) {
  EXPECT_EQ(MINS_24HR("1430"), 870);
  EXPECT_EQ(MINS_24HR("14:30"), 870);
  EXPECT_EQ(MINS_24HR("0000"), 0);
  // 2400 counts as the end of the day, 24 * 60 = 1440, and does not wrap to 0.
  EXPECT_EQ(MINS_24HR("2400"), 1440);
  EXPECT_EQ(MINS_24HR("0905"), 545);
}

class BusyBarTest : public test::UiTest {};

TEST_F(BusyBarTest, OpensShowsAndCloses) {
  fill_pattern();
  const std::string before = screen().text();
  BUSY_BAR(BUSY_OPEN, 10);
  auto rep = [](const char* s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  EXPECT_EQ(screen().row_text(22), "┌" + rep("─", 35) + " Busy " + rep("─", 37) + "┐");
  EXPECT_EQ(screen().row_text(23), "│" + std::string(78, ' ') + "│");
  EXPECT_EQ(screen().at(22, 36).attr, 0x4F);  // HEAD_COL
  EXPECT_EQ(screen().row_text(24, 79, 1), "┘");

  BUSY_BAR(BUSY_SHOW, 5);  // half of 78
  EXPECT_EQ(screen().row_bytes(23, 1, 40), std::string(39, '\xDB') + " ");
  EXPECT_EQ(screen().at(23, 1).attr, 0x0E);  // HILITE_COL GR+/N
  BUSY_BAR(BUSY_SHOW,
           3);  // a shorter bar leaves the longer one drawn, as a running count never shrinks
  BUSY_BAR(BUSY_SHOW, 25);  // beyond the total: the full bar
  // Reading 79 cells takes in the right frame at column 79, which an overlong bar would overwrite.
  EXPECT_EQ(screen().row_bytes(23, 1, 79), std::string(78, '\xDB') + "\xB3");

  BUSY_BAR(BUSY_CLOSE, 0);
  EXPECT_EQ(screen().text(), before);
  EXPECT_TRUE(toolkit_state().busy_saved.empty());
  EXPECT_EQ(toolkit_state().busy_total, 0);
}

TEST_F(BusyBarTest, BarLengthIsTheCountsShareOf78Truncated) {
  struct Case {
    int total, count, len;
  };
  // Shares that come out whole, such as 15 * 78 / 26 = 45, must not lose a cell to rounding. 99999
  // of 100000 gives 77.999 and stays at 77, and 9 of 7 is held at 78.
  const Case cases[] = {
      {26, 15, 45}, {39, 31, 62}, {78, 45, 45}, {3, 1, 26},          {3, 2, 52},
      {1000, 1, 0}, {7, 7, 78},   {7, 9, 78},   {100000, 99999, 77},
  };
  for (const Case& c : cases) {
    BUSY_BAR(BUSY_OPEN, c.total);
    BUSY_BAR(BUSY_SHOW, c.count);
    EXPECT_EQ(screen().row_bytes(23, 1, 79),
              std::string(c.len, '\xDB') + std::string(78 - c.len, ' ') + "\xB3")
        << c.count << " of " << c.total;
    BUSY_BAR(BUSY_CLOSE, 0);
  }
}

TEST_F(BusyBarTest, NothingDrawnWithATotalOfZero) {
  BUSY_BAR(BUSY_OPEN, 0);
  const std::string open = screen().text();
  // A total of zero gives no share to work out, so the opened box must stay as it was.
  BUSY_BAR(BUSY_SHOW, 5);
  EXPECT_EQ(screen().text(), open);
  BUSY_BAR(BUSY_CLOSE, 0);
}

TEST_F(BusyBarTest, FlashArrows) {
  FLASH_ARRO();
  EXPECT_EQ(screen().at(24, 20).ch, 0x10);
  EXPECT_EQ(screen().at(24, 60).ch, 0x11);
  EXPECT_EQ(screen().at(24, 20).attr, 0x8F);
}

}  // namespace
}  // namespace tbk::ui
