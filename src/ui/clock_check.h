// The check of the computer's clock before work that files entries by date.
#pragma once

namespace tbk::ui {

// Asks whether the clock's time and date are right until the answer is yes, offering to set
// the time or the date in between. True when either was changed.
bool CLOCK_RESE();

}  // namespace tbk::ui
