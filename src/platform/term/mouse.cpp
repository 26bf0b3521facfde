/*
 * Passes mouse reports on to one installed handler and adds up motion as counts. Keyboard::pump()
 * hands each report to report(), which filters it by mode, updates the position and counters, and
 * calls the handler with the event bits its mask admits. A handler can answer by putting keys into
 * the keyboard queue.
 */
#include "platform/term/mouse.h"

#include <cstdlib>
#include <string_view>

#include "platform/term/keyboard.h"
#include "platform/term/keys.h"

namespace tbk::term {

// The comparison is exact; an unset, empty or unknown value gives Buttons.
MouseMode mouse_mode_from_environment() {
  const char* v = std::getenv("TBK_MOUSE");
  const std::string_view mode = v ? v : "";
  if (mode == "off") return MouseMode::Off;
  if (mode == "motion") return MouseMode::Motion;
  return MouseMode::Buttons;
}

Mouse::Installed Mouse::install(Handler handler, unsigned mask) {
  // The old handler is handed back so that the caller can give it to restore() later.
  Installed previous = std::move(current_);
  current_ = {std::move(handler), mask};
  reset_baseline();
  return previous;
}

void Mouse::restore(Installed previous) { current_ = std::move(previous); }

Mouse::Motion Mouse::read_motion() {
  Motion m{dx_, dy_};
  // Reading clears the counters, so each movement is reported once.
  dx_ = dy_ = 0;
  return m;
}

// False without a keyboard, for key 0, and when the type-ahead queue is full.
bool Mouse::insert_key(int key) { return keyboard_ != nullptr && key != 0 && keyboard_->put(key); }

bool Mouse::insert_keystroke(std::uint8_t scan, std::uint8_t ch) {
  return insert_key(keystroke_code(scan, ch));
}

void Mouse::call(unsigned mask) {
  if (current_.handler && (mask & current_.mask)) current_.handler(mask & current_.mask);
}

void Mouse::report(const MouseReport& r) {
  if (mode_ == MouseMode::Off) return;
  if (mode_ == MouseMode::Buttons) {
    if (r.kind == MouseReport::Kind::Motion) return;
  } else if (!have_pos_) {
    // The first position is only recorded, as there is nothing yet to measure a distance from.
    have_pos_ = true;
    row_ = r.row, col_ = r.col;
  } else if (r.row != row_ || r.col != col_) {
    // Moves seen only with a press still count as motion, reported before the press.
    dx_ += (r.col - col_) * kCountsPerCol;
    dy_ += (r.row - row_) * kCountsPerRow;
    row_ = r.row, col_ = r.col;
    call(kMotion);
  }
  if (r.kind == MouseReport::Kind::Press) {
    if (r.button == 0) call(kLeftPress);
    if (r.button == 2) call(kRightPress);
  } else if (r.kind == MouseReport::Kind::Release) {
    if (r.button == 0) call(kLeftRelease);
    if (r.button == 2) call(kRightRelease);
  } else if (r.kind == MouseReport::Kind::WheelUp) {
    call(kWheelUp);
  } else if (r.kind == MouseReport::Kind::WheelDown) {
    call(kWheelDown);
  }
}

// A character wins over the scan code; 0 and 0xE0 mark keys without one, which are then looked up
// by scan code. Gives 0 for keys not covered.
int keystroke_code(std::uint8_t scan, std::uint8_t ch) {
  if (ch != 0 && ch != 0xE0) return ch;
  switch (scan) {
    case 0x48:
      return key::Up;
    case 0x50:
      return key::Down;
    case 0x4B:
      return key::Left;
    case 0x4D:
      return key::Right;
    case 0x47:
      return key::Home;
    case 0x4F:
      return key::End;
    case 0x49:
      return key::PgUp;
    case 0x51:
      return key::PgDn;
    case 0x52:
      return key::Ins;
    case 0x53:
      return key::Del;
    case 0x84:
      return key::CtrlPgUp;
    case 0x76:
      return key::CtrlPgDn;
    case 0x77:
      return key::CtrlHome;
    case 0x75:
      return key::CtrlEnd;
    case 0x73:
      return key::CtrlLeft;
    case 0x74:
      return key::CtrlRight;
    default:
      break;
  }
  // F1 to F10: 0x3B gives f(1), 28, and 0x44 gives f(10), -9.
  if (scan >= 0x3B && scan <= 0x44) return key::f(scan - 0x3B + 1);
  // The letter rows, with the same codes as key::alt(): scan 46 gives 302. Such a key enters
  // through put(), so even Alt+C is an ordinary key here.
  if ((scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) || (scan >= 44 && scan <= 50))
    return 256 + scan;
  return 0;
}

}  // namespace tbk::term
