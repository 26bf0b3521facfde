#include "maint/del_zeros.h"

#include <algorithm>

#include "platform/os/clock.h"
#include "platform/os/dir.h"
#include "platform/os/file.h"

namespace tbk::maint {

namespace {

void erase_quietly(const std::string& name) {
  try {
    os::erase_file(name);
  } catch (const os::OsError&) {
    // A file that cannot go now is tried again at the next start.
  }
}

}  // namespace

bool is_own_file_name(std::string_view name) {
  return os::is_dos_name(name) &&
         std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool is_own_temporary(std::string_view name) {
  constexpr std::string_view kTemp = ".$$$";
  if (name.size() <= kTemp.size() || !name.ends_with(kTemp)) return false;
  return is_own_file_name(name) || is_own_file_name(name.substr(0, name.size() - kTemp.size()));
}

void DEL_ZEROS() {
  for (const os::DirEntry& e : os::list_folder(".", "*.*"))
    if (e.size == 0 && is_own_file_name(e.name)) erase_quietly(e.name);

  const std::int64_t cutoff = os::days_from_civil(os::today()) - 1;
  for (const os::DirEntry& e : os::list_folder(".", "*."))
    if (is_own_file_name(e.name) && os::days_from_civil(e.date) < cutoff) erase_quietly(e.name);

  // Only ever written beside a file and renamed over it: one still here was cut short.
  for (const os::DirEntry& e : os::list_folder(".", "*.$$$"))
    if (is_own_temporary(e.name)) erase_quietly(e.name);
}

}  // namespace tbk::maint
