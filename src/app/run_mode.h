// The run mode and the command line: "tbk" with one optional switch.
//
// The switch is read as it always was: anything containing "/F" or "/f" is no-link mode, tested
// first; anything else (containing "/B", "/b" or not) is browse mode; no argument is normal mode.
// Two Linux habits are added in front of that and change no run: "--help" and "--version"
// print and end; so does "--link-log", which prints the last lines of the link journal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::app {

enum class RunMode { Normal, Browse, NoLink };

// The run mode an argument selects (nullopt: no argument).
RunMode run_mode_of(std::optional<std::string_view> argument);

// What the command line asks for.
struct CommandLine {
  enum class Action { Run, Help, Version, LinkLog } action = Action::Run;
  std::optional<std::string> argument;  // the switch, when one was given
};

// The words after the program's name. Only the first is read, as before; further words are
// ignored.
CommandLine parse_command_line(const std::vector<std::string>& words);

// The texts --help and --version print.
std::string usage_text();
std::string version_text();

// Sets LOOK and KILL_IMPOR for the mode (never both true).
void apply_run_mode(RunMode mode);

}  // namespace tbk::app
