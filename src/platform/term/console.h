// The console: the one screen, keyboard, mouse, sound and colour setting of the program,
// reachable from anywhere through console(), with short free functions for the common calls.
//
// Start-up: main() calls start_console_from_environment() (a terminal, or headless when
// TBK_HEADLESS=1) and end_console() on the way out (also registered with atexit, the
// terminate handler and the os error handler's terminal restore; the os shell hands the
// terminal over through suspend_console/resume_console).
// Tests: use_headless("{F2}abc{ENTER}") makes a fresh console on the headless backend; draw
// and read keys as the program does, then read console().screen().text() (25 lines of UTF-8)
// or .attr_text(). Before any start, console() is a headless console with no keys.
//
// Environment (read by start_console_from_environment):
//   TBK_HEADLESS=1   no terminal; keys from TBK_KEYS (key_script.h syntax); at end_console()
//                    the screen's text is written to the file TBK_SCREEN names (if set): the
//                    screen at the moment the keys ran out, when they did
//   TBK_SOUND=off    no bell
//   TBK_MOUSE        the mouse reports taken: buttons and wheel (default), "motion" as well,
//                    or "off" (see mouse.h)
//   TBK_BLINK=bright blink shown as a bright background (for terminals that do not blink)
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/term/backend.h"
#include "platform/term/colour.h"
#include "platform/term/headless.h"
#include "platform/term/keyboard.h"
#include "platform/term/keys.h"
#include "platform/term/mouse.h"
#include "platform/term/screen.h"
#include "platform/term/sound.h"

namespace tbk::term {

class Console {
 public:
  explicit Console(std::unique_ptr<Backend> backend, std::unique_ptr<Sound> sound = nullptr);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }
  Keyboard& keyboard() { return keyboard_; }
  Mouse& mouse() { return mouse_; }
  Sound& sound() { return *sound_; }
  Backend& backend() { return *backend_; }
  WaitClock& clock() { return backend_->clock(); }
  // The headless backend, or nullptr on a terminal.
  HeadlessBackend* headless() { return headless_; }
  // The recorded tunes when headless, else nullptr.
  RecordingSound* recorded_sound() { return recording_; }

  // The current colour setting.
  const ColourSet& colours() const { return colours_; }
  std::string colour() const { return colour_text(colours_); }
  // Sets it from a colour string (pairs not given stay); returns the previous setting's text.
  std::string set_colour(std::string_view text);
  void set_colours(const ColourSet& set) { colours_ = set; }
  Attr standard() const { return colours_.standard(); }
  Attr enhanced() const { return colours_.enhanced(); }
  Attr unselected() const { return colours_.unselected(); }
  bool is_colour() const { return backend_->is_colour(); }

  // Shows the screen now (key reads do this themselves; the free drawing functions below also
  // show it every 50 ms of work, so a progress bar moves).
  void refresh();
  void maybe_refresh();
  // Waits (shown first); virtual when headless.
  void pause(double seconds);

 private:
  std::unique_ptr<Backend> backend_;
  HeadlessBackend* headless_ = nullptr;
  std::unique_ptr<Sound> sound_;
  RecordingSound* recording_ = nullptr;
  Screen screen_;
  Mouse mouse_;
  Keyboard keyboard_;
  ColourSet colours_;
  double last_present_ = -1.0;
};

Console& console();
// Replaces the console (the old one is ended first). Sound defaults to the bell, or to a
// RecordingSound for a HeadlessBackend.
Console& install_console(std::unique_ptr<Backend> backend, std::unique_ptr<Sound> sound = nullptr);
// A fresh headless console with this key script; returns its backend.
HeadlessBackend& use_headless(std::string_view key_script = {});
// Picks the backend from the environment (see above). Throws os::OsError when no terminal is
// available or TBK_KEYS is not a key script.
void start_console_from_environment();
// Writes TBK_SCREEN when headless, puts the terminal back; idempotent.
void end_console();
// Headless: the program's time of day (os clock) moves on with every virtual wait, so a
// 3-second message also takes 3 seconds of the program's clock. The environment start does
// this; a test may call it after use_headless().
void follow_virtual_clock();
// Hands the terminal to another program (a shell command) and takes it back, redrawn.
void suspend_console();
void resume_console();

// --- the common calls, on console() ---------------------------------------------------------

// Text at a position in the standard colour, in an attribute, or in a colour string's first
// pair.
void say(int row, int col, std::string_view text);
void say(int row, int col, std::string_view text, Attr attr);
void say_in(int row, int col, std::string_view text, std::string_view colour);
// Text in the enhanced colour (an entry field shown but not edited uses unselected()).
void say_enhanced(int row, int col, std::string_view text);

void box(int top, int left, int bottom, int right, std::string_view frame);  // standard colour
void clear(int top, int left, int bottom, int right);                        // standard colour
void clear_screen();  // whole screen in the standard colour, cursor to 0,0
void scroll(int top, int left, int bottom, int right, int lines);

SavedArea save_area(int top, int left, int bottom, int right);
void restore_area(const SavedArea& area);
SavedArea save_screen();
void restore_screen(const SavedArea& area);

void set_cursor(int row, int col);
// Sets the shape; returns the previous one.
CursorShape set_cursor_shape(CursorShape shape);
CursorShape cursor_shape();

std::string colour();
std::string set_colour(std::string_view text);  // returns the previous text

int inkey();                // no wait
int inkey(double seconds);  // 0 = no limit
int lastkey();
int nextkey();
void clear_keys();
void keyboard(std::string_view key_script);  // replaces type-ahead
void insert_keys_front(std::span<const int> keys);
bool put_key(int key);

void play(std::string_view tune, std::span<const Note> notes);

// Saves a rectangle, the colour and the cursor (shape and place); puts them back in that order
// when it goes out of scope, as every box does.
class ScreenGuard {
 public:
  ScreenGuard(int top, int left, int bottom, int right);
  ScreenGuard(const ScreenGuard&) = delete;
  ScreenGuard& operator=(const ScreenGuard&) = delete;
  ~ScreenGuard();
  // Keep what was drawn (a box left on screen).
  void keep_area() { area_.cells.clear(); }

 private:
  SavedArea area_;
  std::string colour_;
  CursorShape shape_;
  int row_, col_;
};

}  // namespace tbk::term
