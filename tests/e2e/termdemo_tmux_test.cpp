// The terminal backend end to end: the demo program of the screen layer in a private tmux
// server, keys sent by name, the screen read back with capture-pane.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

bool have_tmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

class Tmux {
 public:
  // background: run the program as a background job whose id is written to the file "pid", so a
  // test can signal it.
  explicit Tmux(bool background = false, const std::string& env = "") {
    static int n = 0;
    sock_ = "tbk_term_" + std::to_string(::getpid()) + "_" + std::to_string(++n);
    dir_ = fs::temp_directory_path() / sock_;
    fs::create_directories(dir_);
    std::string app = TBK_BINARY_DIR "/termdemo";
    std::string launch =
        "env -u LINES -u COLUMNS -u TBK_HEADLESS -u TBK_MOUSE LANG=C.UTF-8 TERM=tmux-256color "
        "ESCDELAY=25 " +
        env + " " + app;
    if (background) launch += " </dev/tty & echo $! > " + (dir_ / "pid").string() + "; wait $!";
    std::string inner = launch + "; echo $? > " + (dir_ / "rc.tmp").string() + " && mv " +
                        (dir_ / "rc.tmp").string() + " " + (dir_ / "rc").string() +
                        "; sleep 60";  // the pane stays alive, so its terminal state can be read
    tmux("new-session -d -s t -x 80 -y 25 '" + inner + "'");
    tmux("set -t t remain-on-exit on");
  }
  ~Tmux() {
    tmux("kill-server");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string tmux(const std::string& args) {
    return run("tmux -L " + sock_ + " -f /dev/null " + args + " 2>/dev/null");
  }
  std::string screen() { return tmux("capture-pane -t t -p -N"); }
  std::string screen_sgr() { return tmux("capture-pane -t t -p -N -e"); }
  void keys(const std::string& names) { tmux("send-keys -t t " + names); }
  void literal(const std::string& printf_text) {
    tmux("send-keys -t t -l \"$(printf '" + printf_text + "')\"");
  }

  int pid() {
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(dir_ / "pid");
      int p;
      if (in >> p) return p;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  // Polls the screen until it holds text (10 s at most).
  bool wait_for(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Polls until a row, blanks at its end cut off, reads text.
  bool wait_row(int row, const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      std::string s = screen();
      std::size_t at = 0;
      for (int r = 0; r < row && at != std::string::npos; ++r) at = s.find('\n', at) + 1;
      std::string line = s.substr(at, s.find('\n', at) - at);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (line == text) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The program's exit status, once it has ended (-1 when it does not end in 10 s).
  int exit_status() {
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(dir_ / "rc");
      int rc;
      if (in >> rc) return rc;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

 private:
  std::string sock_;
  fs::path dir_;
};

#define SKIP_WITHOUT_TMUX() \
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed"

TEST(TermdemoTmux, GlyphsAndColours) {
  SKIP_WITHOUT_TMUX();
  Tmux t;
  ASSERT_TRUE(t.wait_for("TERMDEMO")) << t.screen();
  std::string s = t.screen();
  EXPECT_NE(s.find("  ┌─────────────────┐                   ╔═══════════════════╗"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("  │                 │                   ║                   ║"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("  └─────────────────┘                   ╚═══════════════════╝"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("\n  ▓█►◄£ "), std::string::npos) << s;
  std::string e = t.screen_sgr();
  EXPECT_NE(e.find("\x1b[97m\x1b[41m▓█►◄£"), std::string::npos) << e;         // W+/R
  EXPECT_NE(e.find("\x1b[5m\x1b[97m\x1b[45mBLINK"), std::string::npos) << e;  // W+/RB*
  EXPECT_NE(e.find("\x1b[93mBRIGHT"), std::string::npos) << e;                // GR+/N
  t.keys("q");
  EXPECT_EQ(t.exit_status(), 0);
}

TEST(TermdemoTmux, KeysArriveAsXbaseCodes) {
  SKIP_WITHOUT_TMUX();
  Tmux t;
  ASSERT_TRUE(t.wait_for("TERMDEMO"));
  struct Step {
    const char* send;
    const char* log;
  };
  const Step steps[] = {
      {"F2", "LOG: -1"},
      {"S-F2", "LOG: -1 -11"},
      {"S-F8", "LOG: -1 -11 -17"},
      {"Escape", "LOG: -1 -11 -17 27"},
      {"C-j", "LOG: -1 -11 -17 27 10"},
      {"C-NPage", "LOG: -1 -11 -17 27 10 30"},
      {"C-PPage", "LOG: -1 -11 -17 27 10 30 31"},
      {"C-c", "LOG: -1 -11 -17 27 10 30 31 27"},
      {"Enter", "LOG: -1 -11 -17 27 10 30 31 27 13"},
      {"Home", "LOG: -1 -11 -17 27 10 30 31 27 13 1"},
  };
  for (const auto& s : steps) {
    t.keys(s.send);
    ASSERT_TRUE(t.wait_row(13, s.log)) << s.send << "\n" << t.screen();
  }
  t.literal("£");
  EXPECT_TRUE(t.wait_row(13, std::string(steps[9].log) + " 156")) << t.screen();
  t.keys("q");
  EXPECT_EQ(t.exit_status(), 0);
}

TEST(TermdemoTmux, MouseReportsBecomeMotionCountsAndPresses) {
  SKIP_WITHOUT_TMUX();
  Tmux t(false, "TBK_MOUSE=motion");
  ASSERT_TRUE(t.wait_for("TERMDEMO"));
  EXPECT_EQ(t.tmux("display -p -t t '#{mouse_all_flag} #{mouse_sgr_flag}'"), "1 1\n");
  t.keys("m");
  ASSERT_TRUE(t.wait_for("LOG: 109"));
  t.literal("\\033[<35;11;6M");  // baseline at column 10, row 5
  t.literal("\\033[<35;13;7M");  // two columns right, one row down
  EXPECT_TRUE(t.wait_for("MOUSE 1 16 16")) << t.screen();
  t.literal("\\033[<2;13;7M");  // right press where the pointer is
  EXPECT_TRUE(t.wait_for("MOUSE 8 0 0")) << t.screen();
  t.keys("q");
  EXPECT_EQ(t.exit_status(), 0);
}

// By default the terminal reports buttons and the wheel only: a click is a click wherever the
// pointer is, and the pointer's movement is left to the terminal.
TEST(TermdemoTmux, ByDefaultOnlyButtonsAndTheWheelAreReported) {
  SKIP_WITHOUT_TMUX();
  Tmux t;
  ASSERT_TRUE(t.wait_for("TERMDEMO"));
  EXPECT_EQ(t.tmux("display -p -t t '#{mouse_standard_flag} #{mouse_all_flag} #{mouse_sgr_flag}'"),
            "1 0 1\n");
  t.keys("m");
  ASSERT_TRUE(t.wait_for("LOG: 109"));
  t.literal("\\033[<35;11;6M\\033[<35;13;7M");  // motion, were it sent: nothing
  t.literal("\\033[<0;40;20M");                 // a press far away: the press alone
  EXPECT_TRUE(t.wait_for("MOUSE 2 0 0")) << t.screen();
  t.literal("\\033[<65;40;20M");  // the wheel down
  EXPECT_TRUE(t.wait_for("MOUSE 512 0 0")) << t.screen();
  t.keys("q");
  EXPECT_EQ(t.exit_status(), 0);
}

TEST(TermdemoTmux, MouseOffAsksTheTerminalForNothing) {
  SKIP_WITHOUT_TMUX();
  Tmux t(false, "TBK_MOUSE=off");
  ASSERT_TRUE(t.wait_for("TERMDEMO"));
  EXPECT_EQ(t.tmux("display -p -t t '#{mouse_any_flag} #{mouse_sgr_flag}'"), "0 0\n");
  t.keys("q");
  EXPECT_EQ(t.exit_status(), 0);
}

TEST(TermdemoTmux, SmallTerminalAsksToGrowAndRedraws) {
  SKIP_WITHOUT_TMUX();
  Tmux t;
  ASSERT_TRUE(t.wait_for("TERMDEMO"));
  t.tmux("resize-window -t t -x 70 -y 20");
  EXPECT_TRUE(t.wait_for("needs 80x25, now 70x20")) << t.screen();
  t.tmux("resize-window -t t -x 80 -y 25");
  EXPECT_TRUE(t.wait_for("TERMDEMO")) << t.screen();
  EXPECT_TRUE(t.wait_for("▓█►◄£"));
  t.keys("q");
  EXPECT_EQ(t.exit_status(), 0);
}

TEST(TermdemoTmux, TerminalIsLeftCleanAfterACrash) {
  SKIP_WITHOUT_TMUX();
  for (const char* how : {"k", "x"}) {  // a SIGSEGV, an uncaught exception
    Tmux t;
    ASSERT_TRUE(t.wait_for("TERMDEMO"));
    t.keys(how);
    int rc = t.exit_status();
    EXPECT_GT(rc, 128) << how;
    std::string flags =
        t.tmux("display -p -t t '#{alternate_on} #{mouse_any_flag} #{keypad_flag} #{cursor_flag}'");
    EXPECT_EQ(flags, "0 0 0 1\n") << how;  // main screen, no mouse, no keypad mode, cursor shown
  }
}

TEST(TermdemoTmux, AltCIsTheInterruptKey) {
  SKIP_WITHOUT_TMUX();
  Tmux t;
  ASSERT_TRUE(t.wait_for("TERMDEMO"));
  t.keys("M-c");
  EXPECT_EQ(t.exit_status(), 3);  // the program's own orderly ending
  EXPECT_TRUE(t.wait_for("termdemo interrupted by the user (Alt+C)")) << t.screen();
}

TEST(TermdemoTmux, StopSignalsEndTheProgramInOrderAtTheNextKeyRead) {
  SKIP_WITHOUT_TMUX();
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    Tmux t(true);
    ASSERT_TRUE(t.wait_for("TERMDEMO"));
    int pid = t.pid();
    ASSERT_GT(pid, 1);
    ASSERT_EQ(::kill(pid, sig), 0);
    EXPECT_EQ(t.exit_status(), 3) << "signal " << sig;  // the program's own orderly ending
    std::string flags =
        t.tmux("display -p -t t '#{alternate_on} #{mouse_any_flag} #{keypad_flag} #{cursor_flag}'");
    EXPECT_EQ(flags, "0 0 0 1\n") << "signal " << sig;
    EXPECT_TRUE(t.wait_for("termdemo ended by signal " + std::to_string(sig))) << t.screen();
  }
}

}  // namespace
