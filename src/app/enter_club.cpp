#include "app/enter_club.h"

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "ui/settings.h"

namespace tbk::app {

void ENTER_CLUB() {
  db::Table& parms = db::areas().require("PARMS");
  auto& s = ui::settings();
  std::string name = db::PADR(parms.get_str("NAME"), 40);
  {
    term::ScreenGuard keep(10, 10, 13, 70);
    // Filled, so that nothing of the welcome screen shows through.
    term::box(10, 10, 13, 70, std::string(term::kFrameSingle) + " ");
    term::set_cursor_shape(term::CursorShape::Normal);
    term::say(12, 12, "Spell exactly as in Logkeeping System");
    term::say(11, 12, "Enter Club Name");
    term::set_colour(s.GET_COL);
    term::EntryForm form;
    // The name goes into the link's identification files: it can never be left blank. A name
    // already stored is shown for correcting; Esc then keeps it as it was.
    const bool named = !db::ALLTRIM(name).empty();
    form.get(11, 28, name).valid([&] { return !db::ALLTRIM(name).empty(); });
    form.set_escape(named);
    do {
      form.read();
    } while (db::ALLTRIM(name).empty());
  }
  parms.put_str("NAME", name);
  parms.commit();
  s.CLUB_NAME = db::ALLTRIM(name);
  term::set_cursor_shape(term::CursorShape::Hidden);
}

}  // namespace tbk::app
