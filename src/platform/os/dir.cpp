#include "platform/os/dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "platform/os/drives.h"

namespace tbk::os {

namespace {

char up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool match_part(std::string_view s, std::string_view p) {
  while (!p.empty()) {
    char c = p.front();
    if (c == '*') {
      p.remove_prefix(1);
      if (p.empty()) return true;
      for (std::size_t i = 0; i <= s.size(); ++i)
        if (match_part(s.substr(i), p)) return true;
      return false;
    }
    if (s.empty()) {
      // '?' may match nothing once the name has run out.
      if (c != '?') return false;
      p.remove_prefix(1);
      continue;
    }
    if (c != '?' && up(c) != up(s.front())) return false;
    s.remove_prefix(1);
    p.remove_prefix(1);
  }
  return s.empty();
}

void split(std::string_view s, std::string_view& stem, std::string_view& ext) {
  auto dot = s.rfind('.');
  if (dot == std::string_view::npos) {
    stem = s;
    ext = {};
  } else {
    stem = s.substr(0, dot);
    ext = s.substr(dot + 1);
  }
}

bool dos_char(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  return std::string_view("$%'-_@~`!(){}^#&").find(c) != std::string_view::npos;
}

// The length of a UTF-8 sequence of two to four bytes at the start of s, 0 when there is none.
std::size_t utf8_length(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  const std::size_t n = b >= 0xC2 && b <= 0xDF   ? 2
                        : b >= 0xE0 && b <= 0xEF ? 3
                        : b >= 0xF0 && b <= 0xF4 ? 4
                                                 : 0;
  if (n == 0 || s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
  return n;
}

// The characters of part when every one may stand in a DOS name, else -1. A byte above 0x7F
// of a DOS name (a CP437 letter) shows on a Linux mount of the medium as one UTF-8 character.
int dos_chars(std::string_view part) {
  int count = 0;
  while (!part.empty()) {
    std::size_t n = static_cast<unsigned char>(part[0]) < 0x80 ? 1 : utf8_length(part);
    if (n == 0 || (n == 1 && !dos_char(part[0]))) return -1;
    part.remove_prefix(n);
    ++count;
  }
  return count;
}

}  // namespace

bool matches_wildcard(std::string_view name, std::string_view pattern) {
  if (pattern.find('.') == std::string_view::npos) return match_part(name, pattern);
  std::string_view pstem, pext, nstem, next;
  split(pattern, pstem, pext);
  split(name, nstem, next);
  return match_part(nstem, pstem) && match_part(next, pext);
}

bool folder_exists(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_dos_name(std::string_view name) {
  std::string_view stem, ext;
  split(name, stem, ext);
  bool has_dot = name.find('.') != std::string_view::npos;
  const int stem_chars = dos_chars(stem), ext_chars = dos_chars(ext);
  if (stem_chars < 1 || stem_chars > 8) return false;
  return has_dot ? ext_chars >= 1 && ext_chars <= 3 : ext_chars == 0;
}

std::vector<DirEntry> list_folder(const fs::path& folder, std::string_view pattern, ListWhat what) {
  std::vector<DirEntry> out;
  bool want_hidden = !pattern.empty() && pattern.front() == '.';
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    bool hidden = !name.empty() && name.front() == '.';
    if (hidden && !want_hidden) continue;
    if (!matches_wildcard(name, pattern)) continue;
    struct stat st {};
    if (::stat(e.path().c_str(), &st) != 0) continue;  // a dangling link lists as nothing
    bool is_dir = S_ISDIR(st.st_mode);
    if (!S_ISREG(st.st_mode) && !is_dir) continue;
    if (is_dir && what == ListWhat::Files) continue;
    DirEntry d;
    d.name = name;
    d.size = is_dir ? 0 : static_cast<std::uint64_t>(st.st_size);
    std::tm tm{};
    time_t t = st.st_mtime;
    ::localtime_r(&t, &tm);
    d.date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    if (::access(e.path().c_str(), W_OK) != 0) d.attributes += 'R';
    if (hidden) d.attributes += 'H';
    if (is_dir) d.attributes += 'D';
    out.push_back(std::move(d));
  }
  std::sort(out.begin(), out.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return out;
}

namespace {

EntryKind kind_of(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return EntryKind::File;
  if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
  if (S_ISLNK(st.st_mode)) return EntryKind::Link;
  return EntryKind::Other;
}

}  // namespace

std::optional<EntryKind> entry_kind(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return kind_of(st);
}

std::vector<FolderEntry> list_entries(const fs::path& folder) {
  std::vector<FolderEntry> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) != 0) continue;  // gone since the folder was read
    FolderEntry f;
    f.name = e.path().filename().string();
    f.kind = kind_of(st);
    if (f.kind == EntryKind::File) f.size = static_cast<std::uint64_t>(st.st_size);
    out.push_back(std::move(f));
  }
  std::sort(out.begin(), out.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return out;
}

std::string_view kind_text(EntryKind kind) {
  switch (kind) {
    case EntryKind::File:
      return "a file";
    case EntryKind::Folder:
      return "a folder";
    case EntryKind::Link:
      return "a link";
    case EntryKind::Other:
      return "a device or fifo";
  }
  return "something else";
}

std::vector<DirEntry> list_dos(std::string_view dos_spec, ListWhat what) {
  std::string_view folder_part;
  std::string_view pattern = dos_spec;
  auto cut = dos_spec.find_last_of("\\/:");
  if (cut != std::string_view::npos) {
    folder_part = dos_spec.substr(0, cut + 1);
    pattern = dos_spec.substr(cut + 1);
  }
  // "A:" alone names the drive's current folder; "" the current drive's.
  std::string spec(folder_part);
  if (spec.empty() || spec.back() == ':') spec += '.';
  auto folder = resolve_dos_path(spec);
  if (!folder) return {};
  return list_folder(*folder, pattern.empty() ? std::string_view("*.*") : pattern, what);
}

}  // namespace tbk::os
