// The time of a flight from the take-off and landing times the launch point records, shared by
// the statements' flight lines and the flying-log screens and reports.
#pragma once

#include <string_view>

namespace tbk::accounts {

// Landing minus take-off in minutes, each an hhmm text ("1430"); a flight that lands after
// midnight counts on into the next day, so the result is 0 to 1439.
int FLT_MINS(std::string_view up, std::string_view down);

}  // namespace tbk::accounts
