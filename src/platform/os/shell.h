// Running other programs: the command processor (/bin/sh -c) for the club's own commands, such
// as the backup batch TBKRE.BAT, and a shell-free run for commands built from program data.
//
// Both start in the program folder and wait for the program to end. run_program passes each
// argument as it stands, so text from outside (a file name, a member's name) can never become
// shell syntax: use it whenever any part of the command is not the user's own configuration.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::os {

// The status run_* return when the program could not be started at all.
inline constexpr int kNotStarted = -1;

struct RunOptions {
  std::optional<std::string> input;  // bytes for standard input (otherwise it is inherited)
  bool quiet = false;                // standard output and error go to /dev/null
  std::optional<std::filesystem::path> folder;  // working folder; default the program folder
};

// Runs command with /bin/sh -c. Returns the exit status, 128 + the signal number when the
// program was killed, or kNotStarted.
int run_shell(std::string_view command, const RunOptions& options = {});

// Runs argv[0] (searched on PATH when it has no '/') with argv as its arguments, no shell.
// Returns as run_shell; an empty argv gives kNotStarted.
int run_program(const std::vector<std::string>& argv, const RunOptions& options = {});

// True when name is an executable file: a path with '/', or found on PATH.
bool program_found(std::string_view name);

// The screen layer registers how to hand the terminal over to a child program and take it back
// (leave and re-enter full-screen mode). Both run around every program that uses the terminal.
void set_terminal_handover(std::function<void()> release, std::function<void()> reclaim);

}  // namespace tbk::os
