/*
 * Translates key codes to names and back, and computes the codes of Alt combinations. Both
 * directions search one list from its start, so where several names share a code, the order of the
 * list decides which one name() gives, while from_name() accepts them all.
 */
#include "platform/term/keys.h"

#include <fmt/format.h>

#include <cctype>
#include <vector>

namespace tbk::term::key {

namespace {

struct Named {
  std::string name;
  int code;
};

// Built once, on first use. Preferred names must stay ahead of their synonyms and of the
// Ctrl+letter entries added below: code 19 is LEFT before it is C-S, and 27 is ESC before ESCAPE
// or C-C.
const std::vector<Named>& table() {
  static const std::vector<Named> t = [] {
    std::vector<Named> v = {
        {"ENTER", Enter},
        {"ESC", Esc},
        {"TAB", Tab},
        {"S-TAB", ShiftTab},
        {"BS", Backspace},
        {"DEL", Del},
        {"INS", Ins},
        {"SPACE", Space},
        {"UP", Up},
        {"DOWN", Down},
        {"LEFT", Left},
        {"RIGHT", Right},
        {"HOME", Home},
        {"END", End},
        {"PGUP", PgUp},
        {"PGDN", PgDn},
        {"C-PGUP", CtrlPgUp},
        {"C-PGDN", CtrlPgDn},
        {"C-HOME", CtrlHome},
        {"C-END", CtrlEnd},
        {"C-LEFT", CtrlLeft},
        {"C-RIGHT", CtrlRight},
        {"C-UP", CtrlUp},
        {"C-DOWN", CtrlDown},
        {"C-ENTER", CtrlEnter},
        {"C-BS", CtrlBackspace},
        {"LBRACE", '{'},
        {"RBRACE", '}'},
        {"ESCAPE", Esc},
        {"BACKSPACE", Backspace},
        {"PGDOWN", PgDn},
        {"RETURN", Enter},
    };
    for (int n = 1; n <= 12; ++n) {
      v.push_back({fmt::format("F{}", n), f(n)});
      v.push_back({fmt::format("S-F{}", n), shift_f(n)});
      v.push_back({fmt::format("C-F{}", n), ctrl_f(n)});
      v.push_back({fmt::format("A-F{}", n), alt_f(n)});
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
      // Ctrl+C comes from the terminal as Esc; the script says what the terminal sends.
      v.push_back({fmt::format("C-{}", c), c == 'C' ? Esc : ctrl(c)});
      v.push_back({fmt::format("A-{}", c), alt(c)});
    }
    for (char c = '0'; c <= '9'; ++c) v.push_back({fmt::format("A-{}", c), alt(c)});
    return v;
  }();
  return t;
}

}  // namespace

// The position in a keyboard row plus the row's first scan code gives the code: 'C' is at index 2
// of the third row, so 256 + 44 + 2 = 302, which is AltC. Digits run from 376 for '1' to 384 for
// '9', with '0' after them.
int alt(char c) {
  static constexpr std::string_view kRow1 = "QWERTYUIOP";  // scan 16..25
  static constexpr std::string_view kRow2 = "ASDFGHJKL";   // 30..38
  static constexpr std::string_view kRow3 = "ZXCVBNM";     // 44..50
  char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (auto p = kRow1.find(u); p != std::string_view::npos) return 256 + 16 + static_cast<int>(p);
  if (auto p = kRow2.find(u); p != std::string_view::npos) return 256 + 30 + static_cast<int>(p);
  if (auto p = kRow3.find(u); p != std::string_view::npos) return 256 + 44 + static_cast<int>(p);
  if (u >= '1' && u <= '9') return 376 + (u - '1');
  if (u == '0') return 385;
  return 0;
}

std::string name(int code) {
  // Tested before the table, so "{" is shown quoted and not as LBRACE; the blank (32) is left out
  // and comes back as SPACE.
  if (code > 32 && code < 127) return fmt::format("'{}'", static_cast<char>(code));
  for (const auto& n : table())
    if (n.code == code) return n.name;
  return fmt::format("#{}", code);
}

// Matches whole names only; the quoted and "#n" forms that name() can return are not read back
// here.
std::optional<int> from_name(std::string_view name) {
  std::string u;
  for (char c : name) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& n : table())
    if (n.name == u) return n.code;
  return std::nullopt;
}

}  // namespace tbk::term::key
