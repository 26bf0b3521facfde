// Turns what a terminal sends (characters and escape sequences) into key codes and mouse
// reports.
//
// Fed one character at a time (Unicode, as the terminal's UTF-8 decodes). An escape sequence
// that may still grow waits for more; when no more comes within the Esc delay, the caller calls
// timeout() and a lone Esc (or Alt+letter begun) is decided. Understood: xterm/tmux/screen and
// Linux console cursor, editing and function keys with xterm modifiers (CSI 1;m X, CSI n;m ~,
// SS3), CSI-u and modifyOtherKeys (so Ctrl+Enter can come as ESC [13;5u or ESC [27;5;13~),
// ESC+letter as Alt+letter (and xterm's 8-bit Alt+c, U+00E3/U+00C3, as Alt+C), SGR mouse
// (ESC [<b;x;yM/m) and X10 mouse (ESC [M bxy). Ctrl+C, in any of its forms, is Esc. Characters
// CP437 lacks are dropped, unknown sequences are swallowed whole.
#pragma once

#include <deque>
#include <string>

#include "platform/term/backend.h"

namespace tbk::term {

class InputDecoder {
 public:
  // On the Linux console the F11-F20 sequences are what Shift+F1..F10 send.
  explicit InputDecoder(bool linux_console = false) : linux_(linux_console) {}

  void feed(char32_t ch);
  // No more input came after a partial sequence: decide it now.
  void timeout();
  // True while a partial sequence waits for more characters.
  bool pending() const { return !seq_.empty(); }

  bool has_event() const { return !out_.empty(); }
  InputEvent pop();

 private:
  void finish_csi();
  void finish_ss3(char32_t final_ch);
  void emit_key(int k) { out_.push_back(InputEvent::of_key(k)); }
  void emit_char(char32_t ch);
  void emit_alt(char32_t ch);

  bool linux_;
  std::u32string seq_;  // the partial sequence, from its ESC
  std::deque<InputEvent> out_;
};

// The xBase code for a terminal's function key number with xterm modifier m (1 none, 2 Shift,
// 3 Alt, 5 Ctrl, ...); 0 when there is none.
int function_key_code(int n, int modifier);

}  // namespace tbk::term
