// The link folder as the import finds it: every entry listed once as it is on the medium
// (links, folders and devices too), looked up by its DOS name in any letter case, and read only
// as plain files, opened without following a link, with a bound on what is read.
//
// The medium is outside input. A link, a folder, a device or a fifo where a link file should
// be, a file longer than its bound, or two names that differ only in letter case make the
// medium damaged (MediumFault): nothing is taken from it, and nothing is written through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/dir.h"
#include "platform/os/file.h"

namespace tbk::link {

namespace fs = std::filesystem;

// What is read of the small files (handshake, identification, version, date and change-list
// files): their first bytes only, as only those are ever read.
inline constexpr std::uint64_t kSmallFileStart = 512;
// The longest memo taken.
inline constexpr std::uint64_t kMemoBound = 64 * 1024;

// A damaged medium: the file it concerns and what is wrong with it.
class MediumFault : public std::runtime_error {
 public:
  MediumFault(std::string file, std::string detail);
  const std::string& file() const { return file_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string file_, detail_;
};

class LinkFolder {
 public:
  // Lists folder (nothing when it cannot be read).
  explicit LinkFolder(fs::path folder);
  const fs::path& path() const { return folder_; }
  fs::path path_of(const os::FolderEntry& e) const { return folder_ / e.name; }

  // The entry called name in any letter case, or nullptr. MediumFault when two entries have
  // that name, or when it is not a plain file (a link is not one).
  const os::FolderEntry* find(std::string_view name) const;
  // The entries whose names are DOS names matching the DOS pattern, each a plain file (else
  // MediumFault), in name order. Names that are not DOS names are left alone.
  std::vector<const os::FolderEntry*> matching(std::string_view pattern) const;

  // The whole file; MediumFault when it has grown into something else since the listing or
  // holds more than bound bytes.
  std::string read(const os::FolderEntry& e, std::uint64_t bound = os::kWholeFile) const;
  // Its first n bytes at most.
  std::string read_start(const os::FolderEntry& e, std::uint64_t n = kSmallFileStart) const;

 private:
  // The entries with this name in any letter case.
  std::vector<const os::FolderEntry*> spelled(std::string_view name) const;
  void need_file(const os::FolderEntry& e) const;

  fs::path folder_;
  std::vector<os::FolderEntry> entries_;
};

}  // namespace tbk::link
