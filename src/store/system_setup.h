// The System Setup menu and the settings it edits: link drive, sound, mouse sensitivity, club
// name, treasurer's address, report copies on the link medium, interest on debts.
#pragma once

#include <vector>

#include "ui/menu_table.h"

namespace tbk::store {

using SystemSetupAction = void (*)();
using SystemSetupRow = ui::MenuRow<SystemSetupAction>;

// The eight items of the System Setup menu. None asks the browse-mode guard.
std::vector<SystemSetupRow> system_setup_menu();

// The System Setup menu, until Esc. It does not ask the browse-mode guard; only the address
// form does.
void SET_SYSTEM();

// Toggles the SOUND switch. Switching off still sounds one short 200 Hz tone, the last sound
// before silence; switching on plays GOODTONE.
void SOUNDONOFF();

// Edits M_SENS on row top+7 of the System Setup box: Up adds 1 (99 wraps to 1), Down takes 1
// (1 wraps to 99), anything else ends. A changed value restarts the mouse translator (a typed
// 0 meaning what it means at start-up).
void MOUSE_SENS(int top, int left);

// The treasurer's address form (ADDR1 to ADDR5); only shown, until a key, in browse mode.
void CLUB_ADDRE();

}  // namespace tbk::store
