#include "link/medium.h"

#include <string>

#include "link/link_files.h"
#include "link/merge.h"
#include "platform/db/areas.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::link {

namespace {

// Two tries at writing TBK.ID in the root of d, with the insert message after each failure.
// The root folder when it worked.
std::optional<fs::path> mark_drive(char d, std::string_view colour, const std::string& insert) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (auto root = drive_root_of(d);
        root && os::folder_exists(*root) && write_id(*root, "TBK.ID")) {
      clear_temporaries(*root);
      return root;
    }
    link_message(colour, insert);
  }
  return std::nullopt;
}

// TSTART.ID in the link folder: the launch point has started a new link. With entries in the
// ledger the treasurer confirms that it is to be emptied; no leaves it and the medium counts as
// missing.
bool new_link_check(const fs::path& folder) {
  db::AreaGuard area;
  auto tstart = find_file(folder, "TSTART.ID");
  if (!tstart) {
    ui::GOODTONE();
    return true;
  }
  db::Table* acc = db::areas().table("ACC");
  const bool entries = acc && acc->reccount() > 0;
  if (entries && !ui::YN_BOX(22, 0, ui::settings().RED_COL,
                             centred("This Link will OVERWRITE ACCOUNT!    CONFIRM  Y/N"), false))
    return false;
  // The next merge takes the launch point's "A" entries back too; marked before the ledger goes,
  // so a stop in between still takes them.
  mark_restart();
  if (entries) acc->zap();
  os::erase_file(*tstart);
  return true;
}

bool another_programs_disk(const fs::path& root) {
  for (const std::string& name : ui::settings().other_link_ids)
    if (os::is_plain_name(name) && find_file(root, name)) return true;
  return false;
}

}  // namespace

bool FLOPPYDISK() {
  ui::settings().LINKPATH.clear();
  char d = link_drive();
  return (d == 'A' || d == 'B') ? FLOP_D(d) : FLASH_D(d);
}

bool FLOP_D(char d) {
  const std::string letter(1, d);
  auto root = mark_drive(
      d, ui::settings().RED_COL,
      "Insert Treasurers Link in " + letter + ":  or check write-protect is off.  Hit a key.");
  if (!root) return false;
  if (find_file(*root, "T.ID")) {
    write_id(*root, "T.ID");
    return new_link_check(*root);
  }
  if (another_programs_disk(*root)) {
    ui::BADTONE();
    link_message(ui::settings().MESS_COL, "Wrong media.   Needs Tollbook Link.   Hit a key.");
    return false;
  }
  if (!write_id(*root, "T.ID")) {
    link_message(ui::settings().MESS_COL, "Bad ID write. Error code TBK02.   Hit a key.");
    return false;
  }
  // A fresh floppy may already carry the launch point's TSTART.ID. Left for the next check,
  // it would come up at the quit, after the import, and offer to empty the ledger just taken.
  return !find_file(*root, "TSTART.ID") || new_link_check(*root);
}

bool FLASH_D(char d) {
  auto& s = ui::settings();
  const std::string letter(1, d);
  auto root =
      mark_drive(d, s.MESS_COL,
                 "Check media is in drive " + letter + ":   & write-protect is OFF.   Hit a key.");
  if (!root) return false;
  const std::string folder_dos = letter + ":\\" + std::string(kLinkFolder);
  auto folder = os::resolve_dos_path(folder_dos);
  if (!folder || !os::folder_exists(*folder)) {
    if (!os::make_folder(folder_dos)) return false;
    link_message(s.BLUE_COL,
                 "Starting new link using " + letter + ": for Treasurer system. Hit a key");
    link_message(s.MESS_COL, "Discard old, & mark new media in " + letter +
                                 ": as \"Tollbook Link\"   Hit a key.");
    folder = os::resolve_dos_path(folder_dos);
  }
  if (!folder || !os::folder_exists(*folder)) return false;
  // A link in its place could lead the export anywhere, the program folder included.
  if (os::entry_kind(*folder) != os::EntryKind::Folder) {
    link_message(s.MESS_COL, "Link folder " + folder_dos + " is a link, not a folder.  Hit a key.");
    return false;
  }
  clear_temporaries(*folder);
  if (!find_file(*folder, "T.ID")) write_id(*folder, "T.ID");
  bool ok = new_link_check(*folder);
  s.LINKPATH = ok ? std::string(kLinkFolder) + "\\" : std::string();
  return ok;
}

}  // namespace tbk::link
