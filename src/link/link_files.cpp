/*
 * Turns the drive letter of the parameter record into folders on this machine, finds and places
 * files there by name, and writes the small identification file. DOS paths go through
 * os::resolve_dos_path, so an unmapped drive comes back as nullopt and the caller has to test for
 * it. The parameter record is read on each call and nothing is kept here between calls.
 */
#include "link/link_files.h"

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::link {

char link_drive() {
  db::Table* parms = db::areas().table("PARMS");
  if (!parms || parms->reccount() == 0) return 'A';
  std::string v = db::ALLTRIM(parms->rec_at(1).get_str("DRV_LET"));
  if (v.empty()) return 'A';
  auto letter = os::drive_letter(v[0]);
  return letter ? *letter : 'A';
}

std::string link_path_text() {
  return std::string(1, link_drive()) + ":\\" + ui::settings().LINKPATH;
}

std::optional<fs::path> link_folder_of(std::string_view link_path) {
  return os::resolve_dos_path(link_path);
}

std::optional<fs::path> drive_root_of(char letter) {
  return os::resolve_dos_path(std::string(1, letter) + ":\\");
}

fs::path local_file(std::string_view name) { return os::program_folder() / std::string(name); }

std::optional<fs::path> find_file(const fs::path& folder, std::string_view name) {
  auto p = os::find_nocase(folder, name);
  if (p && !os::file_exists(*p)) return std::nullopt;
  return p;
}

fs::path target_in(const fs::path& folder, std::string_view name) {
  fs::path want = folder / std::string(name);
  auto have = os::find_nocase(folder, name);
  // With acc.dbf present and ACC.DBF wanted, acc.dbf goes first; where the file system keeps
  // letter case apart, both would otherwise remain and LinkFolder::find would call the medium
  // damaged.
  if (have && *have != want && os::file_exists(*have)) os::erase_file(*have);
  return want;
}

void clear_temporaries(const fs::path& folder) {
  constexpr std::string_view kTemp = ".$$$";
  for (const os::FolderEntry& e : os::list_entries(folder)) {
    const std::string_view name = e.name;
    if (e.kind == os::EntryKind::Folder || name.size() <= kTemp.size() || !name.ends_with(kTemp))
      continue;
    // Only the four characters of the suffix are cut: ACC.DBF.$$$ is tested as ACC.DBF, and a file
    // whose remaining name is not a DOS name is left alone.
    if (!os::is_dos_name(name.substr(0, name.size() - kTemp.size()))) continue;
    try {
      os::erase_file(folder / e.name);
    } catch (const os::OsError&) {
      // Tried again at the next check.
    }
  }
}

std::string id_text() {
  std::string name;
  if (db::Table* parms = db::areas().table("PARMS"); parms && parms->reccount() > 0)
    name = parms->rec_at(1).get_str("NAME");
  // 40 + 2 + 2 + 1 = 45 bytes, also without a parameter record, when the name is 40 blanks.
  return db::PADR(name, 40) + "\xDC\xB1\r\n\x1A";
}

bool write_id(const fs::path& folder, std::string_view name) {
  try {
    os::write_text_file(folder / std::string(name), id_text());
    return true;
  } catch (const os::OsError&) {
    return false;
  }
}

std::string centred(std::string_view text) { return db::PADC(text, 73); }

void link_message(std::string_view colour, std::string_view text) {
  ui::MSG_BOX(22, 0, colour, centred(text), 0);
}

}  // namespace tbk::link
