// The ncursesw terminal. Output: the virtual screen row by row, only rows that changed.
// Input: raw mode with the keypad off, so that every byte reaches InputDecoder, which knows
// the sequences of the terminals we meet (and Ctrl+S, Ctrl+C stay keys, as on DOS).
#include "platform/term/curses_backend.h"

#include "platform/os/file.h"
#include "platform/term/cp437.h"
#include "platform/term/input_decoder.h"
#include "platform/term/mouse.h"

// Has to stand before curses.h, which looks at it when deciding whether to declare the
// wide-character calls used below, such as get_wch and setcchar.
#define NCURSES_WIDECHAR 1
#include <curses.h>
// Curses macros that collide with the names of our own functions.
#undef timeout
#undef scroll
#undef clear
#include <fmt/format.h>
#include <langinfo.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <string>

namespace tbk::term {

class CursesBackend;

namespace {

// --- what the signal handlers need, prepared before they can run --------------------------

char g_reset[1024];
// Zero until the constructor has composed the string, so a crash before that sends no sequences.
std::size_t g_reset_len = 0;
// The line settings found before curses changed them; both suspend and hard_reset put them back.
struct termios g_saved_termios;
bool g_have_termios = false;
// The last stop signal recorded, 0 for none. read_input polls it, and nothing here sets it back to
// 0.
volatile std::sig_atomic_t g_signal = 0;
CursesBackend* g_active = nullptr;
std::terminate_handler g_previous_terminate = nullptr;

// Runs inside signal handlers, so it keeps to write and tcsetattr, which POSIX allows there, and
// sends bytes composed beforehand instead of calling curses.
void hard_reset() {
  if (g_reset_len > 0) {
    ssize_t ignored = ::write(STDOUT_FILENO, g_reset, g_reset_len);
    (void)ignored;
  }
  if (g_have_termios) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
}

// The default action is put back before the signal is raised again, so the process ends by that
// signal and its parent sees the real cause.
extern "C" void on_crash(int sig) {
  hard_reset();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// The first signal is only noted, since throwing from a handler is not possible; read_input turns
// it into an exception. The second is for a program that is not reading keys and would not notice
// the first.
extern "C" void on_stop_signal(int sig) {
  if (g_signal != 0) {  // asked twice: go now
    on_crash(sig);
    return;
  }
  g_signal = sig;
}

// A string that does not fit is left out whole, so the buffer never ends in half an escape
// sequence. The length stays at 1023 or less.
void add_reset(std::string_view s) {
  if (g_reset_len + s.size() >= sizeof g_reset) return;
  std::memcpy(g_reset + g_reset_len, s.data(), s.size());
  g_reset_len += s.size();
}

// tigetstr answers null for a capability the terminal lacks and -1 for a name that is no string
// capability; neither may reach add_reset. It needs the terminal description that newterm loads.
void add_cap(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s != nullptr && s != reinterpret_cast<char*>(-1)) add_reset(s);
}

// Buttons (and the wheel) only, or every movement too; SGR reports either way.
constexpr std::string_view kMouseButtons = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseMotion = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
// Switches motion reports off as well, so the one string undoes either mode.
constexpr std::string_view kMouseOff = "\x1b[?1003l\x1b[?1006l\x1b[?1000l";

std::string_view mouse_on(MouseMode mode) {
  switch (mode) {
    case MouseMode::Off:
      return {};
    case MouseMode::Buttons:
      return kMouseButtons;
    case MouseMode::Motion:
      return kMouseMotion;
  }
  return {};
}

// Bypasses curses. Text still waiting in stdio is flushed first, so the sequence cannot overtake
// it.
void write_out(std::string_view s) {
  std::fflush(stdout);
  ssize_t ignored = ::write(STDOUT_FILENO, s.data(), s.size());
  (void)ignored;
}

// CGA colour number to the terminal's ANSI number: swap bits 0 and 2.
int ansi(int cga) { return ((cga & 1) << 2) | (cga & 2) | ((cga & 4) >> 2) | (cga & 8); }

// What one CP437 code is drawn as, worked out once by build_glyphs and looked up by draw for each
// cell.
struct Glyph {
  wchar_t wc = L' ';
  attr_t extra = 0;  // A_ALTCHARSET for line-drawing stand-ins
};

}  // namespace

TerminalSignal::TerminalSignal(int signo)
    : std::runtime_error(fmt::format("ended by signal {}", signo)), signo_(signo) {}

class CursesBackend final : public Backend {
 public:
  explicit CursesBackend(MouseMode mouse);
  ~CursesBackend() override;

