// Printing a report: to a DOS printer device (mapped by the os layer to a print command or a
// device file) or through the club's Windows print program WINPRINT.EXE in the program folder.
//
// The choice lives in the program folder, so it survives between runs: DOSPRN.PRN names the
// DOS device (LPT1 when it is missing), and the marker WINDOS.PRN selects the print program
// instead of DOS printing when that program is there.
//
// The print program is run directly from the program folder with the one argument "WP.TXT" and
// no input (never through a shell line); on Linux it is any executable the club puts there
// under that name, typically a script that prints its argument with lp (one without a "#!"
// line is run by /bin/sh, as the command processor would). It is waited for, and
// a status other than 0 counts as a failed print. The program may keep WP.TXT after it ends:
// the copy is deleted only once it can be.
#pragma once

#include <string>
#include <string_view>

namespace tbk::ui {

// The DOS print device: the first four characters of DOSPRN.PRN when they name one of LPT1,
// LPT2, LPT3, COM1, COM2 (any letter case, given back in upper case), otherwise "LPT1".
std::string GET_DEV();

// The printer reset sequence every DOS print job starts with (ESC @).
std::string RESET_PRIN();

// WINPRINT.EXE is in the program folder.
bool winprint_present();
// The marker WINDOS.PRN is in the program folder (whether or not the print program is).
bool windos_marker();
// Printing goes to the print program: it is present and the marker is set.
bool windows_printing();
// Deletes the marker when it is there and makes it (two blanks) otherwise.
void toggle_windos_marker();

// Prints the report name. DOS printing (dos true, or no print program): the lines held in the
// open line table LINE, as the reset sequence, CR LF + each 80-character line, and a form feed,
// sent to GET_DEV()'s device; a printer that is off line (LPT1 not ready, or a send that
// fails) asks whether to retry. Windows printing: the file is copied to WP.TXT and handed to
// the print program, and the copy is deleted again once the program lets go of it.
// Row 10, the colour and the cursor shape are put back. True when the job was handed over.
bool PRN_IT(std::string_view name, bool dos, bool winprint);

// Prints a report file without viewing it, by the current DOS or Windows choice; a missing
// file gives "Cannot find file: " + name. True when the job was handed over.
bool PRINTIT(std::string_view name);

}  // namespace tbk::ui
