// The start-up table check: every table of the catalogue exists with the current layout and
// its seed records, older layouts are upgraded with their records, and the main indexes are
// rebuilt.
#pragma once

namespace tbk::store {

// Runs with no table open and leaves none open; takes the tables in catalogue order, each as
// its row's check policy says. colour_display chooses the palette a new colour table starts
// with. The shell clears empty files away first (DEL_ZEROS), so that a zero-length table left
// by a failure is made anew here; one still present is refused as damaged. A damaged table
// (not a DBF, cut short) throws db::DbError naming the file before anything of it is
// overwritten; a file that cannot be read, written or renamed throws os::OsError. Both are
// meant for the general error handler, and pass through the error scope "checking the tables".
void FILECHECK(bool colour_display = true);

}  // namespace tbk::store
