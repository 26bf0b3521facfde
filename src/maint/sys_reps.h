// The system reports menu: the version details and the setup summary, offered by the account
// reports menu.
#pragma once

#include <vector>

#include "ui/menu_table.h"

namespace tbk::maint {

using SysRepsAction = void (*)();
using SysRepsRow = ui::MenuRow<SysRepsAction>;

// The items of "SYSTEM REPORTS" in menu order: "Program Version Details" (the version details
// report, PVDR without an argument) and "System Setup" (SETUP_SUMM).
std::vector<SysRepsRow> sys_reps_menu();

// "SYSTEM REPORTS" (row 10, column 20, 40 wide, MENU_COL) until Esc; after each report the
// menu comes back on the item last chosen.
void SYS_REPS();

}  // namespace tbk::maint
