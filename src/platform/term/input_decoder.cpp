/*
 * Decodes terminal input as a small state machine whose whole state is the partial sequence in
 * seq_. feed passes plain characters straight on and collects everything after an ESC until the
 * sequence is complete; finish_ss3 and finish_csi then interpret it. Results queue up in out_,
 * since one character can yield two events or none, and the caller drains them with has_event and
 * pop. When input stops in the middle of a sequence, the caller has to call timeout, or a lone Esc
 * would stay pending.
 */
#include "platform/term/input_decoder.h"

#include <vector>

#include "platform/term/cp437.h"
#include "platform/term/keys.h"

namespace tbk::term {

namespace {

constexpr char32_t kEsc = 27;
constexpr std::size_t kMaxSequence = 40;

bool is_alnum(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Cursor and editing keys with xterm modifier m (1 none; m-1: bit 0 Shift, 1 Alt, 2 Ctrl).
int nav_key(int plain, int modifier) {
  // Modifier 5 is Ctrl alone: 5 - 1 = 4, bit 2. Shift or Alt without Ctrl leaves the plain key.
  bool ctrl = modifier > 1 && ((modifier - 1) & 4);
  if (!ctrl) return plain;
  switch (plain) {
    case key::Up:
      return key::CtrlUp;
    case key::Down:
      return key::CtrlDown;
    case key::Left:
      return key::CtrlLeft;
    case key::Right:
      return key::CtrlRight;
    case key::Home:
      return key::CtrlHome;
    case key::End:
      return key::CtrlEnd;
    case key::PgUp:
      return key::CtrlPgUp;
    case key::PgDn:
      return key::CtrlPgDn;
    case key::Ins:
      return key::CtrlIns;
    case key::Del:
      return key::CtrlDel;
    default:
      return plain;
  }
}

// The F-key number of a "CSI n ~" code (11 -> F1 ... 34 -> F20); 0 for none.
int tilde_function(int n) {
  // The codes have gaps (no 16, 22, 27 or 30), so the position in the table gives the number: 17
  // stands at index 5 and is F6.
  static constexpr int kCodes[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21,
                                   23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 20; ++i)
    if (kCodes[i] == n) return i + 1;
  return 0;
}

// A report with the wheel bit: buttons 4 and 5 are the wheel up and down; 6 and 7 (a wheel
// tilted sideways) mean nothing here.
bool wheel(int b, MouseReport& r) {
  // Only the two low bits count here: 64 is wheel up, 65 wheel down, while 66 and 67 are refused
  // and the caller queues nothing.
  if ((b & 3) > 1) return false;
  r.kind = (b & 3) == 0 ? MouseReport::Kind::WheelUp : MouseReport::Kind::WheelDown;
  r.button = 0;
  return true;
}

// Always returns at least one value, with 0 for an empty parameter: "13:2;5" gives 13 and 5, and
// an empty string gives a single 0.
std::vector<int> parse_params(std::u32string_view s) {
  std::vector<int> p;
  int cur = -1;
  bool sub = false;  // after ':' (sub-parameters are ignored)
  for (char32_t c : s) {
    if (c >= '0' && c <= '9') {
      if (!sub) cur = (cur < 0 ? 0 : cur) * 10 + static_cast<int>(c - '0');
      // Capping after every digit keeps the next multiplication by ten within int, however long
      // the number is.
      if (cur > 100000) cur = 100000;
    } else if (c == ';') {
      p.push_back(cur < 0 ? 0 : cur);
      cur = -1;
      sub = false;
    } else if (c == ':') {
      sub = true;
    }
  }
  p.push_back(cur < 0 ? 0 : cur);
  return p;
}

}  // namespace

int function_key_code(int n, int modifier) {
  // Numbers above 12 carry the modifier in themselves: 13 to 24 are Shift, 25 to 48 Ctrl (two runs
  // of twelve, so 25 and 37 are both Ctrl+F1) and 49 to 60 Alt. With an xterm modifier on top they
  // have no code and give 0.
  if (n >= 13 && n <= 24 && modifier <= 1) return key::shift_f(n - 12);
  if (n >= 25 && n <= 48 && modifier <= 1) return key::ctrl_f((n - 25) % 12 + 1);
  if (n >= 49 && n <= 60 && modifier <= 1) return key::alt_f(n - 48);
  if (n < 1 || n > 12) return 0;
  int mods = modifier > 1 ? modifier - 1 : 0;
  // One modifier wins when several are held: Ctrl before Alt before Shift.
  if (mods & 4) return key::ctrl_f(n);
  if (mods & 2) return key::alt_f(n);
  if (mods & 1) return key::shift_f(n);
  return key::f(n);
}

// The queue must not be empty; ask has_event first.
InputEvent InputDecoder::pop() {
  InputEvent e = out_.front();
  out_.pop_front();
  return e;
}

void InputDecoder::emit_char(char32_t ch) {
  if (ch == 0x7F || ch == 0x08) return emit_key(key::Backspace);
  // Ctrl+C means stop to a terminal user: it is Esc here, never the PgDn that shares its code
  // on DOS and would accept a form.
  if (ch == 0x03) return emit_key(key::Esc);
  if (ch < 0x20) return emit_key(static_cast<int>(ch));
  if (ch < 0x7F) return emit_key(static_cast<int>(ch));
  // xterm's default Alt sets the eighth bit: Alt+c arrives as ã (not in code page 437).
  if (ch == 0xE3 || ch == 0xC3) return emit_key(key::AltC);
  // Results below 0x80 are left out, because they would be taken for control or ASCII keys.
  auto b = unicode_to_cp437(ch);
  if (b && *b >= 0x80) emit_key(*b);
}

void InputDecoder::emit_alt(char32_t ch) {
  // Only letters and digits become Alt keys. Anything else is taken as Esc followed by the
  // character itself, so ESC and "+" give two events.
  if (is_alnum(ch)) return emit_key(key::alt(static_cast<char>(ch)));
  emit_key(key::Esc);
  emit_char(ch);
}

void InputDecoder::feed(char32_t ch) {
  if (seq_.empty()) {
    if (ch == kEsc)
      seq_.push_back(ch);
    else
      emit_char(ch);
    return;
  }
  seq_.push_back(ch);
  const std::size_t n = seq_.size();
  // The second character decides the kind of sequence. "[" and "O" may open a longer one and wait;
  // if nothing follows, timeout turns them into Alt+[ or Alt+O by way of emit_alt.
  if (n == 2) {
    if (ch == '[' || ch == 'O') return;
    seq_.clear();
    if (ch == kEsc) {  // Esc pressed twice: the first one is a key
      emit_key(key::Esc);
      seq_.push_back(kEsc);
      return;
    }
    emit_alt(ch);
    return;
  }
  if (seq_[1] == 'O') {
    if (ch >= '0' && ch <= '9' && n < 5) return;  // old xterm modifier form ESC O 2 P
    finish_ss3(ch);
    return;
  }
  // CSI
  if (n >= 3 && seq_[2] == 'M' && n <= 6) {  // X10 mouse: ESC [ M b x y
    if (n < 6) return;
    int b = static_cast<int>(seq_[3]) - 32, x = static_cast<int>(seq_[4]) - 32,
        y = static_cast<int>(seq_[5]) - 32;
    seq_.clear();
    MouseReport r;
    r.row = y - 1, r.col = x - 1;
    if (b & 64) {
      if (wheel(b, r)) out_.push_back(InputEvent::of_mouse(r));
      return;
    }
    // The motion bit is tested first, because motion with no button held also has both low bits
    // set and would otherwise pass for a release. The value 3 names no button and is stored as 0.
    if (b & 32)
      r.kind = MouseReport::Kind::Motion;
    else if ((b & 3) == 3)
      r.kind = MouseReport::Kind::Release;
    else
      r.kind = MouseReport::Kind::Press;
    r.button = (b & 3) == 3 ? 0 : (b & 3);
    out_.push_back(InputEvent::of_mouse(r));
    return;
  }
  // The second "[" lies in the range of final characters too, so this test must also precede the
  // general one.
  if (n >= 3 && seq_[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (n < 4) return;
    char32_t f = seq_[3];
    seq_.clear();
    if (f >= 'A' && f <= 'E') emit_key(key::f(static_cast<int>(f - 'A') + 1));
    return;
  }
  // A character from 0x40 to 0x7E ends a CSI sequence; those from 0x20 to 0x3F are parameters and
  // intermediates and are collected. The length limit stops endless parameters from growing seq_
  // without bound.
  if (ch >= 0x40 && ch <= 0x7E) {
    finish_csi();
    return;
  }
  if (ch >= 0x20 && ch <= 0x3F && n < kMaxSequence) return;
  // Not a sequence after all: drop it, but keep an Esc that starts a new one.
  seq_.clear();
  if (ch == kEsc) seq_.push_back(kEsc);
}

void InputDecoder::timeout() {
  if (seq_.empty()) return;
  // A sequence of three or more characters is dropped without an event, as its start already shows
  // that it was no typed key.
  if (seq_.size() == 1) {
    emit_key(key::Esc);
  } else if (seq_.size() == 2) {
    emit_alt(seq_[1]);  // Alt+[ or Alt+O
  }
  seq_.clear();
}

void InputDecoder::finish_ss3(char32_t final_ch) {
  int modifier = 1;
  // The modifier digit must be read before seq_ is cleared. In ESC O 2 P it is the 2, which makes
  // Shift+F1.
  if (seq_.size() > 3) modifier = static_cast<int>(seq_[2] - '0');
  seq_.clear();
  switch (final_ch) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      emit_key(function_key_code(static_cast<int>(final_ch - 'P') + 1, modifier));
      return;
    case 'A':
      return emit_key(nav_key(key::Up, modifier));
    case 'B':
      return emit_key(nav_key(key::Down, modifier));
    case 'C':
      return emit_key(nav_key(key::Right, modifier));
    case 'D':
      return emit_key(nav_key(key::Left, modifier));
    case 'H':
      return emit_key(nav_key(key::Home, modifier));
    case 'F':
      return emit_key(nav_key(key::End, modifier));
    case 'M':
      return emit_key(key::Enter);
    case 'j':
      return emit_key('*');
    case 'k':
      return emit_key('+');
    case 'm':
      return emit_key('-');
    case 'n':
      return emit_key('.');
    case 'o':
      return emit_key('/');
    default:
      // The numeric keypad in application mode: "p" to "y" stand for 0 to 9.
      if (final_ch >= 'p' && final_ch <= 'y') emit_key('0' + static_cast<int>(final_ch - 'p'));
      return;
  }
}

void InputDecoder::finish_csi() {
  // seq_ is cleared before any of the returns below, so the decoder is ready for new input however
  // this sequence turns out. The copy holds at least the final character, which makes back()
  // valid.
  std::u32string s = seq_.substr(2);
  seq_.clear();
  char32_t final_ch = s.back();
  s.pop_back();
  char32_t priv = 0;
  if (!s.empty() && (s[0] == '<' || s[0] == '>' || s[0] == '?' || s[0] == '=')) {
    priv = s[0];
    s.erase(0, 1);
  }
  for (char32_t c : s)
    if (c >= 0x20 && c <= 0x2F) return;  // intermediates: nothing we know
  std::vector<int> p = parse_params(s);
  // A parameter that is absent or 0 takes the default, so a bare ESC [ A is read with modifier 1.
  auto param = [&](std::size_t i, int def) { return i < p.size() && p[i] > 0 ? p[i] : def; };

  // SGR mouse: ESC [<0;10;5M is a press of button 0 at column 9, row 4. Here the final "m" marks
  // the release, so unlike X10 the button is still known.
  if (priv == '<') {
    if (final_ch != 'M' && final_ch != 'm') return;
    int b = param(0, 0);
    MouseReport r;
    r.col = param(1, 1) - 1, r.row = param(2, 1) - 1;
    if (b & 64) {
      if (final_ch == 'M' && wheel(b, r)) out_.push_back(InputEvent::of_mouse(r));
      return;
    }
    r.button = b & 3;
    if (final_ch == 'm')
      r.kind = MouseReport::Kind::Release;
    else if (b & 32)
      r.kind = MouseReport::Kind::Motion;
    else
      r.kind = MouseReport::Kind::Press;
    if (r.button == 3) r.button = 0;
    out_.push_back(InputEvent::of_mouse(r));
    return;
  }
  if (priv) return;  // replies to queries, not keys

  const int m = param(1, 1);
  // Shared by CSI-u and modifyOtherKeys, which send the same pair in different order. Enter, Tab,
  // Esc and Backspace are settled first, since emit_char would lose their modifiers. Among letters
  // and digits Alt wins over Ctrl, and Ctrl+C is caught before key::ctrl can give its control
  // code. Ctrl with a digit falls through and is typed as the digit.
  auto with_mods = [&](int code, int mod) {
    int mods = mod > 1 ? mod - 1 : 0;
    bool ctrl = mods & 4, alt = mods & 2, shift = mods & 1;
    if (code == 13) return emit_key(ctrl ? key::CtrlEnter : key::Enter);
    if (code == 9) return emit_key(shift ? key::ShiftTab : key::Tab);
    if (code == 27) return emit_key(key::Esc);
    if (code == 127 || code == 8) return emit_key(ctrl ? key::CtrlBackspace : key::Backspace);
    if (code < 128 && is_alnum(static_cast<char32_t>(code))) {
      if (alt) return emit_key(key::alt(static_cast<char>(code)));
      if (ctrl && (code == 'c' || code == 'C')) return emit_key(key::Esc);
      if (ctrl && code > '9') return emit_key(key::ctrl(static_cast<char>(code)));
    }
    emit_char(static_cast<char32_t>(code));
  };

  switch (final_ch) {
    case '~': {
      int n = param(0, 0);
      // ESC [27;5;13~ has the modifier second and the character code third: 5 and 13 give
      // Ctrl+Enter. No function key is lost, as 27 is not among the codes of tilde_function.
      if (n == 27) return with_mods(param(2, 0), m);  // modifyOtherKeys
      switch (n) {
        case 1:
        case 7:
          return emit_key(nav_key(key::Home, m));
        case 2:
          return emit_key(nav_key(key::Ins, m));
        case 3:
          return emit_key(nav_key(key::Del, m));
        case 4:
        case 8:
          return emit_key(nav_key(key::End, m));
        case 5:
          return emit_key(nav_key(key::PgUp, m));
        case 6:
          return emit_key(nav_key(key::PgDn, m));
        default:
          break;
      }
      int fn = tilde_function(n);
      if (fn == 0) return;
      // tilde_function returns 20 at most, so fn - 11 stays within the ten entries; F16 is at
      // index 5 and becomes Shift+F4. With a modifier present the ordinary path below applies.
      if (linux_ && fn >= 11 && m == 1) {
        // The console's keymaps send F11/F12 (kernel) or F13-F20 (Debian) for Shift+F1..F8.
        static constexpr int kShift[] = {1, 2, 3, 2, 3, 4, 5, 8, 7, 8};
        return emit_key(key::shift_f(kShift[fn - 11]));
      }
      // F13 to F20 with a modifier yield 0 here and produce no event.
      if (int code = function_key_code(fn, m)) emit_key(code);
      return;
    }
    case 'A':
      return emit_key(nav_key(key::Up, m));
    case 'B':
      return emit_key(nav_key(key::Down, m));
    case 'C':
      return emit_key(nav_key(key::Right, m));
    case 'D':
      return emit_key(nav_key(key::Left, m));
    case 'H':
      return emit_key(nav_key(key::Home, m));
    case 'F':
      return emit_key(nav_key(key::End, m));
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return emit_key(function_key_code(static_cast<int>(final_ch - 'P') + 1, m));
    case 'Z':
      return emit_key(key::ShiftTab);
    // CSI-u puts the character code first and the modifier second: ESC [13;5u is Ctrl+Enter.
    case 'u':
      return with_mods(param(0, 0), m);
    default:
      return;
  }
}

}  // namespace tbk::term
