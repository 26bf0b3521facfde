/*
 * Finds, names and orders the archive tables in the program folder, and keeps the small file with
 * the last archive date. The three listing functions share listed(), which checks names, splits
 * visible from hidden and sorts newest first; callers rely on that order, taking the front as the
 * highest number.
 */
#include "accounts/archive_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"

namespace tbk::accounts {

namespace fs = std::filesystem;

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::vector<ArchiveFile> listed(bool visible, bool hidden) {
  std::vector<ArchiveFile> out;
  for (const os::DirEntry& e : os::list_folder(os::program_folder(), "_???????.DBF")) {
    // The folder mask lets through names with other characters in the seven places, so the full
    // check decides.
    if (!is_archive_name(e.name)) continue;
    const bool h = upper(e.name[1]) == 'H';
    if (h ? !hidden : !visible) continue;
    out.push_back({ARCSORT(e.name), h, os::program_folder() / e.name});
  }
  std::sort(out.begin(), out.end(), [](const ArchiveFile& a, const ArchiveFile& b) {
    return a.number != b.number ? a.number > b.number : !a.hidden && b.hidden;
  });
  return out;
}

}  // namespace

bool is_archive_name(std::string_view name) {
  // The length is tested first, so the fixed positions read below exist.
  if (name.size() != 12 || name[0] != '_') return false;
  const char kind = upper(name[1]);
  if (kind != 'A' && kind != 'H') return false;
  for (std::size_t i = 2; i < 8; ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return upper(name[8]) == '.' && upper(name[9]) == 'D' && upper(name[10]) == 'B' &&
         upper(name[11]) == 'F';
}

int ARCSORT(std::string_view name) {
  if (name.size() < 8) return 0;
  int n = 0;
  for (std::size_t i = 2; i < 8; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

std::string archive_name(int number, bool hidden) {
  // Six digits are only the least width: 12 gives 000012, but 1000000 would give seven digits and
  // a name is_archive_name refuses.
  return fmt::format("_{}{:06d}.DBF", hidden ? 'H' : 'A', number);
}

std::vector<ArchiveFile> visible_archives() { return listed(true, false); }
std::vector<ArchiveFile> hidden_archives() { return listed(false, true); }
std::vector<ArchiveFile> all_archives() { return listed(true, true); }

fs::path temp_copy_path() {
  if (auto p = os::find_nocase(os::program_folder(), kTempCopy)) return *p;
  return os::program_folder() / std::string(kTempCopy);
}

void delete_temp_copy() {
  if (auto p = os::find_nocase(os::program_folder(), kTempCopy)) os::erase_file(*p);
}

std::string NEXT_FILE() {
  // With the copy still there the highest number would be 999999 and the next name one digit too
  // long. Hidden archives count as well: with visible 11 and hidden 12 the next is 13.
  delete_temp_copy();
  const std::vector<ArchiveFile> all = all_archives();
  return archive_name(all.empty() ? 1 : all.front().number + 1, false);
}

std::optional<std::string> last_archive_text() {
  const auto p = os::find_nocase(os::program_folder(), kArchiveDateFile);
  if (!p) return std::nullopt;
  try {
    return os::read_text_file(*p).substr(0, 8);
  } catch (const os::OsError&) {
    return std::nullopt;
  }
}

std::optional<db::Date> last_archive_date() {
  const std::optional<std::string> text = last_archive_text();
  if (!text) return std::nullopt;
  return db::CTOD(*text);
}

void write_archive_date(db::Date date) {
  // An existing file is rewritten under its spelling on disk, so a second one differing only in
  // letter case is not made.
  const auto p = os::find_nocase(os::program_folder(), kArchiveDateFile);
  os::write_text_file(p ? *p : os::program_folder() / std::string(kArchiveDateFile),
                      db::DTOC(date) + "  \r\n");
}

}  // namespace tbk::accounts
