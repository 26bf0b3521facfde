// Durations in minutes as fixed-width texts, and clock times as minutes.
#pragma once

#include <string>
#include <string_view>

namespace tbk::ui {

// " 2:05" for 125; hours blank when there are none ("   45"); "**" when they need three places.
std::string HM5(int minutes);
// " 2h  5m" for 125; "    45m" for 45.
std::string HM7(int minutes);
// "1430" or "14:30" -> 870: the first two characters are hours, the last two minutes.
int MINS_24HR(std::string_view clock);

}  // namespace tbk::ui
