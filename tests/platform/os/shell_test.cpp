/*
 * Checks the two ways of running other programs: run_shell() hands a command line to the shell,
 * run_program() starts a program with its arguments as given. Both return the exit status, or
 * kNotStarted where run_program() finds nothing to start.
 */
#include "platform/os/shell.h"

#include <gtest/gtest.h>

#include "platform/os/text_file.h"
#include "support/temp_club.h"

namespace tbk::os {
namespace {

using test::ClubTest;

TEST_F(ClubTest, ShellRunsInTheProgramFolderAndReturnsTheStatus) {
  fs::current_path(club.base());  // the working folder of the process does not matter
  EXPECT_EQ(run_shell("pwd > WHERE.TXT; exit 3"), 3);
  EXPECT_EQ(club.read("WHERE.TXT"), club.folder().string() + "\n");
  // A death by signal is reported the shell's way, as 128 plus the signal number: SIGTERM is 15,
  // giving 143.
  EXPECT_EQ(run_shell("kill -TERM $$"), 128 + 15);
}

TEST_F(ClubTest, ProgramArgumentsNeverBecomeShellSyntax) {
  RunOptions quiet;
  quiet.quiet = true;
  // With no shell in between, the whole text is one argument, so touch makes a single file of that
  // name.
  const std::string hostile = "x; touch PWNED; $(touch PWNED2) `touch PWNED3`";
  EXPECT_EQ(run_program({"touch", hostile}, quiet), 0);
  EXPECT_TRUE(club.exists(hostile));
  EXPECT_FALSE(club.exists("PWNED"));
  EXPECT_FALSE(club.exists("PWNED2"));
  EXPECT_FALSE(club.exists("PWNED3"));
}

TEST_F(ClubTest, TextGoesToStandardInput) {
  RunOptions opt;
  // The text has 19 characters; a length of 20 takes in the closing zero byte, which must get
  // through as well.
  opt.input = std::string("line one\r\nline two\x0C", 20);
  EXPECT_EQ(run_program({"sh", "-c", "cat > OUT.TXT"}, opt), 0);
  EXPECT_EQ(club.read("OUT.TXT"), *opt.input);
  // A program that reads nothing does not stop us with a broken pipe.
  opt.input = std::string(1 << 20, 'x');
  EXPECT_EQ(run_program({"true"}, opt), 0);
}

TEST_F(ClubTest, MissingProgramIsReported) {
  EXPECT_EQ(run_program({"tbk-no-such-program"}), kNotStarted);
  EXPECT_EQ(run_program({}), kNotStarted);
  EXPECT_FALSE(program_found("tbk-no-such-program"));
  EXPECT_TRUE(program_found("sh"));
  EXPECT_TRUE(program_found("/bin/sh"));
  // The file exists but is not executable.
  EXPECT_FALSE(program_found("/etc/passwd"));
}

TEST_F(ClubTest, TerminalIsHandedOverAroundAProgramThatMayUseIt) {
  std::string log;
  set_terminal_handover([&] { log += "release "; }, [&] { log += "reclaim"; });
  run_shell("true");
  EXPECT_EQ(log, "release reclaim");
  RunOptions quiet;
  quiet.quiet = true;
  run_shell("true", quiet);  // a quiet program never touches the terminal
  EXPECT_EQ(log, "release reclaim");
  // The handlers refer to the local log, so they must be gone before it is.
  set_terminal_handover(nullptr, nullptr);
}

}  // namespace
}  // namespace tbk::os
