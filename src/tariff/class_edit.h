// Editing a class: its name and joinup settings, its membership fees, adding one into a free
// slot, and the class whose rates apply after the first flight.
//
// Each operation works on the current record of L_FEE and first passes the browse-mode guard.
// Values are written as each step is answered; Esc in a form ends the operation, keeping what
// was typed into the fields already left (the field being edited gets its value back).
#pragma once

#include <string_view>

namespace tbk::tariff {

// Edits the current class: its name typed in place at (row, 1), then its kind, solo flying,
// launch type, party, proxy payer, pilot status, rate after the first flight and address
// questions. Esc in the name leaves the class as it was. adding is not used.
void EDIT_LF(int row, bool adding);

// Edits the first free slot (in name order, with the list's filter lifted) at the bottom of
// the list panel, or shows "Library full, edit or delete an existing entry". Never adds a
// record: the slots are fixed.
void ADD_LF();

// The club class's joining and first-year fees, renewal month (written into every club class
// in use), month fees and annual fee; or the temporary class's fee, period count and unit.
void ED_M_FEES();

// Chooses RATETWO of the current class among the other classes in use (Esc: none).
void AFTER_ONE(std::string_view name);

}  // namespace tbk::tariff
