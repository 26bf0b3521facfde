// The mouse services: what a mouse-to-keystroke translator needs in place of a DOS mouse
// driver and the BIOS keyboard service.
//
// What the terminal is asked to report is the mouse mode (TBK_MOUSE): by default the buttons
// and the wheel only, so that moving the pointer over the window changes nothing and a click
// is a click wherever it lands; "motion" adds the pointer's movement; "off" asks for nothing
// (the terminal's own text selection then works without Shift).
//
// With motion, the terminal reports the pointer's cell; a move of one column counts
// kCountsPerCol motion counts, one row kCountsPerRow (the DOS driver's defaults for a text
// screen: 8 per 8 pixels across, 16 per 8 pixels down), so a translator threshold means what
// it meant on DOS. The first report after install() only sets the baseline. A press at a new
// cell first reports the motion to that cell, then the press, as the DOS driver's motion
// events came first. Without motion, positions are never turned into counts.
//
// Event masks use the DOS bits: kMotion 0x01, kLeftPress 0x02, kRightPress 0x08; the wheel,
// which the DOS driver did not know, has bits of its own above them.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/term/backend.h"

namespace tbk::term {

class Keyboard;

enum class MouseMode { Off, Buttons, Motion };
// TBK_MOUSE: "off", "motion"; anything else (or nothing) is Buttons.
MouseMode mouse_mode_from_environment();

class Mouse {
 public:
  static constexpr unsigned kMotion = 0x01;
  static constexpr unsigned kLeftPress = 0x02;
  static constexpr unsigned kLeftRelease = 0x04;
  static constexpr unsigned kRightPress = 0x08;
  static constexpr unsigned kRightRelease = 0x10;
  static constexpr unsigned kWheelUp = 0x100;
  static constexpr unsigned kWheelDown = 0x200;
  static constexpr int kCountsPerCol = 8;
  static constexpr int kCountsPerRow = 16;

  using Handler = std::function<void(unsigned condition_mask)>;
  struct Installed {
    Handler handler;
    unsigned mask = 0;
  };

  // Installs handler for the events in mask; returns what was installed before, so that it can
  // be put back with restore().
  Installed install(Handler handler, unsigned mask);
  void restore(Installed previous);
  bool installed() const { return static_cast<bool>(current_.handler); }

  // Signed motion counts since the last read (right and down positive); reading resets them.
  struct Motion {
    int dx = 0, dy = 0;
  };
  Motion read_motion();

  // Places a keystroke in the key queue by PC scan code and character (character 0 for the
  // extended keys); dropped when the queue is full. Returns whether it was placed.
  bool insert_keystroke(std::uint8_t scan, std::uint8_t ch);
  // The same by key code.
  bool insert_key(int key);

  // Backend side: one terminal report, taken as the mode allows.
  void report(const MouseReport& r);
  void set_mode(MouseMode mode) { mode_ = mode; }
  MouseMode mode() const { return mode_; }

  void attach(Keyboard& keyboard) { keyboard_ = &keyboard; }
  // Forget the baseline (the next report only sets it).
  void reset_baseline() { have_pos_ = false; }

 private:
  void call(unsigned mask);

  Keyboard* keyboard_ = nullptr;
  MouseMode mode_ = MouseMode::Buttons;
  Installed current_;
  bool have_pos_ = false;
  int row_ = 0, col_ = 0;
  int dx_ = 0, dy_ = 0;
};

// The key code a PC keystroke stands for: the character when non-zero, else by scan code
// (arrows, Home, End, PgUp, PgDn, Ins, Del, F1-F10); 0 when unknown.
int keystroke_code(std::uint8_t scan, std::uint8_t ch);

}  // namespace tbk::term
