// The run mode and the command line: "tbk" with one optional switch.
//
// The switch is read as it always was: anything containing "/F" or "/f" is no-link mode, tested
// first; anything else (containing "/B", "/b" or not) is browse mode; no argument is normal mode.
// Two Linux habits are added in front of that and change no run: "--help" and "--version"
// print and end; so does "--link-log", which prints the last lines of the link journal, and
// "--pdf FILE", which writes a text file's PDF beside it.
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
  enum class Action { Run, Help, Version, LinkLog, Pdf } action = Action::Run;
  std::optional<std::string> argument;  // the switch, or --pdf's file, when one was given
};

// The words after the program's name. Only the first is read, as before; further words are
// ignored.
CommandLine parse_command_line(const std::vector<std::string>& words);

// tbk --pdf FILE: the PDF of the text file (a report) beside it, FILE.PDF. It opens no table
// and takes no lock, so it runs beside a running tbk. Returns the exit status: 0 when written;
// otherwise 1 (2 for no file named), with the reason on stderr.
int pdf_command(const std::optional<std::string>& file);

// The texts --help and --version print.
std::string usage_text();
std::string version_text();

// Sets LOOK and KILL_IMPOR for the mode (never both true).
void apply_run_mode(RunMode mode);

}  // namespace tbk::app
