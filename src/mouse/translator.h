// The mouse translator: mouse activity becomes keystrokes in the key queue, so that no screen
// needs to know about the mouse. The left button gives Enter, the right button Esc, the wheel
// Up and Down, and motion arrow keys. The terminal reports motion only when asked to
// (TBK_MOUSE=motion, see platform/term/mouse.h): by default pointer movement changes nothing.
//
// Each axis is a position on a line cut into steps of T motion counts (the threshold given to
// INITLM): every crossing of a step boundary places one arrow key in the direction of the
// crossing. Forward from the start of a step the first key needs T counts; backward, the first
// count already crosses. What is left over stays and counts towards the next key either way,
// also across a DEINITLM / INITLM pair.
//
// The terminal reports whole cells. Here a column of pointer travel is kCountsPerCol motion
// counts and a row kCountsPerRow, so that at the default sensitivity (60, T = 120) one row of
// travel is one Up or Down key and two columns one Left or Right key: the highlight of a menu
// follows the pointer, and the whole screen is always within reach of a pointer that stops at
// the window's edge. A lower sensitivity number gives more keys per cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/term/mouse.h"

namespace tbk::mouse {

inline constexpr int kCountsPerCol = 60;
inline constexpr int kCountsPerRow = 120;
// The keys the translator may have waiting in the queue; more are dropped without notice.
inline constexpr std::size_t kKeyBuffer = 15;
// Motion, left button pressed, right button pressed (the DOS mask 0x0B), and the wheel.
inline constexpr unsigned kEventMask = 0x0B | term::Mouse::kWheelUp | term::Mouse::kWheelDown;

// A keystroke as placed in the queue: PC scan code and character.
struct Keystroke {
  std::uint8_t scan = 0, ch = 0;
  bool operator==(const Keystroke&) const = default;
};
inline constexpr Keystroke kEnterKey{0x1C, 0x0D};
inline constexpr Keystroke kEscKey{0x01, 0x1B};
inline constexpr Keystroke kRightKey{0x4D, 0x00};
inline constexpr Keystroke kLeftKey{0x4B, 0x00};
inline constexpr Keystroke kDownKey{0x50, 0x00};
inline constexpr Keystroke kUpKey{0x48, 0x00};

// One axis, in 16-bit words as the translator keeps them: totals and done counters may wrap,
// only their difference (read as signed) matters.
struct Axis {
  std::uint16_t total = 0;
  std::uint16_t done = 0;
  std::int16_t offset = 0;  // within the current step, 0 to T - 1
};

struct Translator {
  std::int16_t threshold = 8;
  Axis horizontal, vertical;
  bool installed = false;
  term::Mouse::Installed previous;  // what INITLM replaced
  // Parts of a count left over from scaling the terminal's cells (none with whole cells).
  int carry_x = 0, carry_y = 0;
};

// The translator's state for the whole run.
Translator& translator();
// Back to the initial state, without touching the mouse services (tests).
void reset_translator();

// Crossings of step boundaries since the axis was last processed: n keys, negative or positive.
struct AxisKeys {
  int count = 0;
  bool negative = false;
};
AxisKeys process_axis(Axis& axis, std::int16_t threshold);

// One event with condition mask mask and the motion counts read for it (used only when the
// motion bit is set). Keys go to place in the order Enter, Esc, wheel, horizontal, vertical.
void translate_event(Translator& t, unsigned mask, int dx, int dy,
                     const std::function<void(Keystroke)>& place);

// The handler the mouse services call: reads the motion from the console's mouse and places
// keys in the console's key queue while it holds fewer than kKeyBuffer keys.
void on_mouse_event(unsigned mask);

// Stores the threshold and installs on_mouse_event for kEventMask in place of the current handler
// (remembered); motion before the call is thrown away.
void INITLM(std::int16_t threshold);
// Puts back the handler INITLM replaced.
void DEINITLM();

// The threshold for a sensitivity setting M_SENS: twice the setting, and 80 for 0 (a setting
// never made), as a 16-bit integer.
std::int16_t threshold_for(std::int64_t m_sens);

}  // namespace tbk::mouse
