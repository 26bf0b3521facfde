/*
 * Draws one-line message boxes and shortens long names to fit them. The busy notice is the same
 * box, left standing without a wait.
 */
#include "ui/msg_box.h"

#include "platform/term/console.h"
#include "ui/anykey.h"
#include "ui/settings.h"

namespace tbk::ui {

void MSG_BOX(int row, int col, std::string_view colour, std::string_view text, double wait) {
  const int right = col + static_cast<int>(text.size()) + 6;
  term::ScreenGuard guard(row, col, row + 2, right);
  term::set_colour(colour);
  term::set_cursor_shape(term::CursorShape::Hidden);
  term::clear(row, col, row + 2, right);
  term::say(row + 1, col + 3, text);
  if (wait == kStay) {
    guard.keep_area();
    return;
  }
  // A key typed before the box appeared could otherwise end the wait at once.
  term::clear_keys();
  ANYKEY(wait);
}

std::string fit_name(std::string_view name, int width) {
  // At least 4, so that one character fits after the dots: "REPORT" with width 2 becomes "...T".
  const auto most = static_cast<std::size_t>(width < 4 ? 4 : width);
  if (name.size() <= most) return std::string(name);
  return "..." + std::string(name.substr(name.size() - (most - 3)));
}

void BUSY_MESS() { BUSY_MESS(10, 35); }

void BUSY_MESS(int row, int col) { MSG_BOX(row, col, settings().MESS_COL, "BUSY", kStay); }

}  // namespace tbk::ui
