#include "platform/os/drives.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/os/file.h"

namespace tbk::os {

namespace {

struct DriveState {
  DriveMap roots;
  std::array<fs::path, kDriveCount> folders;  // current folder of each mapped drive
  fs::path program;
  std::optional<char> program_drive;
  std::optional<char> current;
  fs::path unlettered_folder;  // current folder while no lettered drive is current
};

DriveState& state() {
  static DriveState s;
  return s;
}

std::size_t index(char letter) { return static_cast<std::size_t>(letter - kFirstDrive); }

// Absolute, symlinks resolved where they exist, no trailing separator.
fs::path norm(const fs::path& p) {
  std::error_code ec;
  fs::path out = fs::weakly_canonical(fs::absolute(p, ec), ec);
  if (ec) out = fs::absolute(p).lexically_normal();
  if (out.has_relative_path() && out.filename().empty()) out = out.parent_path();
  return out;
}

bool contains(const fs::path& root, const fs::path& p) {
  auto r = root.begin();
  auto q = p.begin();
  for (; r != root.end(); ++r, ++q) {
    if (q == p.end() || *r != *q) return false;
  }
  return true;
}

bool same_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// The entry of folder spelt like name apart from letter case; name itself when there is none.
fs::path child_nocase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(folder / name, ec))) return folder / name;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (same_nocase(e.path().filename().string(), name)) return e.path();
  }
  return folder / name;
}

struct DriveView {
  fs::path root;
  fs::path folder;
};

// Root and current folder of a lettered drive, or of the unlettered one when letter is empty.
std::optional<DriveView> view(std::optional<char> letter) {
  auto& s = state();
  if (!letter) return DriveView{s.program, s.unlettered_folder};
  if (!s.roots[index(*letter)]) return std::nullopt;
  return DriveView{*s.roots[index(*letter)], s.folders[index(*letter)]};
}

struct Resolved {
  std::optional<char> letter;
  fs::path path;
};

std::optional<Resolved> resolve(std::string_view dos) {
  std::optional<char> letter = state().current;
  if (dos.size() >= 2 && dos[1] == ':') {
    letter = drive_letter(dos[0]);
    if (!letter) return std::nullopt;
    dos.remove_prefix(2);
  }
  auto v = view(letter);
  if (!v) return std::nullopt;

  std::vector<std::string> parts;
  bool absolute = !dos.empty() && (dos[0] == '\\' || dos[0] == '/');
  if (!absolute) {
    for (const auto& p : v->folder.lexically_relative(v->root))
      if (p != ".") parts.push_back(p.string());
  }
  std::string word;
  auto flush = [&]() -> bool {
    if (word.empty() || word == ".") {
    } else if (word == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else {
      if (!is_plain_name(word)) return false;
      parts.push_back(word);
    }
    word.clear();
    return true;
  };
  for (char c : dos) {
    if (c == '\\' || c == '/') {
      if (!flush()) return std::nullopt;
    } else {
      word += c;
    }
  }
  if (!flush()) return std::nullopt;

  fs::path out = v->root;
  for (const auto& p : parts) out = child_nocase(out, p);
  return Resolved{letter, out};
}

std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool move_working_folder(const fs::path& folder) { return ::chdir(folder.c_str()) == 0; }

}  // namespace

std::optional<char> drive_letter(char c) {
  char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (u < kFirstDrive || u > kLastDrive) return std::nullopt;
  return u;
}

DriveMap parse_drive_file(std::string_view text, const fs::path& home) {
  DriveMap map;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string line(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    // '#' starts a comment at the start of a line or after a blank, so a path may hold one.
    if (trim(line).rfind('#', 0) == 0) continue;
    for (const char* mark : {" #", "\t#"})
      if (auto hash = line.find(mark); hash != std::string::npos) line.resize(hash);
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = trim(line.substr(0, eq));
    std::string target = trim(line.substr(eq + 1));
    if (key.size() != 1) continue;
    auto letter = drive_letter(key[0]);
    if (!letter) continue;
    if (target.rfind("~/", 0) == 0) {
      map[index(*letter)] = home / target.substr(2);
    } else if (!target.empty() && target[0] == '/') {
      map[index(*letter)] = fs::path(target);
    }
  }
  return map;
}

DriveMap read_drive_map() {
  const char* home_env = std::getenv("HOME");
  fs::path home = home_env && *home_env ? fs::path(home_env) : fs::path("/");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  fs::path config = xdg && *xdg ? fs::path(xdg) : home / ".config";
  DriveMap map;
  fs::path file = config / "tollbook" / "drives";
  if (file_exists(file)) {
    try {
      map = parse_drive_file(read_file(file), home);
    } catch (const OsError&) {
      // An unreadable drives file is the same as none: the settings below still apply.
    }
  }
  if (!map[index('C')]) map[index('C')] = home;
  for (char l = kFirstDrive; l <= kLastDrive; ++l) {
    std::string name = std::string("TBK_DRIVE_") + l;
    const char* v = std::getenv(name.c_str());
    if (v == nullptr) continue;
    if (*v == '\0')
      map[index(l)].reset();
    else
      map[index(l)] = fs::path(v);
  }
  return map;
}

