/*
 * Works out a flight's minutes, adding a day past midnight: 2350 to 0010 gives 20.
 */
#include "accounts/flight_time.h"

#include "ui/time_formats.h"

namespace tbk::accounts {

int FLT_MINS(std::string_view up, std::string_view down) {
  const int minutes = ui::MINS_24HR(down) - ui::MINS_24HR(up);
  return minutes < 0 ? minutes + 1440 : minutes;
}

}  // namespace tbk::accounts
