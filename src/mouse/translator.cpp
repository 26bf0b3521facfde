/*
 * Turns mouse events into keystrokes. INITLM installs on_mouse_event, which reads and scales the
 * motion and passes it to translate_event; that feeds each axis through process_axis and hands the
 * keys to a callback that fills the queue. One static Translator holds the totals, offsets and
 * carries between events.
 */
#include "mouse/translator.h"

#include "platform/term/console.h"

namespace tbk::mouse {

namespace {

Translator& state() {
  static Translator t;
  return t;
}

// Terminal counts to translator counts, keeping any part of a count for the next read.
int scale(int raw, int raw_per_cell, int per_cell, int& carry) {
  // With 8 raw counts per cell and 60 wanted, a raw 3 gives 180 / 8 = 22 and carries 4. A raw 1
  // after it gives 64 / 8 = 8, so the sum is the exact 30.
  int scaled = raw * per_cell + carry;
  int counts = scaled / raw_per_cell;
  carry = scaled - counts * raw_per_cell;
  return counts;
}

void place_keys(const AxisKeys& keys, Keystroke positive, Keystroke negative,
                const std::function<void(Keystroke)>& place) {
  for (int i = 0; i < keys.count; ++i) place(keys.negative ? negative : positive);
}

}  // namespace

Translator& translator() { return state(); }

void reset_translator() { state() = Translator{}; }

// With a threshold of 120 and offset 0, 130 counts forward give one key and leave offset 10. Going
// back 11 counts then crosses the boundary, giving one negative key and offset 119.
AxisKeys process_axis(Axis& axis, std::int16_t threshold) {
  AxisKeys keys;
  std::uint16_t done = axis.done;
  std::int16_t offset = axis.offset;
  while (done != axis.total) {
    // The signed difference survives wrapping: total 5 with done 65530 is 11 counts forward.
    if (static_cast<std::int16_t>(static_cast<std::uint16_t>(axis.total - done)) > 0) {
      ++done;
      ++offset;
      if (offset >= threshold) ++keys.count, offset = 0;
    } else {
      keys.negative = true;
      --done;
      --offset;
      if (offset < 0) ++keys.count, offset = static_cast<std::int16_t>(threshold - 1);
    }
  }
  axis.done = done;
  axis.offset = offset;
  return keys;
}

void translate_event(Translator& t, unsigned mask, int dx, int dy,
                     const std::function<void(Keystroke)>& place) {
  // Separate tests, because one event may carry several bits.
  if (mask & term::Mouse::kLeftPress) place(kEnterKey);
  if (mask & term::Mouse::kRightPress) place(kEscKey);
  if (mask & term::Mouse::kWheelUp) place(kUpKey);
  if (mask & term::Mouse::kWheelDown) place(kDownKey);
  if (mask & term::Mouse::kMotion) {
    t.horizontal.total = static_cast<std::uint16_t>(t.horizontal.total + dx);
    t.vertical.total = static_cast<std::uint16_t>(t.vertical.total + dy);
    place_keys(process_axis(t.horizontal, t.threshold), kRightKey, kLeftKey, place);
    place_keys(process_axis(t.vertical, t.threshold), kDownKey, kUpKey, place);
  }
}

void on_mouse_event(unsigned mask) {
  auto& con = term::console();
  Translator& t = state();
  int dx = 0, dy = 0;
  if (mask & term::Mouse::kMotion) {
    term::Mouse::Motion m = con.mouse().read_motion();
    dx = scale(m.dx, term::Mouse::kCountsPerCol, kCountsPerCol, t.carry_x);
    dy = scale(m.dy, term::Mouse::kCountsPerRow, kCountsPerRow, t.carry_y);
  }
  translate_event(t, mask, dx, dy, [&con](Keystroke k) {
    // The keyboard buffer holds kKeyBuffer keys; beyond that keys are lost, as typed ones were.
    if (con.keyboard().pending() < kKeyBuffer) con.mouse().insert_keystroke(k.scan, k.ch);
  });
}

void INITLM(std::int16_t threshold) {
  Translator& t = state();
  // Set before the handler goes in, so that no event is measured against the old threshold.
  t.threshold = threshold;
  t.previous = term::console().mouse().install(on_mouse_event, kEventMask);
  t.installed = true;
  (void)term::console().mouse().read_motion();
}

std::int16_t threshold_for(std::int64_t m_sens) {
  return static_cast<std::int16_t>(m_sens == 0 ? 80 : m_sens * 2);
}

void DEINITLM() {
  Translator& t = state();
  term::console().mouse().restore(std::move(t.previous));
  // A moved-from value is not certain to be empty, so it is cleared explicitly.
  t.previous = {};
  t.installed = false;
}

}  // namespace tbk::mouse
