/*
 * Turns dates into monthly log file names and back, with is_monthly_name as the gate for both the
 * folder listing and FUNC1.
 */
#include "store/monthly_files.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/os/drives.h"

namespace tbk::store {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int two_digits(std::string_view name, std::size_t at) {
  return (name[at] - '0') * 10 + (name[at + 1] - '0');
}

}  // namespace

// The first letter and the ending are not tested here; in GET_MFILES the listing mask settles
// those.
bool is_monthly_name(std::string_view name) {
  const std::string t = db::TRIM(name);
  return t.size() == 9 && std::all_of(t.begin() + 1, t.begin() + 5, is_digit);
}

std::vector<os::DirEntry> GET_MFILES(std::optional<char> drive) {
  std::vector<os::DirEntry> all;
  if (drive) {
    const auto root = os::drive_root(*drive);
    if (!root) return {};
    all = os::list_folder(*root, "M????.DBF");
  } else {
    all = os::list_folder(".", "M????.DBF");
  }
  // The mask's question marks also match letters, so a name like MAINX.DBF has to be dropped here.
  std::erase_if(all, [](const os::DirEntry& e) { return !is_monthly_name(e.name); });
  return all;
}

db::Date FUNC1(std::string_view name) {
  if (!is_monthly_name(name)) return {};
  return db::Date::from_ymd(db::window_year(two_digits(name, 3)), two_digits(name, 1), 1);
}

std::string FUNC2(std::string_view name) {
  // Only the length is checked: "M0823.DBF" gives "01/08/23", but letters would be copied through.
  if (name.size() < 5) return {};
  return "01/" + std::string(name.substr(1, 2)) + "/" + std::string(name.substr(3, 2));
}

std::string monthly_file_name(db::Date date) {
  if (date.empty()) return {};
  return fmt::format("M{:02d}{:02d}.DBF", date.month(), date.year() % 100);
}

}  // namespace tbk::store
