/*
 * Checks the console as the rest of the program uses it: colours, saved screen areas, scripted
 * keys, the virtual clock and start-up from environment variables. The console is shared by the
 * whole process, so tests begin by replacing it with a fresh headless one or by starting it from
 * the environment. Two tests look at the screen file, one by running a real program through the
 * shell and one by ending the console in this process.
 */
#include "platform/term/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "support/scoped_env.h"

namespace tbk::term {
namespace {

TEST(Console, ColourIsSetAndGivenBackAsText) {
  use_headless();
  std::string before = set_colour("N/BG,W+/B");
  EXPECT_EQ(before, "W/N,N/W,N/N,N/N,N/W");
  EXPECT_EQ(colour(), "N/BG,W+/B,N/N,N/N,N/W");
  EXPECT_EQ(console().standard(), 0x30);
  EXPECT_EQ(console().enhanced(), 0x1F);
  say(0, 0, "std");
  say_enhanced(0, 4, "enh");
  say_in(0, 8, "red", "W+/R,N/W");
  // Two hex digits stand for each cell, so 22 characters cover columns 0 to 10. Columns 3 and 7
  // were not written and still show the default 07.
  EXPECT_EQ(console().screen().attr_text().substr(0, 22), "303030071F1F1F074F4F4F");
  set_colour(before);
  EXPECT_EQ(colour(), before);
}

TEST(Console, ScreenGuardPutsBackAreaColourAndCursor) {
  use_headless();
  say(5, 0, std::string(80, '.'));
  set_cursor(2, 3);
  const std::string text = console().screen().text();
  {
    // All the drawing below stays inside this rectangle, the area the guard is given to put back
    // when the block ends.
    ScreenGuard guard(4, 10, 6, 30);
    set_colour("W+/R");
    set_cursor_shape(CursorShape::Hidden);
    clear(4, 10, 6, 30);
    box(4, 10, 6, 30, kFrameSingle);
    say(5, 13, "Saved");
  }
  EXPECT_EQ(console().screen().text(), text);
  EXPECT_EQ(colour(), "W/N,N/W,N/N,N/N,N/W");
  EXPECT_EQ(cursor_shape(), CursorShape::Normal);
  EXPECT_EQ(console().screen().cursor_row(), 2);
  EXPECT_EQ(console().screen().cursor_col(), 3);
}

TEST(Console, UseHeadlessStartsAFreshConsole) {
  use_headless("a");
  say(0, 0, "old");
  put_key('q');
  use_headless("b");
  EXPECT_EQ(console().screen().row_text(0, 0, 3), "   ");
  // Neither the unread a of the first script nor the q put in the buffer survives.
  EXPECT_EQ(inkey(0), 'b');
}

TEST(Console, ProgramClockFollowsTheVirtualWaits) {
  use_headless("{WAIT 3}a");
  os::stop_clock({{2024, 3, 1}, 23, 59, 58, 50});
  follow_virtual_clock();
  // The script's pause outlasts the 0.25 s limit, so no key comes and the result is 0. A limit of
  // 0 waits as long as it takes, and the next call runs through the remaining 2.75 s.
  EXPECT_EQ(inkey(0.25), 0);  // counts down the pause: 3 s in all
  EXPECT_EQ(inkey(0), 'a');
  EXPECT_EQ(os::now(), (os::LocalTime{{2024, 3, 2}, 0, 0, 1, 50}));
  // The stopped clock belongs to the process, not to the console, so it is released for the tests
  // that follow.
  os::reset_clock();
}

// What the user started the program with is the user's to put right: the OS layer's error, not
// a fault of the program.
TEST(Console, NoTerminalOrABadKeyScriptIsTheUsersToPutRight) {
  {
    test::ScopedEnv headless("TBK_HEADLESS", "1"), keys("TBK_KEYS", "ab{NOPE}");
    try {
      start_console_from_environment();
      ADD_FAILURE() << "a bad TBK_KEYS was taken";
    } catch (const os::OsError& e) {
      // rfind() with start 0 matches at the very beginning or not at all, so this tests the
      // prefix. The bad name opens at the third character of the script.
      EXPECT_EQ(std::string(e.what()).rfind("TBK_KEYS: key script, position 3", 0), 0u) << e.what();
      EXPECT_FALSE(e.op().has_value());
    }
  }
  // On a real terminal the start would succeed instead of throwing, so the last check makes no
  // sense there.
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) GTEST_SKIP() << "run on a terminal";
  test::ScopedEnv terminal("TBK_HEADLESS", std::nullopt);
  EXPECT_THROW(start_console_from_environment(), os::OsError);
}

// A file that cannot be opened gives an empty string, so a missing screen file shows up as a
// failed text check in the caller.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The real binary headless: keys from TBK_KEYS, the last screen in TBK_SCREEN.
TEST(Console, HeadlessRunOfAProgramWritesItsLastScreen) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("tbk_term_headless_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path screen = dir / "screen.txt";
  // The single quotes keep the shell from interpreting the braces in the script and from splitting
  // paths that contain blanks.
  std::string cmd = "TBK_HEADLESS=1 TBK_KEYS='{F2}{S-F2}{C-PGDN}q' TBK_SCREEN='" + screen.string() +
                    "' '" TBK_BINARY_DIR "/termdemo' > '" + (dir / "out.txt").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string text = slurp(screen);
  EXPECT_NE(text.find("LOG: -1 -11 30 113"), std::string::npos) << text;
  EXPECT_NE(text.find("╔═══"), std::string::npos);
  EXPECT_NE(text.find("▓█►◄£"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kRows);

  // Running out of keys fails the run, and the screen it waited on is still written.
  fs::remove(screen);
  std::string cmd2 = "TBK_HEADLESS=1 TBK_KEYS='{F2}' TBK_SCREEN='" + screen.string() +
                     "' '" TBK_BINARY_DIR "/termdemo' > /dev/null 2>'" +
                     (dir / "err.txt").string() + "'";
  EXPECT_NE(std::system(cmd2.c_str()), 0);
  // The screen file was removed before this run, so the text found here was written by the failing
  // program.
  EXPECT_NE(slurp(screen).find("LOG: -1"), std::string::npos);
  EXPECT_NE(slurp(dir / "err.txt").find("none left"), std::string::npos);
  fs::remove_all(dir);
}

// A run that runs out of keys leaves the screen it was waiting on, not the one a screen guard
// put back while the failure unwound.
TEST(Console, TheScreenFileHoldsTheScreenWhenTheKeysRanOut) {
  namespace fs = std::filesystem;
  const fs::path file =
      fs::temp_directory_path() / ("tbk_ran_out_" + std::to_string(::getpid()) + ".txt");
  {
    // The variables are needed only while the console starts; end_console() below still writes to
    // the file after they have gone.
    test::ScopedEnv headless("TBK_HEADLESS", "1");
    test::ScopedEnv keys("TBK_KEYS", "x");
    test::ScopedEnv screen("TBK_SCREEN", file.string());
    start_console_from_environment();
  }
  say(0, 0, "MENU UNDERNEATH");
  try {
    ScreenGuard keep(0, 0, 0, 79);
    say(0, 0, "THE QUESTION ASKED");
    inkey(0.0);
    // The first call took the x, so this one throws OutOfKeys, and unwinding destroys the guard,
    // which restores the menu line on the live screen.
    inkey(0.0);  // no key left
  } catch (const OutOfKeys&) {
  }
  EXPECT_EQ(console().screen().row_text(0, 0, 15), "MENU UNDERNEATH");
  end_console();
  EXPECT_EQ(slurp(file).substr(0, 18), "THE QUESTION ASKED");
  fs::remove(file);
  // Leaves a working console behind for later tests, since the one above has been ended.
  use_headless();
}

}  // namespace
}  // namespace tbk::term
