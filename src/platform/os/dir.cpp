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
  if (stem.empty() || stem.size() > 8 || (has_dot && (ext.empty() || ext.size() > 3))) return false;
  return std::all_of(stem.begin(), stem.end(), dos_char) &&
         std::all_of(ext.begin(), ext.end(), dos_char);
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
