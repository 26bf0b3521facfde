// The start-up check of where the program runs: never in the root of a drive, and, when the
// club keeps the link on the program's own removable medium, the link drive follows it.
#pragma once

namespace tbk::app {

// False when the program folder is a root folder: the refusal has been shown (waiting for a
// key), every table is closed and the program must end without going on. Otherwise true,
// after the link drive letter DRV_LET of PARMS has been set to the program's drive when
// AUTOSET is "Y" and they differ. The tables must be open.
bool DRIVE_CHEC();

// The root-folder half alone, asked before anything is written: false after the refusal.
bool refuse_root_folder();

}  // namespace tbk::app
