#include "store/upgrade.h"

#include "platform/db/table.h"
#include "platform/os/error_handler.h"

namespace tbk::store {

namespace {

// An existing file's own spelling, else the upper-case name.
os::fs::path existing_or(const std::string& name) {
  if (auto p = os::find_nocase(".", name)) return *p;
  return name;
}

}  // namespace

std::string table_file(std::string_view table) {
  std::string name(table);
  if (name.find('.') == std::string::npos) name += ".DBF";
  return name;
}

std::optional<os::fs::path> find_table(std::string_view table) {
  return os::find_nocase(".", table_file(table));
}

std::string upgrade_copy_name(std::string_view table) {
  const TableEntry* e = find_entry(table);
  if (!e || !*e->check.upgrade_copy) return {};
  return std::string(e->check.upgrade_copy) + ".DBF";
}

bool restore_from_copy(const TableEntry& table) {
  if (find_table(table.name)) return false;
  const std::string copy_name = upgrade_copy_name(table.name);
  if (copy_name.empty()) return false;
  const auto copy = os::find_nocase(".", copy_name);
  if (!copy) return false;
  db::Table::open(*copy, db::Table::Mode::ReadOnly)->close();  // refuse a copy cut short
  os::rename_file(*copy, table.file());
  return true;
}

bool upgrade_table(const TableEntry& table) {
  const auto path = find_table(table.name);
  if (!path) return false;
  db::Layout old;
  {
    auto t = db::Table::open(*path, db::Table::Mode::ReadOnly);
    old = t->layout();
  }
  const db::Layout& layout = table.layout();
  const bool differs = table.check.how == Check::UpgradeByCount ? old.size() != layout.size()
                                                                : STRU_DIFF(old, layout);
  if (!differs) return false;

  os::ErrorScope scope("upgrading " + table.file());
  const std::string copy_name = upgrade_copy_name(table.name);
  if (copy_name.empty()) throw os::InternalError("no temporary copy for upgrading " + table.file());
  const os::fs::path copy = existing_or(copy_name);
  const os::fs::path fresh = std::string(table.check.upgrade_copy) + ".NEW";

  os::copy_file(*path, copy);
  try {
    auto t = db::Table::create(fresh, layout);
    db::append_from(*t, copy);
    t->close();
    // On the medium before it takes the old file's place, so a power cut cannot leave a
    // renamed table whose records never reached the disk.
    os::File::open(fresh, os::File::Mode::ReadWrite).sync();
    os::rename_file(fresh, *path);
  } catch (...) {
    try {
      os::erase_file(fresh);
    } catch (const os::OsError&) {
    }
    throw;
  }
  try {
    os::erase_file(copy);
  } catch (const os::OsError&) {
    // The table is whole; a copy left behind is only overwritten by the next upgrade.
  }
  return true;
}

}  // namespace tbk::store
