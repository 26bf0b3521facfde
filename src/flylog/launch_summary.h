// The launch summary of the day: launches by type, the first and last launch, the longest
// flights, and space for the runways, incidents and a signature to be written by hand.
#pragma once

#include <string>

namespace tbk::flylog {

// Writes LAUNCH.TXT and shows it; with no flights in the working log nothing is written.
void LCH_SUMMAR();
// The LAUNCH.TXT that LCH_SUMMAR shows; false (nothing written) when the log is empty.
bool write_launch_summary();

// The earliest take-off time above 0 of all the log's flights, as 4 digits ("2359" when there
// is none); the latest ("0000" when there is none).
std::string FIRST_LNCH();
std::string LAST_LNCH();

}  // namespace tbk::flylog
