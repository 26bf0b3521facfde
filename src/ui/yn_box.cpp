/*
 * Draws the question box, reads one letter through an entry form and turns it into a bool. The
 * screen guard and the escape reset are destructors, so they run on every return.
 */
#include "ui/yn_box.h"

#include <string>

#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "ui/anykey.h"
#include "ui/field_colours.h"
#include "ui/settings.h"

namespace tbk::ui {

namespace {

// Esc is on again once the question has gone, whatever it was before: the program's default.
struct EscapeOnAfter {
  ~EscapeOnAfter() { term::entry_settings().escape = true; }
};

}  // namespace

bool YN_BOX(int row, int col, std::string_view colour, std::string_view prompt,
            std::optional<bool> esc_ok, std::optional<char> def) {
  const EscapeOnAfter escape_after;  // outlives the guard: runs after the screen is back
  // For a 10-character prompt at column 0, the prompt fills 3 to 12, the answer sits at 14 and the
  // frame ends at 16.
  const int right = col + static_cast<int>(prompt.size()) + 6;
  term::ScreenGuard guard(row, col, row + 2, right);
  term::set_colour(colour);
  term::set_cursor_shape(term::CursorShape::Normal);
  term::clear(row, col, row + 2, right);
  term::box(row, col, row + 2, right, term::kFrameSingle);
  ANYKEY(settings().XTIME);

  std::string answer(1, def ? *def : ' ');
  const bool escape = esc_ok.value_or(false);
  term::say(row + 1, col + 3, prompt);
  term::EntryForm form;
  const FieldColours fc = field_colours(settings().GET_COL);
  // The "!" picture capitalises typed letters, which the comparisons with 'Y' below rely on.
  form.get(row + 1, col + 3 + static_cast<int>(prompt.size()) + 1, answer, "!")
      .colours(fc.enhanced, fc.unselected)
      .valid([&] {
        const char a = answer[0];
        return a == 'Y' || a == 'N' || a == 'y' || a == 'n' || (escape && a == ' ');
      });
  form.set_escape(escape);
  const term::FormExit how = form.read();
  if (escape) {
    // Tested before the letter, because the field may still hold a blank or Y when Esc is pressed,
    // and either would read as yes.
    if (how == term::FormExit::Escape) return false;
    return answer[0] == 'Y' || answer[0] == ' ';
  }
  return answer[0] == 'Y';
}

}  // namespace tbk::ui
