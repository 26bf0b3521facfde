// The reports menu: the account reports, the mail-merge export, and the reports of the sales,
// flying-log, archive and system parts. It sits in the shell, which reaches every feature
// directly, because its items lead to folders above the accounts.
#pragma once

#include <vector>

#include "ui/menu_table.h"

namespace tbk::app {

using ReportsMenuAction = void (*)();
using ReportsMenuRow = ui::MenuRow<ReportsMenuAction>;

// The fifteen rows; item 11 (the engine tacho report) is blank without TACHO.DBF in the
// program folder.
std::vector<ReportsMenuRow> reports_menu(bool tacho_file);

// Runs the reports menu, opening on the last choice, until Esc.
void TACCREPS();

// The highlight goes back to the first item.
void reset_reports_menu();

}  // namespace tbk::app
