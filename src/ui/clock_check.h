// The check of the computer's clock before work that files entries by date.
#pragma once

#include <functional>

#include "platform/os/clock.h"

namespace tbk::ui {

// How the date and the time are set: the OS layer's, as the program's wiring sets them, or a
// test's own (the system refuses an ordinary user, which a test cannot arrange safely). An
// empty one refuses, as the system would.
struct ClockSetters {
  std::function<bool(const os::CivilDate&)> set_date;
  std::function<bool(int, int, int)> set_time;
};
ClockSetters& clock_setters();

// Asks whether the clock's time and date are right until the answer is yes, offering to set
// the time or the date in between. True when either was changed.
bool CLOCK_RESE();

}  // namespace tbk::ui