  void present(const Screen& screen) override;
  std::optional<InputEvent> read_input(int timeout_ms) override;
  void beep() override { ::beep(); }
  TermSize size() const override {
    int r, c;
    getmaxyx(stdscr, r, c);
    return {r, c};
  }
  bool is_colour() const override { return has_colors(); }
  WaitClock& clock() override { return clock_; }
  void discard_input() override;
  void suspend() override;
  void resume() override;

 private:
  void build_glyphs();
  // Returns the attributes and hands the colour pair back through pair; the pair is set up on its
  // first use.
  attr_t attrs_for(Attr a, short& pair);
  bool too_small() const {
    TermSize s = size();
    return s.rows < kRows || s.cols < kCols;
  }
  void show_too_small();
  void draw(const Screen& screen, bool all);
  bool poll_char(int timeout_ms);  // feeds the decoder; false on time-out
  bool check_resize();

  SteadyClock clock_;
  InputDecoder decoder_;
  std::array<Glyph, 256> glyph_{};
  // The last screen handed to present or draw. It is kept even when the terminal is too small to
  // show it, so that a resize or resume can repaint without the caller.
  Screen shown_;
  // False when the terminal may show something other than shown_; present then paints the rows
  // without comparing them.
  bool shown_valid_ = false;
  std::uint64_t shown_version_ = ~0ull;
  TermSize last_size_;
  // 0 for monochrome, otherwise 8 or 16; it selects the branch in attrs_for.
  int colours_ = 0;
  bool bright_background_ = false;
  // Indexed by pair number: true once init_pair has been called for that pair.
  std::bitset<65536> pair_ready_;
  // How long read_input waits for the next byte of an unfinished sequence before it calls the
  // decoder's timeout.
  int esc_delay_ms_ = 25;
  // True between suspend and resume. It makes both harmless to repeat and keeps present from
  // drawing meanwhile.
  bool ended_ = false;
  bool xterm_like_ = false;
  MouseMode mouse_ = MouseMode::Buttons;
};

CursesBackend::CursesBackend(MouseMode mouse)
    : decoder_([] {
        const char* t = std::getenv("TERM");
        return t && std::strncmp(t, "linux", 5) == 0;
      }()),
      mouse_(mouse) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
    throw os::OsError("Tollbook needs a terminal (or TBK_HEADLESS=1 to run without one)");
  // Must come before newterm and raw, which change these settings.
  if (::tcgetattr(STDIN_FILENO, &g_saved_termios) == 0) g_have_termios = true;
  // LINES and COLUMNS would override the real size.
  ::unsetenv("LINES");
  ::unsetenv("COLUMNS");
  // Needed before newterm and build_glyphs: curses and nl_langinfo both go by the current locale.
  std::setlocale(LC_ALL, "");
  // atoi gives 0 for text that is no number, so "0" and "abc" both end up as 1 ms.
  if (const char* e = std::getenv("ESCDELAY")) esc_delay_ms_ = std::max(1, std::atoi(e));
  if (const char* b = std::getenv("TBK_BLINK"))
    bright_background_ = std::string_view(b) == "bright";
  const char* term = std::getenv("TERM");
  std::string_view t = term ? term : "";
  xterm_like_ = t.starts_with("xterm") || t.starts_with("tmux") || t.starts_with("screen");

