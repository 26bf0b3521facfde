#include "app/enter_club.h"

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "ui/settings.h"

namespace tbk::app {

void ENTER_CLUB() {
  db::Table& parms = *db::areas().table("PARMS");
  term::ScreenGuard keep(10, 10, 13, 70);
  term::box(10, 10, 13, 70, term::kFrameSingle);
  term::set_cursor_shape(term::CursorShape::Normal);
  term::say(12, 12, "Spell exactly as in Logkeeping System");
  term::say(11, 12, "Enter Club Name");
  std::string name = parms.get_str("NAME");
  parms.put_str("NAME", name);
  parms.commit();
  ui::settings().CLUB_NAME = db::TRIM(parms.get_str("NAME"));
  term::set_cursor_shape(term::CursorShape::Hidden);
}

}  // namespace tbk::app
