// The archive manager of the setup menu: what the archives are and how they are set, the
// search, the archive period, how many stay visible, and the manual archive.
#pragma once

#include <vector>

#include "ui/menu_table.h"

namespace tbk::accounts {

// The archive period ARC_DAYS (0 turns the prompting off), asked in a box at the given place.
void ARC_PERIOD(int top, int left, int bottom, int right);
// The most archives kept visible, VISARCS (above 0), asked in a box at the given place.
void VIS_NUMB(int top, int left, int bottom, int right);

using ArchiveManagerAction = void (*)();
using ArchiveManagerRow = ui::MenuRow<ArchiveManagerAction>;
// The manager's nine rows for the parameter record as it stands.
std::vector<ArchiveManagerRow> archive_manager_menu();

// The manager's screen and menu, until Esc; the screen is put back.
void ARC_MAN();

}  // namespace tbk::accounts