  // Ours before initscr, so curses leaves SIGINT and SIGTERM to us (it keeps SIGWINCH).
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(s, &sa, nullptr);
  sa.sa_handler = on_crash;
  // The handler is removed as it is entered, so a second fault of the same kind inside it takes
  // the default action instead of looping.
  sa.sa_flags = SA_RESETHAND;
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::sigaction(s, &sa, nullptr);

  // initscr would end the program on failure; newterm returns null, which can be reported as an
  // exception.
  if (newterm(nullptr, stdout, stdin) == nullptr)
    throw os::OsError(fmt::format("cannot use the terminal \"{}\"", t));
  raw();
  noecho();
  // Stops carriage return being turned into newline on input, so Enter and Ctrl+J arrive as
  // different bytes.
  nonl();
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    // attrs_for numbers its pairs 1 + fg + 16 * bg. With fg up to 15 and bg up to 7 the highest is
    // 1 + 15 + 112 = 128, which with pair 0 makes 129.
    colours_ = COLORS >= 16 && COLOR_PAIRS >= 129 ? 16 : 8;
    // Bright backgrounds take bg up to 15, so the highest pair is 1 + 15 + 240 = 256 and 257 pairs
    // are needed.
    if (COLOR_PAIRS <= 256) bright_background_ = false;
  }
  // Started afresh, so that a second backend does not append to the string of the first.
  g_reset_len = 0;
  add_reset(kMouseOff);
  if (xterm_like_) add_reset("\x1b[>4m\x1b[?1036l\x1b[?1039l");
  for (const char* cap : {"rmcup", "sgr0", "cnorm", "rmkx"}) add_cap(cap);
  build_glyphs();
  erase();
  refresh();
  write_out(mouse_on(mouse_));
  // Ctrl+Enter as its own key, and Alt as ESC prefix, where the terminal can.
  if (xterm_like_) write_out("\x1b[>4;1m\x1b[?1036h\x1b[?1039h");
  last_size_ = size();
  g_active = this;
  // An uncaught exception would otherwise print its message onto the curses screen; the terminal
  // is put back before the earlier handler runs.
  std::terminate_handler prev = std::set_terminate([] {
    restore_terminal();
    if (g_previous_terminate) g_previous_terminate();
    std::abort();
  });
  // Kept from the first time only. A later backend gets our own handler back as prev, and calling
  // that from itself would not end.
  if (!g_previous_terminate) g_previous_terminate = prev;
}

CursesBackend::~CursesBackend() {
  suspend();
  if (g_active == this) g_active = nullptr;
}

