/*
 * Asks for one date in a small box and gives the screen back afterwards. DATE_BOX edits a local
 * copy of the default in a one-field form; the form calls DATEBOX_UD on the value, so a refused
 * date keeps the user in the field. Small guard objects put the date format and the Esc setting
 * right on each way out, so the order in which they are declared matters.
 */
#include "ui/date_box.h"

#include <string>

#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "ui/anykey.h"
#include "ui/field_colours.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::ui {

namespace {

// Puts the date format back when the entry ends, however it ends.
class DateFormGuard {
 public:
  DateFormGuard() : saved_(db::settings().date_form) {}
  ~DateFormGuard() { db::set_date_form(saved_); }
  DateFormGuard(const DateFormGuard&) = delete;
  DateFormGuard& operator=(const DateFormGuard&) = delete;

 private:
  std::string saved_;
};

// Esc is on again once the question has gone, whatever it was before: the program's default.
struct EscapeOnAfter {
  ~EscapeOnAfter() { term::entry_settings().escape = true; }
};

}  // namespace

bool DATEBOX_UD(int rule, db::Date value, db::Date def, int row, int, std::string_view colour) {
  const char* why = nullptr;
  switch (rule) {
    case DATE_ANY:
      return true;
    case DATE_NOT_EARLIER:
      if (value >= def) return true;
      why = "Must be equal to or later than ";
      break;
    case DATE_NOT_LATER:
      if (value <= def) return true;
      why = "Must be earlier than or equal to ";
      break;
    default:
      return false;
  }
  // The 73 characters plus the 6 columns MSG_BOX adds make a box over columns 0 to 79, so the
  // centred line spans the screen.
  MSG_BOX(row, 0, colour, db::PADC(why + db::DTOC(def), 73), 3);
  return false;
}

db::Date DATE_BOX(int row, int col, std::string_view colour, std::string_view prompt, bool esc_ok,
                  db::Date def, int rule) {
  const EscapeOnAfter escape_after;  // outlives the guard: runs after the screen is back
  // Two columns, the prompt, a blank and ten characters of date: with col 10 and a prompt of 12
  // the field covers columns 25 to 34 and right is 35.
  const int right = col + static_cast<int>(prompt.size()) + 13;
  term::ScreenGuard guard(row, col, row + 2, right);
  DateFormGuard keep_format;
  term::set_colour(colour);
  term::set_cursor_shape(term::CursorShape::Normal);
  term::clear(row, col, row + 2, right);
  // Changed only after keep_format has saved the format in force.
  db::set_date_form("dd/mm/yyyy");
  ANYKEY(settings().XTIME);

  db::Date value = def;
  term::say(row + 1, col + 2, prompt);
  term::EntryForm form;
  const FieldColours fc = field_colours(settings().GET_COL);
  const std::string box_colour(colour);
  form.get(row + 1, col + 2 + static_cast<int>(prompt.size()) + 1, value)
      .colours(fc.enhanced, fc.unselected)
      .valid([&] { return DATEBOX_UD(rule, value, def, row, col, box_colour); });
  form.set_escape(esc_ok);
  if (form.read() == term::FormExit::Escape) return def;
  return value;
}

}  // namespace tbk::ui
