/*
 * Lists a folder once, when it is constructed, and answers later lookups from that list. The
 * pointers handed out point into the list, so they must not outlive the LinkFolder. The kind of an
 * entry is checked at lookup and again before reading, and the open itself refuses what is no
 * longer a plain file.
 */
#include "link/link_folder.h"

#include "platform/db/xbase.h"

namespace tbk::link {

MediumFault::MediumFault(std::string file, std::string detail)
    : std::runtime_error(file + ": " + detail),
      file_(std::move(file)),
      detail_(std::move(detail)) {}

LinkFolder::LinkFolder(fs::path folder)
    : folder_(std::move(folder)), entries_(os::list_entries(folder_)) {}

std::vector<const os::FolderEntry*> LinkFolder::spelled(std::string_view name) const {
  std::vector<const os::FolderEntry*> out;
  for (const os::FolderEntry& e : entries_)
    if (e.name.size() == name.size() && db::UPPER(e.name) == db::UPPER(name)) out.push_back(&e);
  return out;
}

void LinkFolder::need_file(const os::FolderEntry& e) const {
  if (e.kind != os::EntryKind::File)
    throw MediumFault(e.name, std::string(os::kind_text(e.kind)) + ", not a file");
}

const os::FolderEntry* LinkFolder::find(std::string_view name) const {
  const std::vector<const os::FolderEntry*> all = spelled(name);
  if (all.empty()) return nullptr;
  // Tested before the kind, so two spellings are reported even when one of them is a folder.
  if (all.size() > 1)
    throw MediumFault(all[0]->name,
                      "two files of one name, " + all[0]->name + " and " + all[1]->name);
  need_file(*all[0]);
  return all[0];
}

std::vector<const os::FolderEntry*> LinkFolder::matching(std::string_view pattern) const {
  std::vector<const os::FolderEntry*> out;
  // Each match goes back through find, so a second spelling or a wrong kind throws here too.
  for (const os::FolderEntry& e : entries_)
    if (os::is_dos_name(e.name) && os::matches_wildcard(e.name, pattern))
      out.push_back(find(e.name));
  return out;
}

std::string LinkFolder::read(const os::FolderEntry& e, std::uint64_t bound) const {
  need_file(e);
  std::string bytes;
  try {
    // Asks for one byte past the bound to tell a full file from a longer one: with a bound of
    // 65536, 65536 bytes pass and 65537 throw.
    bytes = os::read_plain_file(path_of(e), bound == os::kWholeFile ? bound : bound + 1);
  } catch (const os::NotPlainFile&) {
    throw MediumFault(e.name, "not a file");
  }
  if (bound != os::kWholeFile && bytes.size() > bound)
    throw MediumFault(e.name, "longer than " + std::to_string(bound / 1024) + " KiB");
  return bytes;
}

std::string LinkFolder::read_start(const os::FolderEntry& e, std::uint64_t n) const {
  need_file(e);
  try {
    // A file longer than n is cut here without a fault.
    return os::read_plain_file(path_of(e), n);
  } catch (const os::NotPlainFile&) {
    throw MediumFault(e.name, "not a file");
  }
}

}  // namespace tbk::link
