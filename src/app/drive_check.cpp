/*
 * Stops a start from a root folder and keeps the link drive letter stored in PARMS in step with
 * the drive the program runs from.
 */
#include "app/drive_check.h"

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/term/console.h"
#include "store/drive_setup.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::app {

using db::PADC;

bool refuse_root_folder() {
  const std::string& mess = ui::settings().MESS_COL;
  if (os::program_folder_is_root()) {
    term::clear_screen();
    // The first two boxes are drawn with kStay and the third with 0, which waits for the key, so
    // the whole warning is on screen together.
    ui::MSG_BOX(10, 0, mess, PADC("Warning. This program is running a root directory.", 73),
                ui::kStay);
    ui::MSG_BOX(12, 0, mess, PADC("Please make a folder and move all the files there", 73),
                ui::kStay);
    ui::MSG_BOX(14, 0, mess, PADC("then run it again from that folder. Hit a key", 73), 0);
    db::areas().close_all();
    return false;
  }
  return true;
}

bool DRIVE_CHEC() {
  if (!refuse_root_folder()) return false;
  const std::string& mess = ui::settings().MESS_COL;
  db::Table& parms = db::areas().require("PARMS");
  if (parms.get_str("AUTOSET") == "Y") {
    std::string letter = store::CURR_DRIVE().substr(0, 1);
    // With the program on E: and F stored, E is written and committed; when the letters agree the
    // record is left alone.
    if (!db::same_text(letter, parms.get_str("DRV_LET"))) {
      ui::MSG_BOX(10, 10, mess, "Setting data link drive to " + letter + ": for this media", 3);
      parms.put_str("DRV_LET", letter);
      parms.commit();
    }
  }
  return true;
}

}  // namespace tbk::app
