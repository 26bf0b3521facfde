/*
 * Holds key codes in a queue between the backend and the program. pump() turns each backend event
 * into a queued key, a mouse report or a redraw, and the inkey() reads call it when the queue is
 * empty, then remove the front key through take(), which records it and calls the hook. Keys
 * placed by the program go straight into the queue, so they never meet the Alt+C test in pump().
 */
#include "platform/term/keyboard.h"

#include <cmath>

#include "platform/term/backend.h"
#include "platform/term/key_script.h"
#include "platform/term/keys.h"
#include "platform/term/mouse.h"

namespace tbk::term {

Keyboard::Keyboard(Backend& backend, Screen& screen, Mouse& mouse)
    : backend_(backend), screen_(screen), mouse_(mouse) {}

int Keyboard::take() {
  last_ = queue_.front();
  queue_.pop_front();
  if (hook_) hook_(last_);
  return last_;
}

bool Keyboard::pump(int timeout_ms) {
  auto ev = backend_.read_input(timeout_ms);
  if (ev) {
    switch (ev->type) {
      case InputEvent::Type::Key:
        if (ev->key == key::AltC) throw Interrupted();
        put(ev->key);
        break;
      case InputEvent::Type::Mouse:
        mouse_.report(ev->mouse);
        break;
      case InputEvent::Type::Resize:
        backend_.present(screen_);
        break;
    }
  }
  // Also true when keys were queued before this call, so it does not prove that this event was a
  // key.
  return !queue_.empty();
}

int Keyboard::inkey() {
  if (queue_.empty()) {
    backend_.present(screen_);
    pump(0);
  }
  return queue_.empty() ? 0 : take();
}

int Keyboard::inkey(double seconds) {
  if (!queue_.empty()) return take();
  backend_.present(screen_);
  if (seconds <= 0) {
    // A mouse handler may draw while we wait: show the screen again after each event.
    while (!pump(-1)) backend_.present(screen_);
    return take();
  }
  // The small subtraction keeps floating-point noise from adding a hundredth: 0.07 * 100 may come
  // out just above 7 and must not become 8.
  WaitClock& clock = backend_.clock();
  // Hundredths, as the xBase runtime counted them.
  const double deadline = clock.now() + std::ceil(seconds * 100.0 - 1e-9) / 100.0;
  while (queue_.empty()) {
    double left = deadline - clock.now();
    if (left <= 0) break;
    // Rounded up so that a remainder of 0.4 ms waits 1 ms instead of polling with a timeout of 0.
    if (!pump(static_cast<int>(std::ceil(left * 1000.0 - 1e-6)))) backend_.present(screen_);
  }
  return queue_.empty() ? 0 : take();
}

int Keyboard::nextkey() {
  if (queue_.empty()) pump(0);
  return queue_.empty() ? 0 : queue_.front();
}

void Keyboard::clear() {
  queue_.clear();
  backend_.discard_input();
}

void Keyboard::keyboard(std::span<const int> keys) {
  clear();
  // All of them, beyond the type-ahead size too: the program counts on each one.
  for (int k : keys)
    if (k != 0) queue_.push_back(k);
}

void Keyboard::keyboard(std::string_view script) {
  auto keys = key_script_keys(script);
  keyboard(std::span<const int>(keys));
}

void Keyboard::insert_front(std::span<const int> keys) {
  std::size_t placed = 0;
  // Walked backwards because push_front reverses: for {1, 2} the 2 goes in first, then the 1 ahead
  // of it.
  for (auto it = keys.rbegin(); it != keys.rend(); ++it)
    if (*it != 0) {
      queue_.push_front(*it);
      ++placed;
    }
  // The newest typed keys give way; the placed ones are all kept.
  while (queue_.size() > capacity_ && queue_.size() > placed) queue_.pop_back();
}

bool Keyboard::put(int key) {
  if (key == 0 || queue_.size() >= capacity_) return false;
  queue_.push_back(key);
  return true;
}

void Keyboard::set_typeahead(std::size_t capacity) {
  // A capacity of 0 would make put() refuse every key.
  capacity_ = capacity == 0 ? 1 : capacity;
  while (queue_.size() > capacity_) queue_.pop_back();
}

}  // namespace tbk::term
