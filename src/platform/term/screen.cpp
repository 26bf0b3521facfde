/*
 * Keeps the screen as one row-major array of cells and does all drawing on it in memory. Single
 * cells and runs are checked or clipped as they are written, while clearing, scrolling and saving
 * first go through cut(), so that their loops can index cells directly. Drawing and cursor changes
 * raise version_, sometimes several times in one call, so only the fact that it differs has a
 * meaning, not by how much. The text functions read the cells back as UTF-8, raw bytes or hex
 * attributes.
 */
#include "platform/term/screen.h"

#include <algorithm>

#include "platform/term/cp437.h"

namespace tbk::term {

namespace {

bool on_screen(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }

struct Rect {
  int top, left, bottom, right;
  bool empty() const { return bottom < top || right < left; }
};

// A rectangle wholly off the screen comes out empty: rows 30 to 40 become 30 to 24.
Rect cut(int top, int left, int bottom, int right) {
  return {std::max(top, 0), std::max(left, 0), std::min(bottom, kRows - 1),
          std::min(right, kCols - 1)};
}

constexpr char kHex[] = "0123456789ABCDEF";

}  // namespace

Screen::Screen() : cells_(kRows * kCols) {}

void Screen::say(int row, int col, std::string_view text, Attr attr) {
  if (row >= 0 && row < kRows) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Text that starts left of the screen loses its first bytes but keeps its place: "ABCD" at
      // column -2 shows "CD" from column 0.
      int c = col + static_cast<int>(i);
      if (c >= kCols) break;
      if (c >= 0) cell(row, c) = {static_cast<std::uint8_t>(text[i]), attr};
    }
    ++version_;
  }
  // Counts the whole text, cut or not, and applies even when the row is off the screen. Ten
  // characters at column 75 give 85, which set_cursor() brings back to 79.
  set_cursor(row, col + static_cast<int>(text.size()));
}

void Screen::put(int row, int col, std::uint8_t ch, Attr attr) {
  if (!on_screen(row, col)) return;
  cell(row, col) = {ch, attr};
  ++version_;
}

void Screen::fill(int row, int col, int n, std::uint8_t ch, Attr attr) {
  if (row < 0 || row >= kRows) return;
  for (int c = std::max(col, 0); c < std::min(col + n, kCols); ++c) cell(row, c) = {ch, attr};
  ++version_;
}

Cell Screen::at(int row, int col) const {
  if (!on_screen(row, col)) return Cell{};
  return cell(row, col);
}

void Screen::box(int top, int left, int bottom, int right, std::string_view frame, Attr attr) {
  if (bottom < top || right < left) return;
  // A box string that is too short gives blanks instead of a read past its end.
  auto f = [&](std::size_t i) {
    return static_cast<std::uint8_t>(i < frame.size() ? frame[i] : ' ');
  };
  if (frame.size() > 8) {
    for (int r = top + 1; r < bottom; ++r) fill(r, left + 1, right - left - 1, f(8), attr);
  }
  for (int c = left + 1; c < right; ++c) {
    put(top, c, f(1), attr);
    put(bottom, c, f(5), attr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    put(r, left, f(7), attr);
    put(r, right, f(3), attr);
  }
  put(top, left, f(0), attr);
  // In a box one row high or one column wide two corners share a cell; these tests keep the top
  // and the left ones.
  if (right > left) put(top, right, f(2), attr);
  if (bottom > top) {
    put(bottom, left, f(6), attr);
    if (right > left) put(bottom, right, f(4), attr);
  }
  ++version_;
}

void Screen::clear(int top, int left, int bottom, int right, Attr attr) {
  Rect r = cut(top, left, bottom, right);
  if (r.empty()) return;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int c = r.left; c <= r.right; ++c) cell(row, c) = {' ', attr};
  ++version_;
}

void Screen::clear_all(Attr attr) { clear(0, 0, kRows - 1, kCols - 1, attr); }

