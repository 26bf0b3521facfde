// What the tariff screens keep between visits for the whole run.
#pragma once

#include <string>

namespace tbk::tariff {

struct TariffState {
  std::string class_search;       // type-ahead text of the class list, at most 5 characters
  std::string excep_search;       // type-ahead text of the exceptions list
  bool excep_changed = false;     // the exceptions list was changed on this visit
  int groups_item = 1;            // the launch-fee groups menu opens on this item next
  std::string aircraft_search;    // type-ahead text of the aircraft list, at most 3 characters
  bool aircraft_changed = false;  // the aircraft list was changed on this visit
  int aircraft_left = 0;          // the left column of the aircraft list on show
};

TariffState& tariff_state();
// Back to the start of a run (tests).
void reset_tariff_state();

}  // namespace tbk::tariff
