/*
 * Shows a table's records as a scrolling window of columns and lets keys move the record pointer
 * through it. run waits for a key, changes the pointer, row_pos_ or col_, and has redraw rebuild
 * the window around the current record. rows_ keeps the record number drawn in each row, 0 for a
 * blank one, which is how run notices that a key function moved the pointer. redraw walks the
 * table to do its work but ends on the record under the bar, and the other methods count on that.
 */
#include "platform/term/browse.h"

#include <algorithm>

#include "platform/db/xbase.h"
#include "platform/os/error_handler.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"

namespace tbk::term {

std::string field_text(const db::Table& t, int field) {
  const db::FieldSpec& f = t.field(field);
  switch (f.type) {
    case 'D':
      return db::DTOC(t.get_date(field));
    case 'L':
      return t.get_bool(field) ? "T" : "F";
    default:
      return std::string(t.raw(field));
  }
}

Browse::Browse(db::Table& table, int top, int left, int bottom, int right)
    : t_(table), top_(top), left_(left), bottom_(bottom), right_(right) {}

Browse& Browse::add_field(std::string_view field, std::string heading) {
  const int i = t_.field_index(field);
  if (i < 0) throw os::InternalError(t_.alias() + " has no field " + std::string(field));
  BrowseColumn c;
  c.heading = heading.empty() ? t_.field(i).name : std::move(heading);
  const db::FieldSpec& f = t_.field(i);
  // The date width is measured on a formatted default date, so it follows whatever DTOC produces.
  const int data = f.type == 'D'   ? static_cast<int>(db::DTOC(db::Date()).size())
                   : f.type == 'L' ? 1
                                   : f.len;
  c.width = std::max(data, static_cast<int>(c.heading.size()));
  // The field number is captured by value, as the function is called long after add_field has
  // returned.
  c.text = [i](const db::Table& t) { return field_text(t, i); };
  cols_.push_back(std::move(c));
  return *this;
}

Browse& Browse::add_column(std::string heading, int width,
                           std::function<std::string(const db::Table&)> text) {
  return add_column(BrowseColumn{std::move(heading), width, std::move(text)});
}

Browse& Browse::add_column(BrowseColumn column) {
  // A width of 0 or less means as wide as the heading, but at least one cell.
  if (column.width <= 0) column.width = std::max<int>(1, static_cast<int>(column.heading.size()));
  cols_.push_back(std::move(column));
  return *this;
}

// Gives the screen column where a table column starts, or -1 when it is not on show. With left_ 0,
// right_ 19 and widths 8, 10 and 5, the first two start at 0 and 9; the third would start at 20
// and gets -1.
int Browse::column_left(int column) const {
  if (column < first_col_ || column >= column_count()) return -1;
  int x = left_;
  for (int i = first_col_; i < column_count(); ++i) {
    const int w = cols_[static_cast<std::size_t>(i)].width;
    // A column that does not fit is left off, unless it is the only one on show.
    if (i > first_col_ && x + w - 1 > right_) return -1;
    if (i == column) return x;
    x += w + 1;
  }
  return -1;
}

void Browse::pan() {
  if (cols_.empty()) return;
  col_ = std::clamp(col_, 0, column_count() - 1);
  // Moving left brings the column to the left edge. Moving right drops columns from the left until
  // col_ fits, which ends at the latest when col_ is itself the first one.
  if (col_ < first_col_) first_col_ = col_;
  while (first_col_ < col_ && column_left(col_) < 0) ++first_col_;
}

void Browse::set_column(int column) {
  // Needs no range check here, because pan clamps it during the redraw.
  col_ = column;
  redraw(false);
}

void Browse::draw_headings() const {
  if (!headings_) return;
  Screen& s = console().screen();
  s.fill(top_, left_, width(), ' ', normal_);
  for (int i = first_col_; i < column_count(); ++i) {
    const int x = column_left(i);
    if (x < 0) break;
    const BrowseColumn& c = cols_[static_cast<std::size_t>(i)];
    // Only the first column on show can be wider than the window; it is cut at the right edge.
    s.say(top_, x, db::PADR(c.heading, std::min(c.width, right_ - x + 1)), normal_);
  }
  if (top_ + 1 <= bottom_) s.fill(top_ + 1, left_, width(), 0xCD, normal_);  // ═
}

// Draws window row r from the record under the pointer (or blank for no record).
void Browse::draw_row(int r, bool current) const {
  Screen& s = console().screen();
  const int y = data_top() + r;
  s.fill(y, left_, width(), ' ', normal_);
  // The caller must set this row's entry in rows_ first, and have the pointer on that record.
  if (rows_[static_cast<std::size_t>(r)] == 0) return;
  for (int i = first_col_; i < column_count(); ++i) {
    const int x = column_left(i);
    if (x < 0) break;
    const BrowseColumn& c = cols_[static_cast<std::size_t>(i)];
    const int w = std::min(c.width, right_ - x + 1);
    std::string text = c.text ? c.text(t_) : std::string();
    s.say(y, x, db::PADR(text, w), current && i == col_ ? bar_ : normal_);
  }
}

// Puts the pointer on a record that shows: the one it is on, else the next, else the last.
void Browse::settle_pointer() {
  if (!t_.eof() && t_.visible(t_.recno())) return;
  if (!t_.eof()) t_.skip(1);
  // If eof still holds after this, redraw treats the table as empty.
  if (t_.eof()) t_.go_bottom();
}

void Browse::refresh_all() { redraw(true); }

void Browse::redraw(bool headings) {
  const int shown = first_col_;
  pan();
  // Panning changes which headings belong on top, so they are redrawn then even if the caller
  // asked to leave them.
  if (headings || first_col_ != shown) draw_headings();
  rows_.assign(static_cast<std::size_t>(std::max(0, data_rows())), 0);
  if (rows_.empty()) return;
  settle_pointer();
  empty_ = t_.eof();
  if (empty_) {
    row_pos_ = 0;
    for (int r = 0; r < data_rows(); ++r) draw_row(r, false);
    set_cursor(data_top(), left_);
    return;
  }
  const std::uint32_t cur = t_.recno();
  const int rows = data_rows();
  row_pos_ = std::clamp(row_pos_, 0, rows - 1);
  // Fewer records below than rows under the bar: move the bar down so the window fills.
  int after = 0;
  while (after < rows - 1 - row_pos_) {
    t_.skip(1);
    if (t_.eof()) break;
    ++after;
  }
  t_.go_to(cur);
  // With 10 rows, the bar on row 3 and 2 records below it, the bar moves to row 7. If only 4
  // records lie above, the loop below then brings it back to row 4.
  row_pos_ = std::max(row_pos_, rows - 1 - after);
  int back = 0;
  while (back < row_pos_) {
    t_.skip(-1);
    if (t_.bof()) break;
    ++back;
  }
  row_pos_ = back;
  for (int r = 0; r < data_rows(); ++r) {
    // The backward walk ended on the top row's record, so the first row is drawn without a skip.
    if (r > 0) t_.skip(1);
    if (t_.eof()) {
      rows_[static_cast<std::size_t>(r)] = 0;
      draw_row(r, false);
      continue;
    }
    rows_[static_cast<std::size_t>(r)] = t_.recno();
    draw_row(r, r == row_pos_);
  }
  t_.go_to(cur);
  set_cursor(screen_row(), std::max(left_, column_left(col_)));
}

void Browse::refresh_row() {
  // With no record row to repaint, the whole window is rebuilt.
  if (rows_.empty() || empty_ || t_.eof()) {
    redraw(false);
    return;
  }
  rows_[static_cast<std::size_t>(row_pos_)] = t_.recno();
  draw_row(row_pos_, true);
  set_cursor(screen_row(), std::max(left_, column_left(col_)));
}

// One record up (n < 0) or down; notes an attempt past either end.
bool Browse::move(std::int64_t n) {
  const std::uint32_t cur = t_.recno();
  hit_ = Edge::None;  // only the last move counts
  const int rows = std::max(1, data_rows());
  if (n < 0) {
    t_.skip(n);
    // Reaching the top from further down still counts as a move; only a pointer that was already
    // on the first record sets the edge.
    if (t_.bof() && t_.recno() == cur) {
      hit_ = Edge::Top;
      return false;
    }
    // A single step moves the bar up until it reaches the top row, after which the window scrolls.
    // A page keeps the bar's row unless the start was reached.
    row_pos_ = t_.bof() ? 0 : (n == -1 ? std::max(0, row_pos_ - 1) : row_pos_);
    return true;
  }
  t_.skip(n);
  if (t_.eof()) {
    // Skipping past the end leaves no current record, so the pointer is brought back to the last
    // one before comparing.
    t_.go_bottom();
    if (t_.recno() == cur) {
      hit_ = Edge::Bottom;
      return false;
    }
    row_pos_ = rows - 1;
    return true;
  }
  if (n == 1) row_pos_ = std::min(rows - 1, row_pos_ + 1);
  return true;
}

BrowseMode Browse::idle_mode() const {
  // An empty table outranks an edge noted earlier.
  if (empty_) return BrowseMode::Empty;
  if (hit_ == Edge::Top) return BrowseMode::Top;
  if (hit_ == Edge::Bottom) return BrowseMode::Bottom;
  return BrowseMode::Idle;
}

int Browse::run() {
  normal_ = console().standard();
  bar_ = console().enhanced();
  if (t_.eof()) t_.go_top();
  hit_ = Edge::None;
  refresh_all();

  // What a key function's answer asks for; true when the browse is to end.
  auto answer = [&](BrowseAnswer a) {
    switch (a) {
      case BrowseAnswer::End:
        return true;
      case BrowseAnswer::RefreshAll:
        refresh_all();
        // No check for a moved pointer is needed here, as the full redraw has just been built
        // around it.
        return false;
      case BrowseAnswer::RefreshRow:
        refresh_row();
        break;
      case BrowseAnswer::Continue:
        break;
    }
    // The pointer moved under the browse: draw the window around the new record.
    const bool moved = empty_ ? !t_.eof()
                              : (t_.eof() || rows_.empty() ||
                                 t_.recno() != rows_[static_cast<std::size_t>(row_pos_)]);
    if (moved) redraw(false);
    return false;
  };

  for (;;) {
    // The idle call waits until no key is queued, so a run of typed keys is worked off first.
    if (key_fn_ && nextkey() == 0) {
      const BrowseMode mode = idle_mode();
      // Cleared after idle_mode has read it and before the key function runs, so one attempt past
      // an end is reported once.
      hit_ = Edge::None;
      if (answer(key_fn_(mode, col_))) return lastkey();
    }
    const int k = inkey(0.0);
    // At least 1, so that a page key still moves when the window has no data rows.
    const int rows = std::max(1, data_rows());
    bool handled = true;
    switch (k) {
      case key::Up:
        if (!empty_) move(-1);
        break;
      case key::Down:
        if (!empty_) move(1);
        break;
      case key::PgUp:
        if (!empty_) move(-rows);
        break;
      case key::PgDn:
        if (!empty_) move(rows);
        break;
      case key::CtrlPgUp:
        if (!empty_) {
          t_.go_top();
          row_pos_ = 0;
          hit_ = Edge::None;
        }
        break;
      case key::CtrlPgDn:
        if (!empty_) {
          t_.go_bottom();
          row_pos_ = rows - 1;
          hit_ = Edge::None;
        }
        break;
      case key::Left:
        if (col_ > 0) --col_;
        break;
      case key::Right:
        if (col_ + 1 < column_count()) ++col_;
        break;
      case key::Home:
        col_ = 0;
        break;
      case key::End:
        col_ = std::max(0, column_count() - 1);
        break;
      default:
        handled = false;
    }
    if (handled) {
      redraw(false);  // the headings stay as the key function may have painted them
      continue;
    }
    // With a key function, all keys not handled above go to it, Enter and Esc included, and its
    // answer alone ends the browse. Without one, Enter and Esc end it and other keys are ignored.
    if (key_fn_) {
      if (answer(key_fn_(BrowseMode::Key, col_))) return lastkey();
    } else if (k == key::Enter || k == key::Esc) {
      return k;
    }
  }
}

}  // namespace tbk::term
