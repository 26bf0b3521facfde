// The progress bar for long passes over a table, on rows 22-24.
#pragma once

namespace tbk::ui {

enum class BusyAction { BUSY_OPEN = 1, BUSY_SHOW = 2, BUSY_CLOSE = 3 };
using enum BusyAction;  // ui::BUSY_OPEN, as the callers write it

// BUSY_OPEN opens the bar for count records (saving rows 22-24), BUSY_SHOW shows count of them
// done (78 columns for the whole), BUSY_CLOSE closes it and puts the rows back.
void BUSY_BAR(BusyAction action, int count);

// The flashing arrows on row 24 that mark a choice line.
void FLASH_ARRO();

}  // namespace tbk::ui
