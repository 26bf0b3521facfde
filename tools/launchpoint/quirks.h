// What a real launch point writes now and then, which the treasurer's program must take in its
// stride: a record struck out (marked deleted), a "T" entry (started on the field and not yet
// confirmed; the launch point's own), and an "L" entry without an entry stamp (SECONDS 0).
// Only `day --quirks` writes them, so every other history stays as it was.
#pragma once

#include "model.h"
#include "rng.h"

namespace tbk::launchpoint {

// Adds one of each to the ledger copy, on members drawn from rng; nothing without members.
void add_quirks(LaunchPoint& lp, long date, Rng& rng);

}  // namespace tbk::launchpoint
