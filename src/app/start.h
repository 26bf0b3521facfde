// Starting and running the program: the entry point, the console settings and the start-up
// order that leads to the main menu and, at the end, to the shutdown.
#pragma once

#include <optional>
#include <string_view>

namespace tbk::app {

// The console settings made once, before anything is shown: 30 keys of type-ahead, no cursor,
// dates dd/mm/yy with the two-digit years of the 100 years from 50 years ago, exact text
// comparison, entry forms that leave a full field without Enter and without a beep.
void console_settings();

// The entry point: console settings, the program-wide settings, the run mode from the
// argument, the welcome screen in normal mode, then MAIN. Returns the exit status.
int C_LOG(std::optional<std::string_view> argument);

// The start-up steps, the main loop and the quit sequence. Ends after GOODBYE (returning 0),
// or at once after the root-folder refusal (returning 1, the exit status of a refused run).
int MAIN();

}  // namespace tbk::app