// Finds a drawable form for each of the 256 codes in three tries: the Unicode character itself,
// the terminal's line-drawing set, then plain ASCII. A double vertical line may thus end as
// ACS_VLINE or as a bar.
void CursesBackend::build_glyphs() {
  const char* cs = nl_langinfo(CODESET);
  const bool utf8 = cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
  for (int b = 0; b < 256; ++b) {
    char32_t u = cp437_to_unicode(static_cast<std::uint8_t>(b));
    Glyph g;
    g.wc = static_cast<wchar_t>(u);
    char mb[MB_LEN_MAX];
    std::mbstate_t st{};
    // UTF-8 can encode every one of them; in another locale wcrtomb is asked. The width must also
    // be exactly 1, or the rest of the row would shift.
    bool shows = utf8 || (std::wcrtomb(mb, g.wc, &st) != static_cast<std::size_t>(-1));
    if (shows && ::wcwidth(g.wc) == 1) {
      glyph_[b] = g;
      continue;
    }
    chtype acs = 0;
    switch (u) {
      case U'─':
      case U'═':
        acs = ACS_HLINE;
        break;
      case U'│':
      case U'║':
        acs = ACS_VLINE;
        break;
      case U'┌':
      case U'╔':
      case U'╒':
      case U'╓':
        acs = ACS_ULCORNER;
        break;
      case U'┐':
      case U'╗':
      case U'╕':
      case U'╖':
        acs = ACS_URCORNER;
        break;
      case U'└':
      case U'╚':
      case U'╘':
      case U'╙':
        acs = ACS_LLCORNER;
        break;
      case U'┘':
      case U'╝':
      case U'╛':
      case U'╜':
        acs = ACS_LRCORNER;
        break;
      case U'├':
      case U'╠':
      case U'╞':
      case U'╟':
        acs = ACS_LTEE;
        break;
      case U'┤':
      case U'╣':
      case U'╡':
      case U'╢':
        acs = ACS_RTEE;
        break;
      case U'┬':
      case U'╦':
      case U'╤':
      case U'╥':
        acs = ACS_TTEE;
        break;
      case U'┴':
      case U'╩':
      case U'╧':
      case U'╨':
        acs = ACS_BTEE;
        break;
      case U'┼':
      case U'╬':
      case U'╪':
      case U'╫':
        acs = ACS_PLUS;
        break;
      case U'▒':
        acs = ACS_CKBOARD;
        break;
      case U'░':
        acs = ACS_BOARD;
        break;
      case U'█':
        acs = ACS_BLOCK;
        break;
      case U'·':
        acs = ACS_BULLET;
        break;
      case U'°':
        acs = ACS_DEGREE;
        break;
      case U'±':
        acs = ACS_PLMINUS;
        break;
      case U'≤':
        acs = ACS_LEQUAL;
        break;
      case U'≥':
        acs = ACS_GEQUAL;
        break;
      case U'π':
        acs = ACS_PI;
        break;
      case U'£':
        acs = ACS_STERLING;
        break;
      case U'→':
        acs = ACS_RARROW;
        break;
      case U'←':
        acs = ACS_LARROW;
        break;
      case U'↑':
        acs = ACS_UARROW;
        break;
      case U'↓':
        acs = ACS_DARROW;
        break;
      default:
        break;
    }
    if (acs != 0 && (acs & A_CHARTEXT) != 0) {
      // A chtype packs character and attributes together; setcchar wants them apart.
      glyph_[b] = {static_cast<wchar_t>(acs & A_CHARTEXT), static_cast<attr_t>(acs & A_ATTRIBUTES)};
      continue;
    }
    char ascii = '?';
    switch (u) {
      case U'▓':
      case U'█':
      case U'■':
        ascii = '#';
        break;
      case U'▒':
        ascii = ':';
        break;
      case U'░':
        ascii = '.';
        break;
      case U'►':
        ascii = '>';
        break;
      case U'◄':
        ascii = '<';
        break;
      case U'▼':
        ascii = 'v';
        break;
      case U'▲':
        ascii = '^';
        break;
      case U'─':
      case U'═':
        ascii = '-';
        break;
      case U'│':
      case U'║':
        ascii = '|';
        break;
      case U'£':
        ascii = 'L';
        break;
      default:
        // The straight lines were taken above, so the rest of the box-drawing block, corners and
        // junctions, becomes a plus. A no-break space becomes a blank, and what is still unmatched
        // stays a question mark.
        if (u >= 0x2500 && u <= 0x257F)
          ascii = '+';
        else if (u == 0xA0)
          ascii = ' ';
        break;
    }
    glyph_[b] = {static_cast<wchar_t>(ascii), 0};
  }
}

