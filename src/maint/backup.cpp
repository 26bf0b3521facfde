/*
 * Finds the club's batch file whatever the case of its name, runs it as a separate program and
 * hands back its status. The tables are closed before the script starts, and they are open again
 * before their indexes are rebuilt, so the order of the calls around run_program matters.
 */
#include "maint/backup.h"

#include "platform/db/areas.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/os/shell.h"
#include "platform/term/console.h"
#include "store/open_tables.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::maint {

int BACKUP() {
  int entry_area = db::areas().selected();
  const std::string& mess = ui::settings().MESS_COL;
  auto batch = os::find_nocase(os::program_folder(), "TBKRE.BAT");
  int status = -1;
  if (batch) {
    db::areas().close_all();
    db::areas().select(1);
    term::SavedArea screen = term::save_screen();
    term::clear_screen();
    ui::MSG_BOX(10, 10, mess, "Running BATCH FILE \"TBKRE.BAT\"", ui::kStay);
    term::clear(15, 0, 24, 79);
    term::console().refresh();
    // The script is the club's own; its name is passed as an argument, never as shell text.
    status = os::run_program({"/bin/sh", batch->string()});
    term::restore_screen(screen);
    store::OPEN_DBF_N();
    store::NTX_DBFS();
  } else {
    ui::MSG_BOX(10, 10, mess, "No TBKRE.BAT file.   Hit a key", 0);
  }
  // close_all leaves area 1 selected, so the number saved at the top is put back by hand.
  db::areas().select(entry_area);
  return status;
}

}  // namespace tbk::maint
