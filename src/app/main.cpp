// Entry point of Tollbook: `tbk [/F | /B]` in the club's program folder.
#include <cstdio>
#include <string>
#include <vector>

#include "app/run_mode.h"
#include "app/start.h"
#include "app/wiring.h"
#include "link/journal.h"
#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/term/console.h"
#include "platform/term/curses_backend.h"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  tbk::app::CommandLine cl = tbk::app::parse_command_line(words);
  if (cl.action == tbk::app::CommandLine::Action::Help) {
    std::fputs(tbk::app::usage_text().c_str(), stdout);
    return 0;
  }
  if (cl.action == tbk::app::CommandLine::Action::Version) {
    std::fputs(tbk::app::version_text().c_str(), stdout);
    return 0;
  }
  if (cl.action == tbk::app::CommandLine::Action::Pdf) return tbk::app::pdf_command(cl.argument);
  if (cl.action == tbk::app::CommandLine::Action::LinkLog) {
    return tbk::os::run_guarded([] {
      tbk::os::init_drives();
      for (const std::string& line : tbk::link::journal_tail(20)) std::puts(line.c_str());
      return 0;
    });
  }
  return tbk::os::run_guarded([&] {
    tbk::os::init_drives();
    if (!tbk::os::init_clock())
      std::fputs("tbk: TBK_NOW is not YYYY-MM-DDTHH:MM[:SS]; using the system clock\n", stderr);
    tbk::term::start_console_from_environment();
    tbk::app::wire_program();
    int status =
        tbk::app::C_LOG(cl.argument ? std::optional<std::string_view>(*cl.argument) : std::nullopt);
    bool terminal = tbk::term::console().headless() == nullptr;
    tbk::term::end_console();
    // The full screen is gone with the terminal handed back; the shutdown line stays with the
    // shell prompt, as it did on the last row of the DOS screen.
    if (terminal && status == 0) std::puts("Vantrel Tollbook is shut down");
    return status;
  });
}
