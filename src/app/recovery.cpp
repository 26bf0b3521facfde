#include "app/recovery.h"

#include <filesystem>
#include <optional>

#include "accounts/archive_files.h"
#include "platform/db/table.h"
#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "platform/term/console.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::app {

namespace fs = std::filesystem;

namespace {

// The file of the program folder under its DOS name, in whatever letter case it was written.
std::optional<fs::path> find_local(std::string_view name) {
  return os::find_nocase(os::program_folder(), name);
}

fs::path local_path(std::string_view name) {
  if (auto p = find_local(name)) return *p;
  return os::program_folder() / std::string(name);
}

bool readable_table(const fs::path& path) {
  try {
    auto t = db::Table::open(path, db::Table::Mode::ReadOnly);
    t->close();
    return true;
  } catch (const db::DbError&) {
    return false;
  } catch (const os::OsError&) {
    return false;
  }
}

// Puts the copy over ACC.DBF through a file beside it, so the ledger is never half written.
void restore_ledger(const fs::path& copy) {
  fs::path acc = local_path("ACC.DBF");
  fs::path temp = os::program_folder() / "ACCREST.TMP";
  os::copy_file(copy, temp);
  os::rename_file(temp, acc);
}

// The restore messages sit across the middle of the cleared screen and wait for a key.
void recovery_message(std::string_view text) {
  ui::MSG_BOX(12, 0, ui::settings().RED_COL, db::PADC(text, 73), 0);
}

}  // namespace

Recovery recover_link() {
  auto flag = find_local("LLINK.FLG");
  if (!flag) return Recovery::None;
  term::clear_screen();
  Recovery result = Recovery::FlagOnly;
  if (auto secure = find_local("SECURE.DBF")) {
    if (readable_table(*secure)) {
      recovery_message("Last Data Link failed. About to restore last Account file. Hit a key");
      restore_ledger(*secure);
      os::erase_file(*secure);
      result = Recovery::Restored;
    } else {
      recovery_message("Last Data Link failed. Saved Account copy is damaged. Hit a key");
      result = Recovery::Unusable;
    }
  }
  os::erase_file(*flag);
  return result;
}

Recovery recover_archive() {
  auto flag = find_local("ARCFLAG.DAT");
  if (!flag) return Recovery::None;
  term::clear_screen();
  Recovery result = Recovery::FlagOnly;
  if (auto temp = find_local("ARCTEMP.DBF")) {
    if (readable_table(*temp)) {
      recovery_message("Last Archive failed. About to restore.    Hit a key");
      restore_ledger(*temp);
      os::erase_file(*temp);
      std::string name = os::read_text_file(*flag).substr(0, 12);
      // ARCFLAG.DAT is read from disk: only an archive's name is ever erased.
      if (accounts::is_archive_name(name))
        if (auto half_made = find_local(name)) os::erase_file(*half_made);
      result = Recovery::Restored;
    } else {
      recovery_message("Last Archive failed. Saved Account copy is damaged. Hit a key");
      result = Recovery::Unusable;
    }
  }
  os::erase_file(*flag);
  return result;
}

}  // namespace tbk::app
