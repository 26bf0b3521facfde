// The terminal backend (ncursesw). Only curses_*.cpp include curses; this header does not.
//
// Shows CP437 as Unicode (ACS or ASCII stand-ins when the locale cannot show a glyph), 16
// colours with blink (or, with TBK_BLINK=bright, blink shown as a bright background), reads
// keys in raw mode through InputDecoder, turns mouse reports into MouseReport. A terminal
// smaller than 80x25 shows "needs 80x25, now WxH" until it is big enough. The terminal is put
// back on exit, on a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) and on SIGINT, SIGTERM
// and SIGHUP: those three end the program at the next key read by throwing
// TerminalSignal (a second one ends it at once).
#pragma once

#include <memory>
#include <stdexcept>

#include "platform/term/backend.h"
#include "platform/term/mouse.h"

namespace tbk::term {

class TerminalSignal : public std::runtime_error {
 public:
  explicit TerminalSignal(int signo);
  int signo() const { return signo_; }

 private:
  int signo_;
};

// Starts curses on the controlling terminal, asking it for the mouse reports of the mode;
// throws os::OsError when there is none or curses cannot use it.
std::unique_ptr<Backend> make_curses_backend(MouseMode mouse);

// Puts the terminal back now (idempotent); safe to call from an error handler.
void restore_terminal();

}  // namespace tbk::term
