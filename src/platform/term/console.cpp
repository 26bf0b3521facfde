/*
 * Owns the program's single console from installation to its end, and forwards the short drawing,
 * key and sound functions to it. Drawing changes the Screen held in memory; refresh hands that to
 * the backend, and maybe_refresh does so only when enough time has passed since the last showing.
 * The start from the environment chooses a backend and hooks end_console into the ways the program
 * can stop, with g_ended keeping the closing work to once per installed console.
 */
#include "platform/term/console.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "platform/os/clock.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "platform/os/shell.h"
#include "platform/term/curses_backend.h"
#include "platform/term/key_script.h"

namespace tbk::term {

namespace {

std::unique_ptr<Console> g_console;
// True from end_console until the next install; the console object itself stays in place
// meanwhile.
bool g_ended = false;
std::string g_screen_file;  // TBK_SCREEN of a headless run
std::terminate_handler g_previous_terminate = nullptr;

// Headless runs record their tunes whatever TBK_SOUND says, since that test comes first.
std::unique_ptr<Sound> default_sound(Backend& backend, bool headless) {
  if (headless) return std::make_unique<RecordingSound>();
  const char* s = std::getenv("TBK_SOUND");
  if (s && std::string_view(s) == "off") return std::make_unique<SilentSound>();
  return std::make_unique<BellSound>(backend);
}

}  // namespace

// Members are built in the order the class declares them, and the initialisers rely on it: the
// default sound needs backend_ and headless_, and keyboard_ takes the screen and the mouse. The
// backend must not be null, as it is dereferenced here.
Console::Console(std::unique_ptr<Backend> backend, std::unique_ptr<Sound> sound)
    : backend_(std::move(backend)),
      headless_(dynamic_cast<HeadlessBackend*>(backend_.get())),
      sound_(sound ? std::move(sound) : default_sound(*backend_, headless_ != nullptr)),
      recording_(dynamic_cast<RecordingSound*>(sound_.get())),
      keyboard_(*backend_, screen_, mouse_) {
  // The mouse is built before the keyboard, so it can only be given the keyboard once both exist.
  mouse_.attach(keyboard_);
}

std::string Console::set_colour(std::string_view text) {
  std::string previous = colour();
  colours_ = parse_colour(text, colours_);
  return previous;
}

void Console::refresh() {
  backend_->present(screen_);
  last_present_ = clock().now();
}

// After a showing at 0.00 s, drawing at 0.02 and 0.04 s stays in memory and drawing at 0.06 s
// shows it all. The last changes of a burst may therefore wait for a later refresh.
void Console::maybe_refresh() {
  if (headless_) return;
  if (clock().now() - last_present_ >= 0.05) refresh();
}

void Console::pause(double seconds) {
  // Shown before sleeping, or a message just drawn would stay unseen during the wait meant for
  // reading it.
  refresh();
  clock().sleep(seconds);
}

Console& console() {
  if (!g_console) install_console(std::make_unique<HeadlessBackend>());
  return *g_console;
}

Console& install_console(std::unique_ptr<Backend> backend, std::unique_ptr<Sound> sound) {
  // The old console is ended while g_screen_file still names its file; the name is cleared below
  // so the new console does not write there. References obtained from console() earlier are
  // invalid once the old object is replaced.
  if (g_console) end_console();
  g_console = std::make_unique<Console>(std::move(backend), std::move(sound));
  g_ended = false;
  g_screen_file.clear();
  return *g_console;
}

// The backend is built before install_console is entered, so if its constructor throws, the
// present console stays as it was.
HeadlessBackend& use_headless(std::string_view key_script) {
  return *install_console(std::make_unique<HeadlessBackend>(key_script)).headless();
}

void start_console_from_environment() {
  const MouseMode mouse = mouse_mode_from_environment();
  const char* headless = std::getenv("TBK_HEADLESS");
  if (headless && std::string_view(headless) == "1") {
    const char* keys = std::getenv("TBK_KEYS");
    try {
      use_headless(keys ? keys : "");
    } catch (const KeyScriptError& e) {
      // The script comes from whoever started the program, not from the program itself.
      throw os::OsError(std::string("TBK_KEYS: ") + e.what());
    }
    const char* screen = std::getenv("TBK_SCREEN");
    // Set after use_headless, because installing a console clears this name.
    if (screen) g_screen_file = screen;
    follow_virtual_clock();
  } else {
    install_console(make_curses_backend(mouse));
  }
  console().mouse().set_mode(mouse);
  // The hooks are registered once per process even if the start is repeated. A second
  // set_terminate would return our own handler as the previous one, and it would then call itself
  // without end.
  static bool registered = false;
  if (!registered) {
    registered = true;
    os::set_terminal_restore([] { end_console(); });
    os::set_terminal_handover([] { suspend_console(); }, [] { resume_console(); });
    std::atexit([] { end_console(); });
    // An uncaught failure still leaves the terminal usable and the headless screen written.
    g_previous_terminate = std::set_terminate([] {
      end_console();
      if (g_previous_terminate) g_previous_terminate();
      // Reached when there was no previous handler or it returned; a terminate handler must not
      // return.
      std::abort();
    });
  }
}

void end_console() {
  if (!g_console || g_ended) return;
  // Set before any work, so that a further call from another exit hook returns at once.
  g_ended = true;
  if (!g_screen_file.empty()) {
    const HeadlessBackend* h = g_console->headless();
    // Once the keys have run out, the screen kept from that moment is written instead of the
    // present one, which may have changed since.
    const bool ran_out = h && h->screen_when_keys_ran_out();
    try {
      os::write_file(g_screen_file,
                     ran_out ? *h->screen_when_keys_ran_out() : g_console->screen().text());
    } catch (const std::exception&) {
      // The run is ending; a screen file that cannot be written must not hide its result.
    }
  }
  g_console->backend().suspend();
}

void follow_virtual_clock() {
  HeadlessBackend* h = console().headless();
  if (!h) return;
  // Held by shared pointer because the remainder must outlive this function and be common to all
  // copies of the callback.
  auto carry = std::make_shared<double>(0.0);  // parts of a hundredth not yet passed on
  h->virtual_clock().on_advance = [carry](double seconds) {
    *carry += seconds * 100.0;
    // Waits of 0.004 s add up to 0.4, 0.8 and 1.2 hundredths, so the third passes on 1 and keeps
    // 0.2. The small addition stops rounding from losing a step: 0.29 * 100 comes out just below
    // 29 and would be cut to 28.
    auto whole = static_cast<std::int64_t>(*carry + 1e-6);
    *carry -= static_cast<double>(whole);
    if (whole > 0) os::step_clock(whole);
  };
}

void suspend_console() { console().backend().suspend(); }

void resume_console() {
  console().backend().resume();
  // The other program may have written over the terminal, so the screen held in memory is shown
  // again, after the backend has taken the terminal back.
  console().refresh();
}

// --- the common calls -----------------------------------------------------------------------

void say(int row, int col, std::string_view text) { say(row, col, text, console().standard()); }

void say(int row, int col, std::string_view text, Attr attr) {
  console().screen().say(row, col, text, attr);
  console().maybe_refresh();
}

void say_in(int row, int col, std::string_view text, std::string_view colour) {
  // Cuts at the first comma, so "W+/B,N/W" draws in "W+/B"; an empty or unreadable pair falls back
  // to the standard colour.
  say(row, col, text, parse_colour_pair(colour.substr(0, colour.find(',')), console().standard()));
}

void say_enhanced(int row, int col, std::string_view text) {
  say(row, col, text, console().enhanced());
}

void box(int top, int left, int bottom, int right, std::string_view frame) {
  console().screen().box(top, left, bottom, right, frame, console().standard());
  console().maybe_refresh();
}

void clear(int top, int left, int bottom, int right) {
  console().screen().clear(top, left, bottom, right, console().standard());
  console().maybe_refresh();
}

void clear_screen() {
  console().screen().clear_all(console().standard());
  console().screen().set_cursor(0, 0);
  console().maybe_refresh();
}

void scroll(int top, int left, int bottom, int right, int lines) {
  console().screen().scroll(top, left, bottom, right, lines, console().standard());
  console().maybe_refresh();
}

SavedArea save_area(int top, int left, int bottom, int right) {
  return console().screen().save(top, left, bottom, right);
}
void restore_area(const SavedArea& area) {
  console().screen().restore(area);
  console().maybe_refresh();
}
SavedArea save_screen() { return console().screen().save_all(); }
void restore_screen(const SavedArea& area) { restore_area(area); }

// Unlike the drawing calls, this does not ask for a refresh.
void set_cursor(int row, int col) { console().screen().set_cursor(row, col); }
CursorShape set_cursor_shape(CursorShape shape) {
  CursorShape old = console().screen().cursor_shape();
  console().screen().set_cursor_shape(shape);
  return old;
}
CursorShape cursor_shape() { return console().screen().cursor_shape(); }

std::string colour() { return console().colour(); }
std::string set_colour(std::string_view text) { return console().set_colour(text); }

int inkey() { return console().keyboard().inkey(); }
int inkey(double seconds) { return console().keyboard().inkey(seconds); }
int lastkey() { return console().keyboard().lastkey(); }
int nextkey() { return console().keyboard().nextkey(); }
void clear_keys() { console().keyboard().clear(); }
void keyboard(std::string_view key_script) { console().keyboard().keyboard(key_script); }
void insert_keys_front(std::span<const int> keys) { console().keyboard().insert_front(keys); }
bool put_key(int key) { return console().keyboard().put(key); }

void play(std::string_view tune, std::span<const Note> notes) {
  console().sound().play(tune, notes);
}

// Only reads the console's state, so the caller sets its own colours and draws after creating the
// guard.
ScreenGuard::ScreenGuard(int top, int left, int bottom, int right)
    : area_(save_area(top, left, bottom, right)),
      colour_(colour()),
      shape_(cursor_shape()),
      row_(console().screen().cursor_row()),
      col_(console().screen().cursor_col()) {}

ScreenGuard::~ScreenGuard() {
  // keep_area empties the saved cells, so the drawing stays, while colour and cursor are still put
  // back.
  if (!area_.empty()) restore_area(area_);
  // The saved text names all five pairs, so no pair set during the guard's life survives.
  set_colour(colour_);
  set_cursor_shape(shape_);
  set_cursor(row_, col_);
}

}  // namespace tbk::term
