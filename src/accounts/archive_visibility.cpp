#include "accounts/archive_visibility.h"

#include <map>

#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/tones.h"

namespace tbk::accounts {

namespace {

// The files of one archive number: its visible and its hidden name, as found.
struct Names {
  const ArchiveFile* visible = nullptr;
  const ArchiveFile* hidden = nullptr;
};

void both_names_message(const Names& n) {
  ui::MSG_BOX(10, 0, ui::settings().RED_COL,
              db::PADC(n.visible->name() + " and " + n.hidden->name() +
                           " both exist: both kept.  Hit a key",
                       73),
              0);
}

// Gives the archive its visible or hidden name; one rename, onto a name nobody holds.
void rename_to(const ArchiveFile& a, bool hidden) {
  os::rename_file(a.path, os::program_folder() / archive_name(a.number, hidden));
}

// The archives by number, newest first.
std::map<int, Names, std::greater<>> by_number(const std::vector<ArchiveFile>& all) {
  std::map<int, Names, std::greater<>> out;
  for (const ArchiveFile& a : all) (a.hidden ? out[a.number].hidden : out[a.number].visible) = &a;
  return out;
}

}  // namespace

void LIMITVIS(int n) {
  delete_temp_copy();
  const std::vector<ArchiveFile> all = all_archives();
  int rank = 0;
  for (const auto& [number, names] : by_number(all)) {
    const bool hide = ++rank > n;
    if (names.visible && names.hidden)
      both_names_message(names);
    else if (hide && names.visible)
      rename_to(*names.visible, true);
    else if (!hide && names.hidden)
      rename_to(*names.hidden, false);
  }
}

void UNHIDE(const std::vector<ArchiveFile>& hidden) {
  const std::vector<ArchiveFile> all = all_archives();
  const auto numbers = by_number(all);
  for (const ArchiveFile& h : hidden) {
    const auto it = numbers.find(h.number);
    if (it == numbers.end() || !it->second.hidden) continue;  // gone or shown meanwhile
    if (it->second.visible)
      both_names_message(it->second);
    else
      rename_to(*it->second.hidden, false);
  }
  ui::GOODTONE();
}

}  // namespace tbk::accounts
