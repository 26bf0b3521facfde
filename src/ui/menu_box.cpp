/*
 * Draws the two kinds of list and runs them on PickList, passing its calls to the key functions in
 * menu_keys. MENU_BOX frames its list, drops waiting keys and can reopen itself until an item is
 * chosen; TAG_BOX makes a single pass and leaves any repetition to its caller. Both work on a copy
 * of the items.
 */
#include "ui/menu_box.h"

#include <vector>

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/pick_list.h"
#include "ui/anykey.h"
#include "ui/menu_keys.h"
#include "ui/settings.h"

namespace tbk::ui {

namespace {

// The item shown on window row 4 at the start, as every menu of the program does.
constexpr int kInitialRow = 4;

// The search may widen the type-ahead for a long menu (MEN_BOX_UD); it is put back here.
class TypeaheadGuard {
 public:
  TypeaheadGuard() : saved_(term::console().keyboard().typeahead()) {}
  ~TypeaheadGuard() { term::console().keyboard().set_typeahead(saved_); }
  TypeaheadGuard(const TypeaheadGuard&) = delete;
  TypeaheadGuard& operator=(const TypeaheadGuard&) = delete;

 private:
  std::size_t saved_;
};

}  // namespace

int MENU_BOX(int top, int left, int width, int height, std::string_view colour,
             std::span<const std::string> items, std::string_view title, bool once,
             std::optional<int> initial, std::optional<bool> wrap) {
  const TypeaheadGuard keep_typeahead;
  // The height counts item rows only: with top 5 and height 10 the frame lies on rows 5 and 16 and
  // the items on rows 6 to 15.
  const int bottom = top + height + 1;
  const int right = left + width;
  term::ScreenGuard guard(top, left, bottom, right);
  term::set_colour(colour);
  term::set_cursor_shape(term::CursorShape::Hidden);
  term::clear(top, left, bottom, right);
  term::box(top, left, bottom, right, term::kFrameSingle);
  // Keys typed before the menu was drawn would otherwise act on it.
  term::clear_keys();
  ANYKEY(settings().XTIME);

  const bool wraps = wrap.value_or(true);
  // Drawn after the frame, over its top line; it covers left + 2 to right - 2, the same columns as
  // the items, so the corners stay.
  term::say_in(top, left + 2, db::PADC(title, width - 3, '\xC4'), settings().HEAD_COL);

  const std::vector<std::string> copy(items.begin(), items.end());
  int item = initial.value_or(0);
  int window_row = kInitialRow;
  for (;;) {
    term::PickList list(top + 1, left + 2, top + height, right - 2, copy);
    list.set_initial(item, window_row);
    // Each pass makes a new list, so the position is noted outside it at every call for the next
    // pass to start from.
    list.set_key_function([&](term::PickMode mode, int current) {
      item = current;
      window_row = list.window_row();
      return MEN_BOX_UD(mode, current, copy, wraps);
    });
    const int chosen = list.run();
    // Esc cannot leave a menu that must be answered: it opens again where it was.
    if (once || chosen != 0 || copy.empty()) return chosen;
  }
}

int TAG_BOX(int top, int left, int width, int height, std::string_view colour,
            std::span<const std::string> items, std::string_view title, bool,
            std::optional<int> initial, std::optional<bool> wrap) {
  const int bottom = top + height + 1;
  const int right = left + width;
  term::ScreenGuard guard(top, left, bottom, right);
  term::set_colour(colour);
  term::set_cursor_shape(term::CursorShape::Hidden);
  term::clear(top, left, bottom, right);
  // Both edge columns belong to the rectangle, hence width + 1: left 5 and width 70 take the 71
  // columns from 5 to 75.
  term::say_in(top, left, db::PADC(title, width + 1), settings().RED_COL);

  const bool wraps = wrap.value_or(true);
  const std::vector<std::string> copy(items.begin(), items.end());
  term::PickList list(top + 1, left + 2, top + height, right - 2, copy);
  list.set_initial(initial.value_or(0), kInitialRow);
  // TAG_BOX_UD never widens the type-ahead, so this list needs no TypeaheadGuard.
  list.set_key_function(
      [&](term::PickMode mode, int current) { return TAG_BOX_UD(mode, current, copy, wraps); });
  return list.run();
}

}  // namespace tbk::ui
