// What a display backend supplies: the narrow set of functions the console needs from a
// terminal (or from a test harness). Everything else (the screen, colours, the key queue,
// timed reads, the mouse services) is the console's own and the same for every backend.
#pragma once

#include <optional>

#include "platform/term/screen.h"
#include "platform/term/wait_clock.h"

namespace tbk::term {

// A mouse report in screen cells. Positions are absolute; the mouse services turn them into
// motion counts.
struct MouseReport {
  enum class Kind { Motion, Press, Release, WheelUp, WheelDown };
  Kind kind = Kind::Motion;
  int button = 0;  // 0 left, 1 middle, 2 right (Press/Release)
  int row = 0, col = 0;
  bool operator==(const MouseReport&) const = default;
};

struct InputEvent {
  enum class Type { Key, Mouse, Resize };
  Type type = Type::Key;
  int key = 0;  // Type::Key: an xBase key code (see keys.h)
  MouseReport mouse;
  bool operator==(const InputEvent&) const = default;

  static InputEvent of_key(int k) { return {Type::Key, k, {}}; }
  static InputEvent of_mouse(MouseReport m) { return {Type::Mouse, 0, m}; }
};

struct TermSize {
  int rows = kRows, cols = kCols;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Show the virtual screen (the backend sends only what changed) with its cursor.
  virtual void present(const Screen& screen) = 0;
  // Waits up to timeout_ms for one input event; a negative timeout waits without limit.
  // nullopt when the time ran out.
  virtual std::optional<InputEvent> read_input(int timeout_ms) = 0;
  // The terminal bell.
  virtual void beep() = 0;
  virtual TermSize size() const = 0;
  virtual bool is_colour() const = 0;
  // The clock timed reads are measured on.
  virtual WaitClock& clock() = 0;
  // Throws away what the user has typed so far (not yet read).
  virtual void discard_input() {}
  // Hands the terminal back (end of the program, before a shell command); idempotent.
  virtual void suspend() {}
  virtual void resume() {}
};

}  // namespace tbk::term
