// The virtual text screen: 25 rows x 80 columns, each cell a CP437 byte and an attribute.
//
// Everything draws here; a backend only shows it. Rows 0-24, columns 0-79, row 0 at the top.
// Drawing outside the screen is clipped, never an error; rectangles are given by their
// corners, inclusive (top, left, bottom, right), and are cut to the screen. A rectangle whose
// bottom is above its top (or right left of left) is empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/colour.h"

namespace tbk::term {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  Attr attr = kDefaultAttr;
  bool operator==(const Cell&) const = default;
};

// Box strings: top-left, top, top-right, right, bottom-right, bottom, bottom-left, left; an
// optional ninth byte fills the inside.
inline constexpr std::string_view kFrameSingle = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3";  // ┌─┐│┘─└│
inline constexpr std::string_view kFrameDouble = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";  // ╔═╗║╝═╚║
inline constexpr std::string_view kFrameSingleDouble =
    "\xD6\xC4\xB7\xBA\xBD\xC4\xD3\xBA";  // ╓─╖║╜─╙║
inline constexpr std::string_view kFrameDoubleSingle =
    "\xD5\xCD\xB8\xB3\xBE\xCD\xD4\xB3";  // ╒═╕│╛═╘│

enum class CursorShape { Hidden, Normal, Block };

// A saved rectangle; restore() puts it back where it came from (or elsewhere with restore_at).
struct SavedArea {
  int top = 0, left = 0, bottom = -1, right = -1;
  std::vector<Cell> cells;  // row by row
  bool empty() const { return cells.empty(); }
};

class Screen {
 public:
  Screen();

  // Text from (row, col) rightwards, cut at the right edge (no wrap). The cursor moves to just
  // after the text, as an xBase "@ row, col SAY" leaves it.
  void say(int row, int col, std::string_view text, Attr attr);
  void put(int row, int col, std::uint8_t ch, Attr attr);
  // A run of n copies of ch (rules, bars).
  void fill(int row, int col, int n, std::uint8_t ch, Attr attr);
  Cell at(int row, int col) const;  // a blank W/N cell outside the screen

  // A frame on the rectangle's edge in a box string (8 or 9 bytes, see kFrameSingle); with a
  // ninth byte the inside is filled with it. The edge is drawn even when only 1 row/col high.
  void box(int top, int left, int bottom, int right, std::string_view frame, Attr attr);
  // Blanks in attr.
  void clear(int top, int left, int bottom, int right, Attr attr);
  void clear_all(Attr attr);
  // Moves the rectangle's contents up by lines (down when negative), blanking what is vacated
  // in attr; 0, or a count beyond the height, clears it.
  void scroll(int top, int left, int bottom, int right, int lines, Attr attr);

  SavedArea save(int top, int left, int bottom, int right) const;
  SavedArea save_all() const;
  void restore(const SavedArea& area);
  void restore_at(const SavedArea& area, int top, int left);

  void set_cursor(int row, int col);  // clipped to the screen
  int cursor_row() const { return cur_row_; }
  int cursor_col() const { return cur_col_; }
  void set_cursor_shape(CursorShape s);
  CursorShape cursor_shape() const { return shape_; }

  // 25 lines of 80 glyphs in UTF-8, each ending in '\n' (the format of tmux capture-pane -N).
  std::string text() const;
  // One row as UTF-8 (80 glyphs, no newline); cols [col, col+len) when given.
  std::string row_text(int row, int col = 0, int len = kCols) const;
  // One row's CP437 bytes.
  std::string row_bytes(int row, int col = 0, int len = kCols) const;
  // 25 lines of 80 two-digit hex attributes, no separators, each ending in '\n'.
  std::string attr_text() const;

  // Grows at every change; a backend compares it to skip work when nothing changed.
  std::uint64_t version() const { return version_; }

 private:
  Cell& cell(int row, int col) { return cells_[row * kCols + col]; }
  const Cell& cell(int row, int col) const { return cells_[row * kCols + col]; }

  std::vector<Cell> cells_;
  int cur_row_ = 0, cur_col_ = 0;
  CursorShape shape_ = CursorShape::Normal;
  std::uint64_t version_ = 0;
};

}  // namespace tbk::term