void init_drives(const DriveMap& map, const fs::path& program_folder) {
  DriveState s;
  s.program = norm(program_folder);
  std::size_t best = 0;
  for (char l = kFirstDrive; l <= kLastDrive; ++l) {
    if (!map[index(l)]) continue;
    fs::path root = norm(*map[index(l)]);
    s.roots[index(l)] = root;
    s.folders[index(l)] = root;
    std::size_t depth = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
    if (contains(root, s.program) && (!s.program_drive || depth > best)) {
      s.program_drive = l;
      best = depth;
    }
  }
  if (s.program_drive) s.folders[index(*s.program_drive)] = s.program;
  s.current = s.program_drive;
  s.unlettered_folder = s.program;
  state() = std::move(s);
}

void init_drives() { init_drives(read_drive_map(), fs::current_path()); }

const fs::path& program_folder() { return state().program; }

std::optional<char> program_drive() { return state().program_drive; }

fs::path program_root() {
  auto& s = state();
  return s.program_drive ? *s.roots[index(*s.program_drive)] : s.program;
}

std::optional<fs::path> drive_root(char letter) {
  auto l = drive_letter(letter);
  if (!l) return std::nullopt;
  return state().roots[index(*l)];
}

bool is_root_folder(const fs::path& folder) {
  fs::path p = norm(folder);
  if (p == p.root_path()) return true;
  for (const auto& r : state().roots)
    if (r && *r == p) return true;
  return false;
}

bool program_folder_is_root() { return is_root_folder(state().program); }

std::optional<char> current_drive() { return state().current; }

std::optional<fs::path> drive_folder(char letter) {
  auto l = drive_letter(letter);
  if (!l || !state().roots[index(*l)]) return std::nullopt;
  return state().folders[index(*l)];
}

fs::path current_folder() { return view(state().current)->folder; }

bool change_drive(char letter) {
  auto l = drive_letter(letter);
  if (!l) return false;
  auto v = view(l);
  std::error_code ec;
  if (!v || !fs::is_directory(v->root, ec)) return false;
  // A current folder removed meanwhile (another medium) falls back to the root, as DOS did.
  fs::path target = fs::is_directory(v->folder, ec) ? v->folder : v->root;
  if (!move_working_folder(target)) return false;
  state().folders[index(*l)] = target;
  state().current = l;
  return true;
}

void return_to_program_folder() {
  auto& s = state();
  s.current = s.program_drive;
  if (s.program_drive)
    s.folders[index(*s.program_drive)] = s.program;
  else
    s.unlettered_folder = s.program;
  move_working_folder(s.program);
}

bool change_folder(std::string_view dos_path) {
  auto r = resolve(dos_path);
  std::error_code ec;
  if (!r || !fs::is_directory(r->path, ec)) return false;
  fs::path target = norm(r->path);
  auto& s = state();
  if (r->letter == s.current && !move_working_folder(target)) return false;
  if (r->letter)
    s.folders[index(*r->letter)] = target;
  else
    s.unlettered_folder = target;
  return true;
}

bool make_folder(std::string_view dos_path) {
  auto r = resolve(dos_path);
  if (!r) return false;
  std::error_code ec;
  return fs::create_directory(r->path, ec) && !ec;
}

std::optional<fs::path> resolve_dos_path(std::string_view dos_path) {
  auto r = resolve(dos_path);
  if (!r) return std::nullopt;
  return r->path;
}

std::optional<std::string> dos_path_of(const fs::path& path) {
  fs::path p = norm(path);
  auto& s = state();
  std::optional<char> best;
  std::size_t depth = 0;
  for (char l = kFirstDrive; l <= kLastDrive; ++l) {
    const auto& r = s.roots[index(l)];
    if (!r || !contains(*r, p)) continue;
    std::size_t d = static_cast<std::size_t>(std::distance(r->begin(), r->end()));
    if (!best || d > depth) {
      best = l;
      depth = d;
    }
  }
  if (!best) return std::nullopt;
  std::string out = std::string(1, *best) + ":\\";
  bool first = true;
  for (const auto& part : p.lexically_relative(*s.roots[index(*best)])) {
    if (part == ".") continue;
    if (!first) out += '\\';
    out += part.string();
    first = false;
  }
  return out;
}

}  // namespace tbk::os
