// The club-name form, shown at the first start (and whenever the name is blank).
#pragma once

namespace tbk::app {

// Takes the club name into the NAME field of PARMS (the tables must be open): the form cannot
// be left with an all-blank name. CLUB_NAME is set to the trimmed name. The screen under the
// box is put back.
void ENTER_CLUB();

}  // namespace tbk::app
