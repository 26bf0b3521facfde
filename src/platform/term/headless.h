// The headless backend: no terminal. Keys come from a key script (key_script.h), time is
// virtual, and a wait for a key that the script does not hold fails at once with
// OutOfKeys, whose message shows the screen the program was waiting on.
//
// The script's keys are typed as the program asks for them, at human speed:
//  - a read that waits less than short_wait (0.1 s: a flush of type-ahead, the wait before a
//    tone, a poll without waiting) finds no script key; the key stays for a longer wait
//    (model keys typed ahead with console().keyboard().put(), which the queue holds);
//  - a timed read with the script empty, or at a {WAIT}, advances the virtual clock by its
//    whole timeout (counting the pause down) and returns nothing;
//  - a wait without limit consumes a pending {WAIT} and then takes the key; with the script
//    empty it throws OutOfKeys, and so does a program that keeps waiting in timed reads for
//    more than idle_limit virtual seconds with no key left (a clock screen waiting forever).
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/term/backend.h"
#include "platform/term/key_script.h"

namespace tbk::term {

// The program waited without limit for a key and the script had none left.
class OutOfKeys : public std::runtime_error {
 public:
  explicit OutOfKeys(std::string screen_text);
  const std::string& screen_text() const { return screen_; }

 private:
  std::string screen_;
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(std::string_view key_script = {});

  // More keys at the end of the script.
  void add_keys(std::string_view key_script);
  void add_key(int code);
  void add_mouse(const MouseReport& r);
  // Keys (and pauses) not yet read.
  std::size_t keys_left() const { return script_.size(); }
  bool colour = true;
  TermSize term_size;
  double short_wait = 0.1;
  double idle_limit = 3600.0;

  void present(const Screen& screen) override;
  std::optional<InputEvent> read_input(int timeout_ms) override;
  void beep() override { ++beeps_; }
  TermSize size() const override { return term_size; }
  bool is_colour() const override { return colour; }
  WaitClock& clock() override { return clock_; }
  VirtualClock& virtual_clock() { return clock_; }

  int beeps() const { return beeps_; }
  // The screen the program was waiting on when the script ran out (OutOfKeys), if it did: what
  // a headless run leaves behind, not a screen restored while the failure unwound.
  const std::optional<std::string>& screen_when_keys_ran_out() const { return ran_out_; }
  // The screen as last presented (the console presents before every wait).
  const Screen& last_screen() const { return last_; }
  int presents() const { return presents_; }

 private:
  struct Item {
    ScriptStep step;
    bool is_mouse = false;
    MouseReport mouse;
  };
  std::deque<Item> script_;
  VirtualClock clock_;
  Screen last_;
  double idle_ = 0.0;
  int beeps_ = 0;
  int presents_ = 0;
  std::optional<std::string> ran_out_;

  [[noreturn]] void ran_out();
};

}  // namespace tbk::term
