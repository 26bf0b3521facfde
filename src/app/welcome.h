// The welcome screen: club, version and maker, and what the run mode means for the user.
#pragma once

#include <string>

namespace tbk::app {

// The notice line of row 3, ending with the year given.
std::string maker_notice(int year);

// Clears and frames the screen and draws it for the current run mode; in no-link mode it waits
// for a key. Type-ahead is emptied at the end.
void WELCOME();

}  // namespace tbk::app
