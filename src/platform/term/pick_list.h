// The pick list: an array of texts in a window, one per row, with a highlight bar on the
// current item (xBase ACHOICE).
//
//   PickList list(top, left, bottom, right, items);
//   list.set_initial(7, 4);                     // item 7 shown on window row 4
//   list.set_key_function([&](PickMode mode, int current) { ...; return PickAnswer::Continue; });
//   int chosen = list.run();                    // 1-based item, 0 when abandoned
//
// Items are drawn cut or blank-padded to the window width: the current one in the enhanced
// colour, the others in the standard colour of the colour setting current when run() starts.
// The cursor is left at the start of the highlight; its shape is the caller's.
//
// Keys the list handles itself: Up and Down one item; PgUp and PgDn one window; Home, End,
// Ctrl+PgUp and Ctrl+PgDn the first and last item. Without a key function Enter selects, Esc
// abandons and a character moves to the next item beginning with it. With a key function
// every other key (Enter and Esc included) goes to it as PickMode::Key, the key being
// lastkey(); and it is called with:
//   Idle   when no key is waiting after the highlight moved (and at the start),
//   Top    when Up or PgUp was pressed on the first item,
//   Bottom when Down or PgDn was pressed on the last item,
//   Empty  once, when there are no items (run() then returns 0 unless it answers Continue or
//          Jump, after which every key is offered as Key until it answers Abandon or Select).
// Keys the key function places in the keyboard buffer (insert_keys_front, keyboard) are read
// next, as typed keys: Ctrl+PgDn placed at Bottom makes the list wrap to its last item.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tbk::term {

enum class PickMode { Idle = 0, Top = 1, Bottom = 2, Key = 3, Empty = 4 };
enum class PickAnswer { Abandon = 0, Select = 1, Continue = 2, Jump = 3 };

// Called with the mode and the current item (1-based; 0 when there are none).
using PickKeyFn = std::function<PickAnswer(PickMode mode, int current)>;

class PickList {
 public:
  PickList(int top, int left, int bottom, int right, std::vector<std::string> items);

  // The first item to highlight (1-based; 0 or out of range = the first) and the window row,
  // counted from 0, on which it is shown as far as the items allow: the window starts at the
  // first item when there are not enough items above it, and never shows blank rows below
  // the last item, so a list that fits its window always shows all of it.
  void set_initial(int item, int window_row = 0);
  void set_key_function(PickKeyFn fn) { key_fn_ = std::move(fn); }

  // Runs the list; the chosen item (1-based) or 0.
  int run();

  // While running (for a key function): the current item, the first item on show, and the
  // window row of the highlight.
  int current() const { return cur_; }
  int top_item() const { return top_item_; }
  int window_row() const { return cur_ - top_item_; }
  const std::vector<std::string>& items() const { return items_; }
  int height() const { return bottom_ - top_ + 1; }

 private:
  void draw() const;
  void move_to(int item);
  bool jump_to_letter(int key);

  int top_, left_, bottom_, right_;
  std::vector<std::string> items_;
  int initial_ = 0, initial_row_ = 0;
  PickKeyFn key_fn_;
  int cur_ = 0, top_item_ = 1;
  unsigned char normal_ = 0x07, bar_ = 0x70;
};

// The same in one call.
int pick_list(int top, int left, int bottom, int right, std::vector<std::string> items,
              PickKeyFn key_fn = {}, int initial = 0, int window_row = 0);

}  // namespace tbk::term
