/*
 * Drives the text screen and reads it back: each test draws, saves, restores or scrolls on a fresh
 * Screen, then checks characters through text() or row_text() and colours through at() or
 * attr_text(). screen_of builds a whole expected screen, so a test need list just the rows it
 * draws on. Rows and columns count from 0, and a rectangle includes both of its corners.
 */
#include "platform/term/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tbk::term {
namespace {

// A whole screen from the rows given (UTF-8), the rest blank, each padded to 80.
std::string screen_of(const std::vector<std::string>& rows) {
  std::string out;
  for (int r = 0; r < kRows; ++r) {
    std::string line = r < static_cast<int>(rows.size()) ? rows[r] : "";
    int glyphs = 0;
    // UTF-8 continuation bytes look like 10xxxxxx, so this counts characters and not bytes: "┌" is
    // three bytes but one column. A row of more than kCols characters would make the padding below
    // negative and the string constructor throw.
    for (unsigned char c : line) glyphs += (c & 0xC0) != 0x80;
    out += line + std::string(kCols - glyphs, ' ') + "\n";
  }
  return out;
}

TEST(Screen, FramesAsWholeScreens) {
  Screen s;
  s.box(0, 0, 2, 5, kFrameSingle, 0x07);
  s.box(3, 2, 6, 8, kFrameDouble, 0x1F);
  s.box(7, 0, 9, 3, std::string(kFrameSingle) + "\xB1", 0x07);  // filled with ▒
  s.box(10, 0, 10, 2, kFrameDouble, 0x07);                      // one row high
  s.box(11, 79, 13, 85, kFrameSingle, 0x07);                    // off the right edge: clipped
  EXPECT_EQ(s.text(), screen_of({
                          "┌────┐",
                          "│    │",
                          "└────┘",
                          "  ╔═════╗",
                          "  ║     ║",
                          "  ║     ║",
                          "  ╚═════╝",
                          "┌──┐",
                          "│▒▒│",
                          "└──┘",
                          "╔═╗",
                          std::string(79, ' ') + "┌",
                          std::string(79, ' ') + "│",
                          std::string(79, ' ') + "└",
                      }));
  EXPECT_EQ(s.at(4, 2).attr, 0x1F);
  EXPECT_EQ(s.at(4, 3), (Cell{' ', 0x07}));  // a frame leaves its inside alone
}

TEST(Screen, SayClipsAndMovesTheCursor) {
  Screen s;
  s.say(0, 76, "ABCDEFG", 0x4F);
  EXPECT_EQ(s.row_text(0, 76, 4), "ABCD");
  EXPECT_EQ(s.at(0, 77).attr, 0x4F);
  // The literal is in two pieces because a hex escape swallows every hex digit after it, so the 5
  // would become part of the escape.
  s.say(1, 3,
        "\x9C"
        "5",
        0x07);
  EXPECT_EQ(s.row_text(1, 0, 6), "   £5 ");
  // The cursor rests just past the text: two characters from column 3 leave it at 5.
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_col(), 5);
  s.say(30, 0, "nowhere", 0x07);  // below the screen: nothing drawn
  // The first two characters fall left of column 0, so just the z is drawn.
  s.say(2, -2, "xyz", 0x07);
  EXPECT_EQ(s.row_text(2, 0, 2), "z ");
}

TEST(Screen, SaveAndRestoreGiveBackTheScreenExactly) {
  Screen s;
  // Each row has its own letter and attribute, so a row put back in the wrong place would show.
  for (int r = 0; r < kRows; ++r)
    s.say(r, 0, std::string(kCols, static_cast<char>('A' + r % 26)), static_cast<Attr>(r));
  const std::string text = s.text(), attrs = s.attr_text();
  SavedArea box = s.save(5, 10, 7, 30);
  SavedArea all = s.save_all();
  s.clear(5, 10, 7, 30, 0x30);
  s.box(5, 10, 7, 30, kFrameDouble, 0x30);
  s.say(6, 13, "Saved", 0x30);
  EXPECT_NE(s.text(), text);
  s.restore(box);
  EXPECT_EQ(s.text(), text);
  EXPECT_EQ(s.attr_text(), attrs);

  s.clear_all(0x00);
  s.restore(all);
  EXPECT_EQ(s.text(), text);
  EXPECT_EQ(s.attr_text(), attrs);

  // Elsewhere, and cut at the edge.
  s.restore_at(box, 23, 70);
  // The saved area starts at row 5, the F's; its third row falls below the screen and its 21
  // columns are cut to ten.
  EXPECT_EQ(s.row_text(23, 70, 10), "FFFFFFFFFF");
  EXPECT_EQ(s.row_text(24, 70, 10), "GGGGGGGGGG");
  // A rectangle off the screen saves only what is on it.
  SavedArea part = s.save(23, 78, 30, 90);
  EXPECT_EQ(part.cells.size(), 4u);
}

TEST(Screen, ScrollMovesContentAndBlanksTheRest) {
  Screen s;
  for (int r = 0; r < 5; ++r) s.say(r, 0, std::string(1, static_cast<char>('0' + r)), 0x07);
  // A positive count moves rows up, a negative one down, and 0 blanks the whole rectangle.
  s.scroll(0, 0, 4, 0, 2, 0x17);
  EXPECT_EQ(s.row_text(0, 0, 1) + s.row_text(1, 0, 1) + s.row_text(2, 0, 1) + s.row_text(3, 0, 1),
            "234 ");
  EXPECT_EQ(s.at(4, 0).attr, 0x17);
  s.scroll(0, 0, 4, 0, -1, 0x07);
  EXPECT_EQ(s.row_text(0, 0, 1) + s.row_text(1, 0, 1) + s.row_text(2, 0, 1), " 23");
  s.scroll(0, 0, 4, 0, 0, 0x07);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(s.row_text(r, 0, 1), " ");
}

TEST(Screen, TextDumpsHaveTheCaptureFormat) {
  Screen s;
  s.put(0, 0, 0x00, 0x07);  // NUL shows as a blank
  s.put(0, 1, 0xFF, 0x8F);
  std::string t = s.text();
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), kRows);
  EXPECT_EQ(s.row_text(0, 0, 2), " \u00a0");
  std::string a = s.attr_text();
  EXPECT_EQ(a.substr(0, 4), "078F");
  EXPECT_EQ(a.size(), static_cast<std::size_t>(kRows * (kCols * 2 + 1)));
}

}  // namespace
}  // namespace tbk::term
