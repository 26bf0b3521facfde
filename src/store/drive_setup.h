// The link drive: choosing its letter, explaining it, and the drive routines the link uses.
#pragma once

#include <string>

namespace tbk::store {

// The root of the program folder's drive ("C:\"): the first of the drives C: to P: whose
// current folder is the current folder. Empty when the current folder is a root folder or no
// such drive matches (the program runs from A:, B: or a folder without a drive letter).
std::string CURR_DRIVE();

// Makes that drive current, for the letters C to K; other letters do nothing.
void SET_DRIVE(char letter);

// A pick list of the drive letters A to K with current highlighted; returns the chosen letter.
// AUTOSET becomes "N", or "Y" when the chosen drive is the program's own, is not A, B or C,
// and the treasurer says it is a removable medium.
std::string GET_DL(const std::string& current);

// A full-screen explanation of what the link drive letter means; waits for a key.
void DRIVE_MSG(const std::string& letter);

}  // namespace tbk::store
