/*
 * Checks how the command line picks the run mode. The first word is either an option such as
 * --help or the argument that run_mode_of turns into a mode, and apply_run_mode sets that mode's
 * flags.
 */
#include "app/run_mode.h"

#include <gtest/gtest.h>

#include "ui/settings.h"

namespace tbk::app {
namespace {

// No argument is Normal, /F in either case anywhere in the text is NoLink, and whatever remains is
// Browse, even an empty text or an F without its slash.
TEST(RunMode, FirstMatchingRuleWins) {
  struct Case {
    std::optional<std::string_view> arg;
    RunMode mode;
  } cases[] = {
      {std::nullopt, RunMode::Normal}, {"/f", RunMode::NoLink},   {"/F", RunMode::NoLink},
      {"/B", RunMode::Browse},         {"/b", RunMode::Browse},   {"/X", RunMode::Browse},
      {"", RunMode::Browse},           {"/F/B", RunMode::NoLink}, {"/B/f", RunMode::NoLink},
      {"x/fy", RunMode::NoLink},       {"F", RunMode::Browse},
  };
  for (const auto& c : cases)
    EXPECT_EQ(run_mode_of(c.arg), c.mode) << (c.arg ? std::string(*c.arg) : "(none)");
}

// The settings are not reset between modes, so each call must also clear the flag the last one
// set.
TEST(RunMode, FlagsAreNeverBothSet) {
  ui::reset_settings();
  apply_run_mode(RunMode::Browse);
  EXPECT_TRUE(ui::settings().LOOK);
  EXPECT_FALSE(ui::settings().KILL_IMPOR);
  apply_run_mode(RunMode::NoLink);
  EXPECT_FALSE(ui::settings().LOOK);
  EXPECT_TRUE(ui::settings().KILL_IMPOR);
  apply_run_mode(RunMode::Normal);
  EXPECT_FALSE(ui::settings().LOOK);
  EXPECT_FALSE(ui::settings().KILL_IMPOR);
}

TEST(CommandLine, OnlyTheFirstWordCounts) {
  EXPECT_EQ(parse_command_line({}).action, CommandLine::Action::Run);
  EXPECT_FALSE(parse_command_line({}).argument);
  EXPECT_EQ(parse_command_line({"--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parse_command_line({"--version", "/F"}).action, CommandLine::Action::Version);
  CommandLine cl = parse_command_line({"/F", "--help"});
  EXPECT_EQ(cl.action, CommandLine::Action::Run);
  EXPECT_EQ(cl.argument, "/F");
  EXPECT_NE(version_text().find("084"), std::string::npos);
  EXPECT_NE(usage_text().find("/F"), std::string::npos);
}

}  // namespace
}  // namespace tbk::app
