// The club's backup batch, offered when the program quits.
#pragma once

namespace tbk::maint {

// Runs TBKRE.BAT from the program folder (a shell script on Linux, the club's own) with every
// table closed, then reopens the tables and rebuilds their indexes. Without the file it says
// so and waits for a key. The work area current on entry is current again afterwards. Returns
// the script's exit status, or -1 when there was no script to run.
int BACKUP();

}  // namespace tbk::maint