attr_t CursesBackend::attrs_for(Attr a, short& pair) {
  int fg = attr_fg(a), bg = attr_bg(a);
  bool blink = attr_blink(a);
  attr_t at = 0;
  pair = 0;
  if (colours_ == 0) {  // monochrome: light on dark or reversed
    if (bg != 0) at |= A_REVERSE;
    if (fg & 8) at |= A_BOLD;
    if (blink) at |= A_BLINK;
    return at;
  }
  if (colours_ == 16) {
    int b = bg;
    if (blink && bright_background_)
      b += 8;
    else if (blink)
      at |= A_BLINK;
    // Light grey (7) on blue (1) is 1 + 7 + 16 = 24. The 1 keeps clear of pair 0, which init_pair
    // is not used for.
    int p = 1 + fg + 16 * b;
    if (!pair_ready_[p]) {
      init_pair(static_cast<short>(p), static_cast<short>(ansi(fg)), static_cast<short>(ansi(b)));
      pair_ready_[p] = true;
    }
    pair = static_cast<short>(p);
    return at;
  }
  // Eight colours: bright foreground as bold; W/N is pair 0.
  if (fg & 8) at |= A_BOLD;
  if (blink) at |= A_BLINK;
  // The XOR makes white on black come out as 0, the terminal's default pair. Yellow on blue: fg 14
  // is bold plus 6, ansi(6) = 3, 3 ^ 7 = 4, and ansi(1) = 4 gives 4 + 32 = 36. The highest is 63,
  // so 64 pairs are enough.
  int p = (ansi(fg & 7) ^ 7) + 8 * ansi(bg);
  if (p != 0 && !pair_ready_[p]) {
    init_pair(static_cast<short>(p), static_cast<short>(ansi(fg & 7)),
              static_cast<short>(ansi(bg)));
    pair_ready_[p] = true;
  }
  pair = static_cast<short>(p);
  return at;
}

// With all false, rows equal to shown_ are skipped, which is right only while the terminal really
// shows shown_.
void CursesBackend::draw(const Screen& screen, bool all) {
  std::array<cchar_t, kCols> row{};
  for (int r = 0; r < kRows; ++r) {
    if (!all) {
      bool same = true;
      for (int c = 0; c < kCols && same; ++c) same = shown_.at(r, c) == screen.at(r, c);
      if (same) continue;
    }
    for (int c = 0; c < kCols; ++c) {
      Cell cell = screen.at(r, c);
      short pair = 0;
      attr_t at = attrs_for(cell.attr, pair);
      const Glyph& g = glyph_[cell.ch];
      wchar_t wc[2] = {g.wc, L'\0'};
      setcchar(&row[c], wc, at | g.extra, pair, nullptr);
    }
    // This call neither wraps nor scrolls, so the last column of the last row can be written like
    // the others.
    mvadd_wchnstr(r, 0, row.data(), kCols);
  }
  shown_ = screen;
  shown_valid_ = true;
  switch (screen.cursor_shape()) {
    case CursorShape::Hidden:
      curs_set(0);
      break;
    case CursorShape::Normal:
      curs_set(1);
      break;
    case CursorShape::Block:
      curs_set(2);
      break;
  }
  // Comes after the rows, since writing them moves the curses cursor, and before refresh, which
  // leaves the terminal's cursor there.
  move(screen.cursor_row(), screen.cursor_col());
  refresh();
}

void CursesBackend::show_too_small() {
  TermSize s = size();
  erase();
  curs_set(0);
  std::string msg = fmt::format("needs 80x25, now {}x{}", s.cols, s.rows);
  // Cut at the window's width. A negative count would mean the whole string, hence the lower limit
  // of 0.
  mvaddnstr(0, 0, msg.c_str(), std::max(0, s.cols));
  refresh();
  shown_valid_ = false;
}

void CursesBackend::present(const Screen& screen) {
  if (ended_) return;
  if (too_small()) {
    show_too_small();
    // Not drawn, only remembered, so that check_resize can show it once there is room.
    shown_ = screen;
    return;
  }
  // An unchanged version spares the comparison of cells, but only if the terminal still shows that
  // screen.
  if (shown_valid_ && screen.version() == shown_version_) return;
  shown_version_ = screen.version();
  draw(screen, !shown_valid_);
}

// Returns true for a change of size in either direction, also when the new size is too small;
// read_input tells the two apart.
bool CursesBackend::check_resize() {
  TermSize s = size();
  if (s.rows == last_size_.rows && s.cols == last_size_.cols) return false;
  last_size_ = s;
  if (too_small()) {
    show_too_small();
  } else {
    erase();  // a larger terminal: the part beyond 80x25 stays blank
    shown_valid_ = false;
    // A copy, because draw assigns to shown_ while its argument is still in use.
    draw(Screen(shown_), true);
  }
  return true;
}

