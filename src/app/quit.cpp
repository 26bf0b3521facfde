/*
 * Decides whether the program ends, then shuts it down. The dialogue finishes the backup and the
 * export before it answers true; GOODBYE closes every table, so it has to come after them.
 */
#include "app/quit.h"

#include <string>
#include <vector>

#include "link/export.h"
#include "maint/backup.h"
#include "mouse/translator.h"
#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/term/console.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::app {

namespace {

void export_unless_no_link() {
  if (!ui::settings().KILL_IMPOR) link::EXPORT();
}

}  // namespace

bool quit_dialogue() {
  const auto& s = ui::settings();
  // Browse mode returns on the answer alone, before the backup or the export can be reached.
  if (s.LOOK) return ui::YN_BOX(21, 28, s.RED_COL, "QUIT?   Y/N", true, 'Y');
  if (os::find_nocase(os::program_folder(), "TBKRE.BAT")) {
    const std::vector<std::string> items = {"BACKUP THEN QUIT", "QUIT"};
    int choice = ui::MENU_BOX(20, 19, 40, 3, s.MENU_COL, items, "QUIT MENU   (or ESC)", true, 1);
    // Esc gives 0 and goes back to the program; 1 runs the backup first and 2 skips it, and both
    // then reach the export.
    if (choice == 0) return false;
    if (choice == 1) maint::BACKUP();
    export_unless_no_link();
    return true;
  }
  if (!ui::YN_BOX(21, 28, s.RED_COL, "QUIT?   Y/N", true, 'Y')) return false;
  export_unless_no_link();
  return true;
}

void GOODBYE() {
  const auto& s = ui::settings();
  // Pairs with start-up, which calls INITLM under the same flag.
  if (s.LMOUSE) mouse::DEINITLM();
  db::areas().close_all();
  db::areas().select(1);
  term::set_colour(s.RED_COL);
  term::say(13, 10, db::PADC("Vantrel Tollbook is shut down", 60));
  term::set_colour(s.START_COL);
  term::say(24, 0, " ");
  term::console().refresh();
}

}  // namespace tbk::app
