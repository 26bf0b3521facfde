// Key scripts: keystrokes written as text, for tests and for TBK_KEYS.
//
// Syntax (UTF-8):
//   plain characters        each one key, its CP437 code: "abc", "12.50", "£" (156)
//   {NAME}                  a named key, case-insensitive:
//                             ENTER ESC TAB S-TAB BS DEL INS SPACE
//                             UP DOWN LEFT RIGHT HOME END PGUP PGDN
//                             C-PGUP C-PGDN C-HOME C-END C-LEFT C-RIGHT C-UP C-DOWN C-ENTER
//                             F1..F12  S-F1..S-F12  C-F1..C-F12  A-F1..A-F12
//                             C-A..C-Z (Ctrl+letter)  A-A..A-Z, A-0..A-9 (Alt+letter/digit)
//                             LBRACE RBRACE (the characters "{" and "}")
//   {#n}                    the key with code n, e.g. {#302} or {#-11}
//   {NAME*n} {x*n}          n times the key (or the single character x): {DOWN*3}, {a*5};
//                           n at most 10000
//   {WAIT s}                the next key arrives s seconds (virtual time, decimals allowed) after
//                           the program starts waiting for it: "{WAIT 2.5}{ENTER}" lets a 2-second
//                           message box time out before the Enter comes
//   a "}" outside braces is a plain character; "{" always opens a name.
// Anything else in braces is an error (KeyScriptError, naming the position).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::term {

struct ScriptStep {
  int key = 0;        // the key code when wait is 0
  double wait = 0.0;  // > 0: a pause of that many seconds, key unused
  bool operator==(const ScriptStep&) const = default;
};

class KeyScriptError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

std::vector<ScriptStep> parse_key_script(std::string_view script);
// Only the keys (pauses dropped); handy for keyboard() pushes.
std::vector<int> key_script_keys(std::string_view script);

}  // namespace tbk::term
