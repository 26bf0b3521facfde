// The engine tacho readings of the motor gliders, from the TACHO.DBF the launch point delivers:
// each aircraft's readings by date, as start and end readings (a "?" where a reading does not
// start at the last one's end) or as units used, as the aircraft list says it is entered.
#pragma once

#include "platform/db/table.h"

namespace tbk::flylog {

// Only when TACHO.DBF is in the program folder: opens it, runs TAC_REP and closes it. A file
// that cannot be read is left alone with a message naming it.
void TACHO_REP();
// The report over the open tacho table: "No Tacho records" when it is empty, otherwise
// TACHO.TXT written and shown.
void TAC_REP(db::Table& tacho);
// The TACHO.TXT that TAC_REP shows, written; false (nothing written) for an empty table.
bool write_tacho_report(db::Table& tacho);

}  // namespace tbk::flylog
