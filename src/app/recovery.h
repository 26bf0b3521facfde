// Putting the ledger back at start-up after a link import or an archive run that did not finish.
//
// The import writes LLINK.FLG and then SECURE.DBF (a copy of the ledger) before it touches
// ACC.DBF, and erases the flag when it is done; the archive run writes ARCFLAG.DAT (the name of
// the archive being made) and ARCTEMP.DBF the same way. Finding a flag means that run never
// finished: its copy goes back over ACC.DBF, and the half-made archive is removed.
//
// Both run before the tables are opened. A copy that cannot be read as a whole table is never
// put over the ledger (the run then died while making it, before the ledger was touched); the
// copy is written beside ACC.DBF first and renamed into place, so a crash during the restore
// leaves the old ledger, the copy and the flag, and the next start tries again.
#pragma once

namespace tbk::app {

enum class Recovery {
  None,      // no flag
  FlagOnly,  // a flag without its copy: only the flag was removed
  Restored,  // the copy went back over ACC.DBF
  Unusable,  // the copy was damaged: the ledger was left as it was
};

// After an import: LLINK.FLG / SECURE.DBF.
Recovery recover_link();
// After an archive run: ARCFLAG.DAT / ARCTEMP.DBF and the archive it names.
Recovery recover_archive();

}  // namespace tbk::app
