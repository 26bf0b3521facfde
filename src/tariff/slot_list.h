// The list of a library screen: the records of a table that its filter lets through, in its
// controlling order, one per row of a window, the current record highlighted and kept in view.
// The table's record pointer is the current entry, so the screen's keys work on it directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/table.h"

namespace tbk::tariff {

class SlotList {
 public:
  using RowText = std::function<std::string(const db::Rec&)>;

  // Rows top..bottom from column left, each row's text cut or padded to width, in the standard
  // (current entry: enhanced) colour of colour.
  SlotList(db::Table& t, int top, int left, int width, int bottom, std::string colour,
           RowText text);

  // Draws the window. When the current record is not in the list (a filter now hides it, or
  // the pointer is past the end) the first entry becomes current.
  void draw();
  // The entry above or below becomes current (nothing at the ends); the window is drawn.
  void up() { move(-1); }
  void down() { move(1); }
  // The entry `steps` below (above when negative) becomes current, stopping at the ends; a
  // window's height of steps is a page. The window is drawn.
  void move(int steps);
  void page_up() { move(-rows()); }
  void page_down() { move(rows()); }
  // The first or the last entry becomes current; the window is drawn.
  void home();
  void end();
  int rows() const { return bottom_ - top_ + 1; }
  bool empty() const { return visible_.empty(); }
  // The screen row of the current entry (the top row when the list is empty).
  int current_row() const;

 private:
  void collect();
  void draw_row(int index, bool current) const;

  db::Table& t_;
  int top_, left_, width_, bottom_;
  std::string colour_;
  RowText text_;
  std::vector<std::uint32_t> visible_;
  int cur_ = 0;    // index of the current entry in visible_
  int first_ = 0;  // index of the entry on the top row
};

}  // namespace tbk::tariff
