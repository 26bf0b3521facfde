// The club-name form: at the first start (and whenever the name is blank), and from System
// Setup to correct the stored name.
#pragma once

namespace tbk::app {

// Takes the club name into the NAME field of PARMS (the tables must be open): the form opens
// on the stored name and cannot be left with an all-blank one; Esc keeps a stored name as it
// was (with none stored, Esc is not allowed). CLUB_NAME is set to the trimmed name. The screen
// under the box is put back.
void ENTER_CLUB();

}  // namespace tbk::app
