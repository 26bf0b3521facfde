// The setup menu: the tariff, payment rules, sale items, archives, interest, limits and the
// system settings. The first five items are grouped by a bracket as the club's data.
#pragma once

#include <vector>

#include "ui/menu_table.h"

namespace tbk::app {

using SetupMenuAction = void (*)();
using SetupMenuRow = ui::MenuRow<SetupMenuAction>;

// The thirteen rows; the texts as shown, CP437 box characters included.
std::vector<SetupMenuRow> setup_menu();

// Runs the setup menu until Esc.
void SETUPALL();

// The highlight goes back to the first item.
void reset_setup_menu();

}  // namespace tbk::app
