// The start-up ledger check of the normal run: entries without a date cannot be placed in any
// statement or archive, so they are removed.
#pragma once

namespace tbk::app {

// Walks the account view (ACC must be open) from the top, marks every entry whose DATE is empty
// and packs the table when any was marked. Returns how many were removed. The work area that
// was current before is current again afterwards.
int ACCCHECK();

}  // namespace tbk::app
