#include "store/upgrade.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "platform/db/table.h"

namespace tbk::store {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kCopies = {{
    {"C_LOG", "XC_LOG"},
    {"ITEMS", "XITEMS"},
    {"PARMS", "XARMS"},
    {"Q_LST", "XQ_LST"},
    {"ACC", "X_ACC"},
    {"PILOTS", "X_PIL"},
    {"L_FEE", "X_FEE"},
    {"ALLNAME", "XALLNAME"},
    {"GLIDERS", "XLIDERS"},
    {"DEBTS", "XDEBTS"},
    {"MERGE", "XMERGE"},
}};

std::string_view stem_of(std::string_view table) {
  const auto dot = table.find('.');
  return dot == std::string_view::npos ? table : table.substr(0, dot);
}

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
  const std::string stem = db::UPPER(stem_of(table));
  for (const auto& [t, copy] : kCopies)
    if (t == stem) return std::string(copy) + ".DBF";
  return {};
}

bool restore_from_copy(std::string_view table) {
  if (find_table(table)) return false;
  const std::string copy_name = upgrade_copy_name(table);
  if (copy_name.empty()) return false;
  const auto copy = os::find_nocase(".", copy_name);
  if (!copy) return false;
  db::Table::open(*copy, db::Table::Mode::ReadOnly)->close();  // refuse a copy cut short
  os::rename_file(*copy, table_file(table));
  return true;
}

bool upgrade_table(std::string_view table, const db::Layout& layout, Compare how) {
  const auto path = find_table(table);
  if (!path) return false;
  db::Layout old;
  {
    auto t = db::Table::open(*path, db::Table::Mode::ReadOnly);
    old = t->layout();
  }
  const bool differs =
      how == Compare::Layout ? STRU_DIFF(old, layout) : old.size() != layout.size();
  if (!differs) return false;

  const std::string copy_name = upgrade_copy_name(table);
  if (copy_name.empty())
    throw std::logic_error("no temporary copy for upgrading " + table_file(table));
  const os::fs::path copy = existing_or(copy_name);
  const os::fs::path fresh = std::string(stem_of(copy_name)) + ".NEW";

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