// True means that something was read, not that an event is ready: a byte may be the middle of a
// sequence, and a resize feeds the decoder nothing.
bool CursesBackend::poll_char(int timeout_ms) {
  wtimeout(stdscr, timeout_ms);
  wint_t wc = 0;
  int rc = get_wch(&wc);
  if (rc == ERR) return false;
  if (rc == KEY_CODE_YES) {
    if (wc == KEY_RESIZE) check_resize();
    return true;
  }
  decoder_.feed(static_cast<char32_t>(wc));
  return true;
}

// A negative time-out waits without limit, 0 takes what is there already. Returns nothing on
// time-out and throws TerminalSignal after a stop signal.
std::optional<InputEvent> CursesBackend::read_input(int timeout_ms) {
  const double deadline = clock_.now() + (timeout_ms < 0 ? 0 : timeout_ms / 1000.0);
  for (;;) {
    if (g_signal != 0) {
      int s = g_signal;
      throw TerminalSignal(s);
    }
    if (check_resize() && !too_small()) return InputEvent{InputEvent::Type::Resize, 0, {}};
    if (too_small()) {  // wait until the user makes it bigger; keys meanwhile are dropped
      poll_char(50);
      while (decoder_.has_event()) decoder_.pop();
      continue;
    }
    if (decoder_.has_event()) return decoder_.pop();
    // Looked at before the deadline, so a sequence that has begun is finished or timed out even if
    // the caller's time is up.
    if (decoder_.pending()) {
      if (!poll_char(esc_delay_ms_)) decoder_.timeout();
      continue;
    }
    // Waiting goes in slices of 50 ms at most, so that signals and size changes are noticed. A
    // time-out of 120 ms takes about 50, 50 and 20.
    int wait = 50;
    if (timeout_ms >= 0) {
      double left = deadline - clock_.now();
      if (left <= 0) {
        // One last look without waiting; a byte found here sends the loop round again to be
        // decoded.
        if (poll_char(0)) continue;
        return std::nullopt;
      }
      // Rounded up: 1.2 ms left waits 2, and 0.4 ms waits 1 rather than spinning on 0.
      wait = std::min(50, std::max(1, static_cast<int>(left * 1000.0 + 0.999)));
    }
    poll_char(wait);
  }
}

void CursesBackend::discard_input() {
  flushinp();
  while (poll_char(0)) {
  }
  // Before the queue is emptied, so that whatever the decoder makes of a half-read sequence is
  // dropped too.
  decoder_.timeout();
  while (decoder_.has_event()) decoder_.pop();
}

void CursesBackend::suspend() {
  if (ended_) return;
  ended_ = true;
  if (!isendwin()) {
    curs_set(1);
    endwin();
  }
  write_out(kMouseOff);
  if (xterm_like_) write_out("\x1b[>4m\x1b[?1036l\x1b[?1039l");
  // Last, so that the settings saved at the start win over those endwin restored.
  if (g_have_termios) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
}

// The reverse of suspend: raw mode, then the screen, then the reports. The repaint is complete
// because other output may have overwritten the screen.
void CursesBackend::resume() {
  if (!ended_) return;
  ended_ = false;
  reset_prog_mode();
  refresh();
  write_out(mouse_on(mouse_));
  if (xterm_like_) write_out("\x1b[>4;1m\x1b[?1036h\x1b[?1039h");
  shown_valid_ = false;
  draw(Screen(shown_), true);
}

std::unique_ptr<Backend> make_curses_backend(MouseMode mouse) {
  return std::make_unique<CursesBackend>(mouse);
}

// Does nothing before the backend is ready or after it is destroyed; suspend itself ignores a
// second call.
void restore_terminal() {
  if (g_active != nullptr) g_active->suspend();
}

}  // namespace tbk::term
