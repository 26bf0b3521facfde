// Running outside programs from tests: a command's output, and python snippets for Debian's
// independent DBF readers (python3-dbf, python3-dbfread live with /usr/bin/python3).
#pragma once

#include <filesystem>
#include <string>

namespace tbk::testing {

struct CommandResult {
  int status = -1;  // the exit status, -1 when the command could not be started
  std::string out;  // standard output and standard error together
};

// Runs a shell command line (tests only; the program itself goes through the OS layer).
CommandResult run_command(const std::string& command_line);

// Writes code to a script in dir and runs it with /usr/bin/python3; returns what it printed.
std::string run_python(const std::filesystem::path& dir, const std::string& code);

}  // namespace tbk::testing
