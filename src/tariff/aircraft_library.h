// The aircraft list: the setup screen of the aircraft the club charges for, over GLIDERS in
// registration order (its index on G_NUM), with the current aircraft's class, minimum status
// and rates beside the list, and the soaring unit above them.
//
// Changes are written as they are made. An aircraft deleted here is removed for good (the table
// is packed). The list is marked as changed on a visit by adding, deleting or changing an
// aircraft; leaving the screen then asks from when the changes apply (record_change "G").
#pragma once

#include <string_view>

namespace tbk::tariff {

// Runs the aircraft-list screen with the list frame from column left, titled title, until Esc
// (with pick, Enter too, leaving the aircraft chosen current; otherwise the record is put
// back). Screen, colour, cursor and work area are put back.
//
// Keys: Up, Down, PgUp, PgDn, Home, End move in the list; letters and digits search the
// registrations (the first that begins with the text typed, up to 3 characters, kept between
// visits; a key that finds nothing starts the text again from itself, and a fourth character
// only starts it again); F2 adds, F3 edits, F4 deletes an aircraft, F5 sets the soaring unit (each
// after the browse-mode guard).
void AC_LIB(bool pick, std::string_view title, int left);

}  // namespace tbk::tariff