void Screen::scroll(int top, int left, int bottom, int right, int lines, Attr attr) {
  Rect r = cut(top, left, bottom, right);
  if (r.empty()) return;
  // Taken after the cut, so lines is measured against the rows really on the screen.
  int height = r.bottom - r.top + 1;
  if (lines == 0 || lines >= height || -lines >= height) {
    clear(r.top, r.left, r.bottom, r.right, attr);
    return;
  }
  if (lines > 0) {
    // Goes from the top down so that each row is read before it is overwritten. Moving rows 5 to
    // 10 up by 2 copies 7 to 10 onto 5 to 8, then blanks 9 and 10.
    for (int row = r.top; row <= r.bottom - lines; ++row)
      for (int c = r.left; c <= r.right; ++c) cell(row, c) = cell(row + lines, c);
    clear(r.bottom - lines + 1, r.left, r.bottom, r.right, attr);
  } else {
    int n = -lines;
    // Moving down needs the opposite order, from the bottom up, for the same reason.
    for (int row = r.bottom; row >= r.top + n; --row)
      for (int c = r.left; c <= r.right; ++c) cell(row, c) = cell(row - n, c);
    clear(r.top, r.left, r.top + n - 1, r.right, attr);
  }
  ++version_;
}

SavedArea Screen::save(int top, int left, int bottom, int right) const {
  Rect r = cut(top, left, bottom, right);
  SavedArea a;
  if (r.empty()) return a;
  // The corners kept are the cut ones, so they match the number of cells and restore() finds the
  // right place.
  a.top = r.top, a.left = r.left, a.bottom = r.bottom, a.right = r.right;
  a.cells.reserve((r.bottom - r.top + 1) * (r.right - r.left + 1));
  for (int row = r.top; row <= r.bottom; ++row)
    for (int c = r.left; c <= r.right; ++c) a.cells.push_back(cell(row, c));
  return a;
}

SavedArea Screen::save_all() const { return save(0, 0, kRows - 1, kCols - 1); }

void Screen::restore(const SavedArea& area) { restore_at(area, area.top, area.left); }

void Screen::restore_at(const SavedArea& area, int top, int left) {
  if (area.empty()) return;
  int w = area.right - area.left + 1;
  int h = area.bottom - area.top + 1;
  // The index below trusts the corners, so an area whose cells do not match them is ignored.
  if (static_cast<std::size_t>(w * h) != area.cells.size()) return;
  // Each cell is clipped by itself, so an area restored elsewhere may hang over any edge.
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      if (on_screen(top + r, left + c)) cell(top + r, left + c) = area.cells[r * w + c];
  ++version_;
}

void Screen::set_cursor(int row, int col) {
  cur_row_ = std::clamp(row, 0, kRows - 1);
  cur_col_ = std::clamp(col, 0, kCols - 1);
  // A cursor move counts as a change too, or a backend comparing versions would not show it.
  ++version_;
}

void Screen::set_cursor_shape(CursorShape s) {
  shape_ = s;
  ++version_;
}

std::string Screen::row_text(int row, int col, int len) const {
  std::string out;
  // Cells left of the screen, or on a row outside it, read as blanks through at(); columns beyond
  // the right edge are left out.
  for (int c = col; c < std::min(col + len, kCols); ++c)
    append_utf8(out, cp437_to_unicode(at(row, c).ch));
  return out;
}

std::string Screen::row_bytes(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < std::min(col + len, kCols); ++c) out += static_cast<char>(at(row, c).ch);
  return out;
}

std::string Screen::text() const {
  std::string out;
  for (int r = 0; r < kRows; ++r) {
    out += row_text(r);
    out += '\n';
  }
  return out;
}

std::string Screen::attr_text() const {
  std::string out;
  out.reserve(kRows * (kCols * 2 + 1));
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      Attr a = cell(r, c).attr;
      // High four bits first, so 0x1F is written as "1F".
      out += kHex[a >> 4];
      out += kHex[a & 0x0F];
    }
    out += '\n';
  }
  return out;
}

}  // namespace tbk::term
