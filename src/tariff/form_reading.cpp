/*
 * Gives every field of a form the GET_COL colours, redraws it so they show, and reads it with the
 * normal cursor, restoring the earlier cursor shape before returning how the form ended.
 */
#include "tariff/form_reading.h"

#include "platform/term/console.h"
#include "ui/field_colours.h"
#include "ui/settings.h"

namespace tbk::tariff {

term::FormExit read_form(term::EntryForm& form) {
  const ui::FieldColours fc = ui::field_colours(ui::settings().GET_COL);
  for (int i = 0; i < form.size(); ++i) form.field(i).colours(fc.enhanced, fc.unselected);
  form.redraw();
  const term::CursorShape shape = term::set_cursor_shape(term::CursorShape::Normal);
  const term::FormExit how = form.read();
  term::set_cursor_shape(shape);
  return how;
}

}  // namespace tbk::tariff
