// The DOS printer port that report output goes to, kept in DOSPRN.PRN in the program folder
// ("LPT1" ... "COM2", CR LF, 0x1A).
#pragma once

#include <string>

namespace tbk::store {

// The port named by the first four characters of DOSPRN.PRN; empty when there is no file.
// A file that names none of the ports reads as it stands (the report output treats it as the
// first port).
std::string printer_port_setting();

// The port choice: a pick list of the five ports with the current one highlighted. A choice
// is written to DOSPRN.PRN and returned; Esc returns the setting as it was (empty when there
// is no file).
std::string DOS_SET();

}  // namespace tbk::store
