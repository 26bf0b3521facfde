// A small program of the screen layer alone: frames, glyphs and colours to look at, and every
// key read shown by its code. Runs on the terminal, or headless with TBK_HEADLESS=1.
//   q  quit        k  crash (SIGSEGV)        x  end by an uncaught exception   Alt+C  interrupt
//   m  install a mouse handler that shows the events and motion counts
#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/term/console.h"
#include "platform/term/curses_backend.h"

namespace term = tbk::term;

namespace {

void draw() {
  term::set_colour("W/N,N/W");
  term::clear_screen();
  term::say(0, 0, "TERMDEMO");
  term::say(2, 2, "single", term::parse_colour_pair("W+/B", 0));
  term::console().screen().box(3, 2, 6, 20, term::kFrameSingle, term::parse_colour_pair("W+/B", 0));
  term::console().screen().box(3, 40, 6, 60, term::kFrameDouble,
                               term::parse_colour_pair("GR+/N", 0));
  term::say_in(8, 2, "\xB2\xDB\x10\x11\x9C", "W+/R");  // ▓█►◄£
  term::say_in(9, 2, "BLINK", "W+/RB*");
  term::say_in(10, 2, "BRIGHT", "GR+/N");
  term::say(12, 0, "KEY:");
  term::say(13, 0, "LOG:");
  term::set_cursor_shape(term::CursorShape::Hidden);
}

void run() {
  std::string log;
  for (;;) {
    int k = term::inkey(0);
    term::clear(12, 5, 12, 79);
    term::say(12, 5, fmt::format("{} {}", k, term::key::name(k)));
    log += fmt::format(" {}", k);
    if (log.size() > 70) log = log.substr(log.size() - 70);
    term::say(13, 4, log);
    if (k == 'q') break;
    if (k == 'k') std::raise(SIGSEGV);
    if (k == 'x') throw std::runtime_error("demo failure");
    if (k == 'm') {
      term::console().mouse().install(
          [](unsigned mask) {
            auto m = term::console().mouse().read_motion();
            term::clear(15, 0, 15, 79);
            term::say(15, 0, fmt::format("MOUSE {} {} {}", mask, m.dx, m.dy));
          },
          term::Mouse::kMotion | term::Mouse::kLeftPress | term::Mouse::kRightPress |
              term::Mouse::kWheelUp | term::Mouse::kWheelDown);
    }
  }
}

}  // namespace

int main() {
  term::start_console_from_environment();
  draw();
  try {
    run();
  } catch (const term::TerminalSignal& e) {
    term::end_console();
    std::printf("termdemo %s\n", e.what());
    return 3;
  } catch (const term::Interrupted& e) {
    term::end_console();
    std::printf("termdemo %s\n", e.what());
    return 3;
  }
  term::end_console();
  std::puts("termdemo ended");
  return 0;
}
