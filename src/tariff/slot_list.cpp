/*
 * Keeps a scrolling window over a table's visible records. The table's own pointer is the
 * selection: the moving methods set the pointer, then draw, which calls collect to rebuild the
 * record list and find the pointer in it. cur_ and first_ are thus worked out afresh from the
 * table and are not set by the movers.
 */
#include "tariff/slot_list.h"

#include <algorithm>

#include "platform/db/xbase.h"
#include "platform/term/console.h"

namespace tbk::tariff {

// The table is held by reference and must outlive the list.
SlotList::SlotList(db::Table& t, int top, int left, int width, int bottom, std::string colour,
                   RowText text)
    : t_(t),
      top_(top),
      left_(left),
      width_(width),
      bottom_(bottom),
      colour_(std::move(colour)),
      text_(std::move(text)) {}

void SlotList::collect() {
  // Noted before the walk, which leaves the pointer at the end of the table; the go_to below
  // brings it back.
  const std::uint32_t at = t_.recno();
  visible_.clear();
  for (t_.go_top(); !t_.eof(); t_.skip()) visible_.push_back(t_.recno());
  const auto it = std::find(visible_.begin(), visible_.end(), at);
  cur_ = it == visible_.end() ? 0 : static_cast<int>(it - visible_.begin());
  if (!visible_.empty()) t_.go_to(visible_[static_cast<std::size_t>(cur_)]);
}

void SlotList::draw() {
  collect();
  const int rows = this->rows();
  if (cur_ < first_) first_ = cur_;
  if (cur_ >= first_ + rows) first_ = cur_ - rows + 1;
  // After a list shrinks this pulls the window back: 10 entries in 5 rows allow first_ to be 5 at
  // most, so no row is left blank while entries remain above.
  first_ = std::clamp(first_, 0, std::max(0, static_cast<int>(visible_.size()) - rows));
  const std::string saved = term::set_colour(colour_);
  for (int r = 0; r < rows; ++r) {
    const int i = first_ + r;
    if (i < static_cast<int>(visible_.size())) {
      draw_row(i, i == cur_);
    } else {
      term::say(top_ + r, left_, std::string(static_cast<std::size_t>(width_), ' '));
    }
  }
  term::set_colour(saved);
}

void SlotList::draw_row(int index, bool current) const {
  const std::string text =
      db::PADR(text_(t_.rec_at(visible_[static_cast<std::size_t>(index)])), width_);
  const int row = top_ + index - first_;
  if (current)
    term::say_enhanced(row, left_, text);
  else
    term::say(row, left_, text);
}

void SlotList::move(int steps) {
  // Collected anew because the filter or order may have changed since the last drawing, which
  // would make the old indexes point at other records.
  collect();
  if (!visible_.empty()) {
    const int last = static_cast<int>(visible_.size()) - 1;
    // Steps past an end stop there: a page of 5 up from index 2 gives -3, clamped to 0.
    t_.go_to(visible_[static_cast<std::size_t>(std::clamp(cur_ + steps, 0, last))]);
  }
  draw();
}

void SlotList::home() {
  collect();
  if (!visible_.empty()) t_.go_to(visible_.front());
  draw();
}

void SlotList::end() {
  collect();
  if (!visible_.empty()) t_.go_to(visible_.back());
  draw();
}

int SlotList::current_row() const { return top_ + cur_ - first_; }

}  // namespace tbk::tariff
