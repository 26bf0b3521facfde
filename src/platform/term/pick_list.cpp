/*
 * Runs a scrolling one-column chooser on the console's screen. run() fixes the colours and the
 * starting position, then loops: draw, offer a settled move to the key function or read a key,
 * move, and act on the answer. Later moves go through move_to(), which keeps the current item
 * inside the window, and draw() paints from the current item and the first item on show. Both
 * count from 1, so each access to the vector subtracts 1.
 */
#include "platform/term/pick_list.h"

#include <algorithm>

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"

namespace tbk::term {

PickList::PickList(int top, int left, int bottom, int right, std::vector<std::string> items)
    : top_(top), left_(left), bottom_(bottom), right_(right), items_(std::move(items)) {}

// Only stored here; run() fits both to the list. With 20 items in 5 rows, item 18 on row 0 starts
// the window at 16 and shows 18 on row 2.
void PickList::set_initial(int item, int window_row) {
  initial_ = item;
  initial_row_ = window_row;
}

void PickList::draw() const {
  Screen& s = console().screen();
  const int w = right_ - left_ + 1;
  const int n = static_cast<int>(items_.size());
  for (int r = 0; r < height(); ++r) {
    const int item = top_item_ + r;
    if (item >= 1 && item <= n)
      s.say(top_ + r, left_, db::PADR(items_[static_cast<std::size_t>(item - 1)], w),
            item == cur_ ? bar_ : normal_);
    else
      s.fill(top_ + r, left_, w, ' ', normal_);
  }
  // say() leaves the cursor after its text, so the cursor is set once the rows are done.
  set_cursor(top_ + (cur_ - top_item_), left_);
}

// Makes item current, scrolling the window as little as needed to show it.
void PickList::move_to(int item) {
  const int n = static_cast<int>(items_.size());
  // Needs at least one item, or the clamp bounds would be reversed; run() handles an empty list
  // without coming here.
  cur_ = std::clamp(item, 1, n);
  if (cur_ < top_item_) top_item_ = cur_;
  // With 5 rows starting at item 1, moving to item 7 makes 3 the first item on show.
  if (cur_ > top_item_ + height() - 1) top_item_ = cur_ - height() + 1;
}

bool PickList::jump_to_letter(int key) {
  const int n = static_cast<int>(items_.size());
  // A code outside one byte would be cut to some other character by the cast below.
  if (key < 32 || key > 255) return false;
  const int want = db::UPPER(std::string(1, static_cast<char>(key)))[0];
  for (int step = 1; step <= n; ++step) {
    // The search starts after the current item, wraps, and tries the current one last: from item 4
    // of 5 it goes 5, 1, 2, 3, 4.
    int i = (cur_ - 1 + step) % n + 1;
    const std::string& t = items_[static_cast<std::size_t>(i - 1)];
    if (!t.empty() && db::UPPER(t.substr(0, 1))[0] == want) {
      move_to(i);
      return true;
    }
  }
  return false;
}

int PickList::run() {
  normal_ = console().standard();
  bar_ = console().enhanced();
  const int n = static_cast<int>(items_.size());
  // At least 1, so that the clamp bounds below stay in order for a window without rows.
  const int h = std::max(1, height());

  if (n == 0) {
    cur_ = 0;
    top_item_ = 1;
    draw();
    if (!key_fn_) return 0;
    PickAnswer a = key_fn_(PickMode::Empty, 0);
    while (a == PickAnswer::Continue || a == PickAnswer::Jump) {
      inkey(0.0);
      a = key_fn_(PickMode::Key, 0);
    }
    return 0;
  }

  cur_ = (initial_ >= 1 && initial_ <= n) ? initial_ : 1;
  // The initial item goes on its window row only as far as the items allow: a list that fits
  // shows all of it, a longer one never leaves blank rows below its last item (as PgDn).
  top_item_ = std::clamp(cur_ - std::clamp(initial_row_, 0, h - 1), 1, std::max(1, n - h + 1));

  bool moved = true;  // the start counts as a move: the key function sees the list at once
  for (;;) {
    draw();
    PickAnswer a = PickAnswer::Continue;
    bool asked = false;
    if (moved && key_fn_ && nextkey() == 0) {
      a = key_fn_(PickMode::Idle, cur_);
      asked = true;
    }
    // Cleared before a key is read, so one move brings at most one Idle call.
    moved = false;
    if (!asked) {
      const int k = inkey(0.0);
      const int before = cur_;
      switch (k) {
        case key::Up:
          if (cur_ == 1) {
            if (key_fn_) {
              a = key_fn_(PickMode::Top, cur_);
              asked = true;
            }
          } else
            move_to(cur_ - 1);
          break;
        case key::Down:
          if (cur_ == n) {
            if (key_fn_) {
              a = key_fn_(PickMode::Bottom, cur_);
              asked = true;
            }
          } else
            move_to(cur_ + 1);
          break;
        case key::PgUp:
          if (cur_ == 1) {
            if (key_fn_) {
              a = key_fn_(PickMode::Top, cur_);
              asked = true;
            }
          } else {
            // Window and item go back by the same h, so the highlight keeps its row unless the
            // start of the list cuts the move: with 5 rows, first item 8 and current 10 become 3
            // and 5.
            top_item_ = std::max(1, top_item_ - h);
            move_to(cur_ - h);
          }
          break;
        case key::PgDn:
          if (cur_ == n) {
            if (key_fn_) {
              a = key_fn_(PickMode::Bottom, cur_);
              asked = true;
            }
          } else {
            // n - h + 1 is the last start without blank rows: 12 items in 5 rows stop at 8. The
            // outer max serves a list shorter than the window.
            top_item_ = std::max(1, std::min(top_item_ + h, n - h + 1));
            move_to(cur_ + h);
          }
          break;
        case key::Home:
        case key::CtrlPgUp:
          move_to(1);
          break;
        case key::End:
        case key::CtrlPgDn:
          move_to(n);
          break;
        default:
          if (key_fn_) {
            a = key_fn_(PickMode::Key, cur_);
            asked = true;
          } else if (k == key::Enter) {
            return cur_;
          } else if (k == key::Esc) {
            return 0;
          } else {
            jump_to_letter(k);
          }
          break;
      }
      if (cur_ != before) moved = true;
    }
    if (!asked) continue;
    switch (a) {
      case PickAnswer::Abandon:
        // Repaints whatever the key function may have drawn over the window.
        draw();
        return 0;
      case PickAnswer::Select:
        draw();
        return cur_;
      case PickAnswer::Jump: {
        const int before = cur_;
        jump_to_letter(lastkey());
        if (cur_ != before) moved = true;
        break;
      }
      case PickAnswer::Continue:
        break;
    }
  }
}

int pick_list(int top, int left, int bottom, int right, std::vector<std::string> items,
              PickKeyFn key_fn, int initial, int window_row) {
  PickList list(top, left, bottom, right, std::move(items));
  list.set_initial(initial, window_row);
  list.set_key_function(std::move(key_fn));
  return list.run();
}

}  // namespace tbk::term
