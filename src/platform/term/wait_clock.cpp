/*
 * Measures and waits in real time, counting from the clock's creation, unaffected by changes to
 * the system time.
 */
#include "platform/term/wait_clock.h"

#include <chrono>
#include <thread>

namespace tbk::term {

namespace {
double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SteadyClock::SteadyClock() : origin_(steady_seconds()) {}

double SteadyClock::now() { return steady_seconds() - origin_; }

void SteadyClock::sleep(double seconds) {
  // A wait of zero or less returns at once.
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace tbk::term
