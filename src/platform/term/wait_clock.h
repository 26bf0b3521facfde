// The clock that timed key reads and pauses run on.
//
// On a terminal it is the steady clock; headless it is virtual: waiting advances it at once,
// so a "3 second" message costs nothing in a test. The program's time of day can add
// elapsed() to its start time so that headless runs see time pass as the waits say.
#pragma once

#include <functional>

namespace tbk::term {

class WaitClock {
 public:
  virtual ~WaitClock() = default;
  // Seconds since an arbitrary start, monotonic.
  virtual double now() = 0;
  // Waits (or, virtually, advances) that many seconds.
  virtual void sleep(double seconds) = 0;
};

class SteadyClock final : public WaitClock {
 public:
  SteadyClock();
  double now() override;
  void sleep(double seconds) override;

 private:
  double origin_;
};

class VirtualClock final : public WaitClock {
 public:
  double now() override { return t_; }
  void sleep(double seconds) override {
    if (seconds <= 0) return;
    t_ += seconds;
    if (on_advance) on_advance(seconds);
  }
  void advance(double seconds) { sleep(seconds); }

  // Called with every advance (the program's time of day follows it in a headless run).
  std::function<void(double seconds)> on_advance;

 private:
  double t_ = 0.0;
};

}  // namespace tbk::term
