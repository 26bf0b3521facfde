// The setup menu: the tariff, payment rules, sale items, archives, interest, limits and the
// system settings. The first five items are grouped by a bracket as the club's data.
#pragma once

#include <string>
#include <vector>

namespace tbk::app {

// The thirteen items as shown, CP437 box characters included.
std::vector<std::string> setup_menu_items();

// Runs the setup menu until Esc.
void SETUPALL();

// The highlight goes back to the first item.
void reset_setup_menu();

}  // namespace tbk::app
