// The start-up table check: every table exists with the current layout and its seed records,
// older layouts are upgraded with their records, and the main indexes are rebuilt.
#pragma once

namespace tbk::store {

// Runs with no table open and leaves none open. colour_display chooses the palette a new
// colour table starts with. A damaged table (not a DBF, cut short) throws db::DbError naming
// the file before anything of it is overwritten; a file that cannot be read, written or
// renamed throws os::OsError. Both are meant for the general error handler.
void FILECHECK(bool colour_display = true);

}  // namespace tbk::store
