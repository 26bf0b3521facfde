// Adding and editing an aircraft of the aircraft list (GLIDERS), on the aircraft-list screen.
//
// Registrations are 3 characters, upper case, and unique: one already in the list is refused
// with "  ALREADY IN LIBRARY  " and asked again. Esc in the registration or the type name
// leaves the list as it was; the class, status and engine menus cannot be left with Esc. Then,
// by class letter:
//   E, F        the status menu with "OWNERS ONLY" offered and preselected; rates (E one set,
//               F a two-seater's);
//   A           the status menu, on level 5 (editing: on the stored status); one set;
//   B           status 4; a two-seater's rates;
//   D, G        status 4; one set; the engine questions;
//   C, H        status 4; a two-seater's rates; the engine questions;
//   T           status 4; every period and rate 0, no dual flag.
// Both mark the aircraft list as changed (tariff_state().aircraft_changed) when they changed it.
#pragma once

namespace tbk::tariff {

// Asks the registration and the type name at the bottom of the list frame, the class letter,
// and appends the aircraft with today's DATE; then its status and rates by class letter. True
// when an aircraft was added; it is then the current record.
bool ADD_NEW_AC();

// Edits the current aircraft: its registration and type name in place on its line of the list
// (screen row `row`), its class letter, then its status and rates by class letter, starting
// from the stored rates.
void EDIT_AC(int row);

}  // namespace tbk::tariff
