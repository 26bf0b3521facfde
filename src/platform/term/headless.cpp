/*
 * Plays a key script to the program in place of a terminal, on a virtual clock. New steps join the
 * back of script_, and read_input takes them from the front, spending its timeout on pauses before
 * it hands over a key or mouse report. present keeps the latest screen so that ran_out can put its
 * text in the exception.
 */
#include "platform/term/headless.h"

#include <limits>

namespace tbk::term {

OutOfKeys::OutOfKeys(std::string screen_text)
    : std::runtime_error("the program waits for a key and the key script has none left; screen:\n" +
                         screen_text),
      screen_(std::move(screen_text)) {}

HeadlessBackend::HeadlessBackend(std::string_view key_script) { add_keys(key_script); }

void HeadlessBackend::add_keys(std::string_view key_script) {
  for (const auto& step : parse_key_script(key_script)) script_.push_back({step, false, {}});
}

void HeadlessBackend::add_key(int code) { script_.push_back({{code, 0}, false, {}}); }

void HeadlessBackend::add_mouse(const MouseReport& r) { script_.push_back({{}, true, r}); }

void HeadlessBackend::ran_out() {
  ran_out_ = last_.text();
  throw OutOfKeys(*ran_out_);
}

void HeadlessBackend::present(const Screen& screen) {
  last_ = screen;
  ++presents_;
}

std::optional<InputEvent> HeadlessBackend::read_input(int timeout_ms) {
  const bool forever = timeout_ms < 0;
  double t = forever ? std::numeric_limits<double>::infinity() : timeout_ms / 1000.0;
  if (!forever && t < short_wait) {
    clock_.advance(t);
    return std::nullopt;
  }
  while (!script_.empty()) {
    Item& it = script_.front();
    if (!it.is_mouse && it.step.wait > 0) {
      // An endless wait has t infinite, so it outlasts any finite pause. A 2 s timeout that meets
      // a 0.5 s pause goes on to the next step with 1.5 s.
      if (t >= it.step.wait) {
        clock_.advance(it.step.wait);
        t -= it.step.wait;
        script_.pop_front();
        continue;
      }
      clock_.advance(t);
      it.step.wait -= t;
      return std::nullopt;
    }
    // Copied, since pop_front destroys the element the reference points to.
    Item item = it;
    script_.pop_front();
    idle_ = 0;
    if (item.is_mouse) return InputEvent::of_mouse(item.mouse);
    return InputEvent::of_key(item.step.key);
  }
  if (forever) ran_out();
  clock_.advance(t);
  idle_ += t;
  if (idle_ > idle_limit) ran_out();
  return std::nullopt;
}

}  // namespace tbk::term
