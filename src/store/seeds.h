// The records a new table starts with, and the fix-ups the start-up check makes to an existing
// table. Each seed appends to an open, empty table of its layout; write failures throw
// os::OsError.
#pragma once

#include "platform/db/table.h"

namespace tbk::store {

// The six sundry sale items.
void seed_items(db::Table& items);
// The one parameter record with its defaults (link drive A, dd/mm/yy, sound on, ...).
void append_parms_defaults(db::Table& parms);
// After an upgrade: the settings an older release did not have get their defaults
// (VISARCS 0 becomes 12, a blank AUTOSET "N").
void fix_upgraded_parms(db::Table& parms);
// `count` empty exception rows: percentages 0, switches false.
void append_empty_exceptions(db::Table& excep, int count);
// The five named exceptions, then 20 empty rows.
void seed_excep(db::Table& excep);
// The one sample member BLOGGS,FRED.
void seed_pilots(db::Table& pilots);
// The 20 class slots A to T, the first four named.
void seed_l_fee(db::Table& l_fee);
// The 20 launch slots F1 to F20, the first five named.
void seed_launch(db::Table& launch);
// The one sample aircraft.
void seed_gliders(db::Table& gliders);

// Marks and packs away every ledger entry of our own without an entry stamp (SECONDS below 1):
// a posting half written here. The launch point's entries ("L") and the archived ones ("D")
// stay whatever their stamp: dropping an "L" entry would lose it from the next export, and
// dropping a "D" entry would let the launch point's copy of it come back as a live one.
void drop_unstamped_entries(db::Table& acc);
// A parameter table without its record gets the defaults; after an upgrade, the older
// release's gaps are filled (fix_upgraded_parms).
void settle_parms(db::Table& parms, bool upgraded);
// The 10 exception rows of the older release grow to the 25 of this one; any other count is
// left alone.
void grow_old_exceptions(db::Table& excep, bool upgraded);

}  // namespace tbk::store
