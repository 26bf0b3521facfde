/*
 * Runs edit_memo on a headless console with scripted keys, then compares the text it returns and
 * the screen it leaves. The script has to be set with use_headless before the edit starts. Ctrl+W
 * returns the text, Esc returns nothing, and a script that runs out throws OutOfKeys. Breaks made
 * by wrapping come back as 0x8D LF, hard ones as CR LF.
 */
#include "platform/term/memo_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/term/console.h"

namespace tbk::term {
namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The text area starts at row 11, column 1 and has 13 rows, down to row 23. Lines wrap at 70,
// short of the right edge at column 78.
const MemoOptions kWindow{11, 1, 23, 78, 70, false};

TEST(MemoEditor, WrapsAtSeventyWithSoftLineEnds) {
  // 15 groups of 5 make 75 characters: 14 fill the first line to exactly 70 and the last goes to
  // the second.
  use_headless(repeat("abcd ", 15) + "{C-W}");
  auto text = edit_memo("", kWindow);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, repeat("abcd ", 14) + "\x8D\n" + "abcd ");
  EXPECT_EQ(console().screen().row_text(11, 1, 71), repeat("abcd ", 14) + " ");
  EXPECT_EQ(console().screen().row_text(12, 1, 6), "abcd  ");
}

TEST(MemoEditor, LineBreaks) {
  struct Case {
    const char* start;
    std::string keys;
    std::string out;
  };
  const Case cases[] = {
      {"", std::string(75, 'x'), std::string(70, 'x') + "\x8D\n" + "xxxxx"},  // a long word is cut
      {"", "ab{ENTER}cd", "ab\r\ncd"},
      {"", "ab{ENTER}{ENTER}", "ab\r\n\r\n"},
      {"ab\r\ncd", "{DOWN}{BS}", "abcd"},  // joins the lines
      {"ab\r\ncd", "{END}{DEL}", "abcd"},
      {"one\r\ntwo\r\nthree", "{DOWN}{C-Y}", "one\r\nthree"},
      {"hello \x8D\nworld", "", "hello world"},  // soft ends are wrapped afresh
      {"a\nb\rc\x1A", "", "a\r\nb\r\nc"},        // lone LF / CR are hard, 0x1A dropped
      {"abc", "{INS}X", "Xbc"},                  // overtype
      {"abc", "{RIGHT}{TAB}", "a   bc"},         // Tab to the next multiple of 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    use_headless(c.keys + "{C-W}");
    auto text = edit_memo(c.start, kWindow);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.out);
  }
}

TEST(MemoEditor, TypingInAFullLinePushesTheLastWordDown) {
  // 13 words of 5 and "abcd" fill the first line to 69; one more letter at the start wraps.
  const std::string start = repeat("abcd ", 13) + "wxyz";
  use_headless("Q{C-W}");
  // Q and the 13 words take 66 columns, so wxyz would end at 70 with its blank at 71; the word
  // moves down whole.
  auto text = edit_memo(start + "  tail", kWindow);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Q" + repeat("abcd ", 13) + "\x8D\n" + "wxyz  tail");
}

TEST(MemoEditor, CtrlWKeepsEscDrops) {
  use_headless("changed{ESC}");
  EXPECT_FALSE(edit_memo("old", kWindow).has_value());
  use_headless("{C-W}");
  EXPECT_EQ(edit_memo("old", kWindow), std::optional<std::string>("old"));
}

TEST(MemoEditor, StartsAtTheEndWhenAskedAndShowsTheCursor) {
  set_cursor_shape(CursorShape::Hidden);
  HeadlessBackend& hb = use_headless("!");
  set_cursor_shape(CursorShape::Hidden);
  MemoOptions o = kWindow;
  o.start_at_end = true;
  EXPECT_THROW(edit_memo("line one\r\n", o), OutOfKeys);  // waits after the "!"
  EXPECT_EQ(hb.last_screen().cursor_shape(), CursorShape::Normal);
  // The text ends in a line break, so its end is the empty second line, row 12; typing ! there
  // moves the cursor from column 1 to 2.
  EXPECT_EQ(hb.last_screen().cursor_row(), 12);
  EXPECT_EQ(hb.last_screen().cursor_col(), 2);
  EXPECT_EQ(cursor_shape(), CursorShape::Hidden);  // put back on the way out

  use_headless("!{C-W}");
  EXPECT_EQ(edit_memo("line one\r\n", o), std::optional<std::string>("line one\r\n!"));
  EXPECT_EQ(console().screen().row_text(11, 1, 8), "line one");
}

TEST(MemoEditor, ScrollsALongText) {
  std::string start;
  for (int i = 1; i <= 30; ++i) start += "line " + std::to_string(i) + "\r\n";
  use_headless("{C-PGDN}{C-W}");
  edit_memo(start, kWindow);
  EXPECT_EQ(console().screen().row_text(23, 1, 7), "       ");  // the empty last line
  EXPECT_EQ(console().screen().row_text(22, 1, 7), "line 30");
}

TEST(MemoEditor, WrapAndUnwrapHelpers) {
  EXPECT_EQ(wrap_memo(repeat("abcd ", 15) + "\r\nx"),
            (std::vector<std::string>{repeat("abcd ", 14), "abcd ", "x"}));
  // The soft break is taken out and its blank kept; the CR LF stays.
  EXPECT_EQ(unwrap_memo("ab \x8D\ncd\r\nef"), "ab cd\r\nef");
}

}  // namespace
}  // namespace tbk::term
