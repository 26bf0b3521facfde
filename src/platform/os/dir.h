// Folder listings with DOS wildcards, and the test for DOS-style file names.
//
// Patterns are matched regardless of letter case. A pattern with a dot is split at its last
// dot and compared with the name and extension of each file separately, as DOS did: "*.MLT",
// "M????.DBF", "*." (files without an extension), "*.*" (every file). '?' matches one
// character, or none at the end of a name or extension; '*' matches any run. A pattern
// without a dot is matched against the whole name ("*" lists every file).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/clock.h"

namespace tbk::os {

namespace fs = std::filesystem;

struct DirEntry {
  std::string name;
  std::uint64_t size = 0;
  CivilDate date;  // last modified, local time
  int hour = 0, minute = 0, second = 0;
  // DOS attribute letters: "D" folder, "R" not writable, "H" hidden (a name starting with '.').
  // Plain files have none.
  std::string attributes;
  bool is_folder() const { return attributes.find('D') != std::string::npos; }
};

enum class ListWhat { Files, FilesAndFolders };

// The entries of folder whose names match pattern, sorted by name (so that a listing does not
// depend on the file system's order). Hidden entries are listed only when the pattern itself
// starts with '.'. A folder that does not exist or cannot be read lists nothing.
std::vector<DirEntry> list_folder(const fs::path& folder, std::string_view pattern,
                                  ListWhat what = ListWhat::Files);

// The same for a DOS file pattern such as "A:\M????.DBF" or "*.TXT" (the folder part as
// resolve_dos_path reads it). An unmapped drive, or one with no medium, lists nothing.
std::vector<DirEntry> list_dos(std::string_view dos_spec, ListWhat what = ListWhat::Files);

// What a folder entry is in itself, its link (if it is one) not followed.
enum class EntryKind { File, Folder, Link, Other };  // Other: a device, a fifo, a socket
struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::File;
  std::uint64_t size = 0;  // of a plain file; 0 for the others
};
// Every entry of folder, hidden ones too, as it is (links are listed as links), sorted by name.
// For folders from outside (the link medium), where a link must never be taken for a file. A
// folder that does not exist or cannot be read lists nothing.
std::vector<FolderEntry> list_entries(const fs::path& folder);
// What path is in itself, a link not followed; nullopt when there is nothing there.
std::optional<EntryKind> entry_kind(const fs::path& path);
// "a link", "a folder", "a device or fifo" (for messages).
std::string_view kind_text(EntryKind kind);

// True when path is an existing folder (following links).
bool folder_exists(const fs::path& path);

bool matches_wildcard(std::string_view name, std::string_view pattern);

// A DOS-style name: 1-8 characters, optionally a dot and 1-3 more, made only of letters,
// digits, the punctuation DOS allows in names ($ % ' - _ @ ~ ` ! ( ) { } ^ # &) and characters
// beyond ASCII in UTF-8 (each one character), as a Linux mount shows a DOS name's CP437 letters.
bool is_dos_name(std::string_view name);

}  // namespace tbk::os
