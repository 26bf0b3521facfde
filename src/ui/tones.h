// The three tunes. Silent when the parameter record's SOUND switch is off.
#pragma once

namespace tbk::ui {

void GOODTONE();
void BADTONE();
void WARNTONE();

// The SOUND switch of the open parameter record; on when that table is not open.
bool sound_on();

}  // namespace tbk::ui
