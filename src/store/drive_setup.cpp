/*
 * Lets the user pick the link drive and explains the choice. The pick list compares the chosen
 * letter with the program's own drive to decide AUTOSET, and commits that to the parameter record;
 * the explanation screen reads AUTOSET back from there, so it matches the choice only when shown
 * after the pick. The chosen letter itself is returned, not stored.
 */
#include "store/drive_setup.h"

#include <string_view>
#include <vector>

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/term/console.h"
#include "store/parms_record.h"
#include "ui/anykey.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::store {

std::string CURR_DRIVE() {
  const os::fs::path here = os::current_folder();
  // A root folder is turned away before the search, so the result is empty even on C:.
  if (os::is_root_folder(here)) return {};
  for (char letter = 'C'; letter <= os::kLastDrive; ++letter) {
    auto folder = os::drive_folder(letter);
    // Both paths are normalised so that spelling differences such as a redundant "." do not hide a
    // match.
    if (folder && folder->lexically_normal() == here.lexically_normal())
      return std::string(1, letter) + ":\\";
  }
  return {};
}

void SET_DRIVE(char letter) {
  auto l = os::drive_letter(letter);
  if (l && *l >= 'C' && *l <= 'K') os::change_drive(*l);
}

std::string GET_DL(const std::string& current) {
  const ui::Settings& s = ui::settings();
  // Empty when the program's own drive is unknown; it then equals no letter, and the
  // removable-disk question is skipped.
  const std::string own = CURR_DRIVE().substr(0, 1);
  std::vector<std::string> letters;
  int initial = 1;
  for (char c = 'A'; c <= 'K'; ++c) {
    letters.emplace_back(1, c);
    // The list position counts from 1: a current value of "E:" sets initial to 5. A value outside
    // A to K leaves it at 1.
    if (!current.empty() && db::UPPER(current.substr(0, 1)) == letters.back())
      initial = static_cast<int>(letters.size());
  }
  const int chosen =
      ui::MENU_BOX(10, 54, 18, 12, s.MENU_COL, letters, "Select drive", false, initial);
  // A menu result of 0 or less keeps the highlighted letter, which is A when current is empty.
  const std::string letter =
      letters.at(static_cast<std::size_t>(chosen > 0 ? chosen : initial) - 1);
  db::Table& p = parms_record();
  // Reset first, so an earlier "Y" survives only if the question below is asked and answered yes
  // again.
  p.put_str("AUTOSET", "N");
  if (letter == own && letter != "A" && letter != "B" && letter != "C") {
    const std::string ask =
        "Is the media in " + letter + ": a removable disk? (Eg: USB memory stick)";
    if (ui::YN_BOX(10, 0, s.QUE_COL, db::PADC(ask, 73), false, ' ')) {
      ui::MSG_BOX(11, 0, s.MESS_COL,
                  db::PADC("Setting to autoset link drive letter for this media..", 73), 5);
      p.put_str("AUTOSET", "Y");
    }
  }
  p.commit();
  return letter;
}

void DRIVE_MSG(const std::string& letter) {
  const term::SavedArea screen = term::save_screen();
  term::clear_screen();
  auto line = [](int row, std::string_view text) { term::say(row, 10, text); };
  line(2, "DATA-LINK DRIVE   is set to " + letter + ":");
  line(4, "Ensure that the Treasurer link drive in the Master Logkeeping");
  line(5, "system is set to access this media in that machine.");
  if (parms_record().get_str("AUTOSET") == "Y") {
    line(7, "Link Drive letter will automatically change if TBK is run on");
    line(8, "this media on another machine using another drive letter.");
  }
  if (letter == "A" || letter == "B") {
    line(11, "The link-data files will be placed in the root directory of");
    line(12, "this media, which should initially be blank & formatted.");
    line(13, "Do NOT use this media for any other purpose.");
  } else {
    line(11, "A folder named VNTRL_T will be made in the root directory of");
    line(12, "this media, to be used for the data-link.");
    line(13, "Do NOT place any other files in this folder.");
  }
  line(15, "In future if you want to change this drive again, run TBK in");
  line(16, "No-Link Mode (Run TBK.EXE /F) so that the link media is ignored,");
  line(17, "then change it. After you are running with the new drive, delete");
  line(18, "the files on the old drive to avoid it being accidently used in");
  line(19, "the future with obsolete data.");
  line(22, "Hit a key when you have read this.......");
  ui::ANYKEY(0);
  term::restore_screen(screen);
}

}  // namespace tbk::store
