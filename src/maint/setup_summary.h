// The system setup summary: every setting of the club in words, from the parameter record,
// the fee exceptions, the sale items, the aircraft list and the class library, written to
// SETUP.TXT and shown in the report viewer.
#pragma once

#include <optional>
#include <string>

namespace tbk::maint {

// Writes SETUP.TXT and shows it. The work area current on entry is current again before the
// file is shown; every table's record, order and filter are as they were.
void SETUP_SUMM();

// Where the program runs, as the summary says it: the root of the program's drive ("C:\",
// the first of the drives whose current folder is the current folder) and the current folder
// below it ("C:\CLUB"); without such a drive, the current folder as this machine names it.
std::string program_place();

}  // namespace tbk::maint
