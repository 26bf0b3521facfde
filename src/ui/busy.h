// The progress bar for long passes over a table, on rows 22-24.
#pragma once

namespace tbk::ui {

enum BusyAction { BUSY_OPEN = 1, BUSY_SHOW = 2, BUSY_CLOSE = 3 };

// 1 opens the bar for count records (saving rows 22-24), 2 shows count of them done (78
// columns for the whole), 3 closes it and puts the rows back.
void BUSY_BAR(int action, int count);

// The flashing arrows on row 24 that mark a choice line.
void FLASH_ARRO();

}  // namespace tbk::ui
