// The link medium check: is the treasurer's link medium in its drive, writable, and this club's?
// Writing TBK.ID proves the drive holds a writable medium; T.ID marks a medium as a treasurer
// link; TSTART.ID, left by the launch point when it starts a new link, makes the treasurer's
// ledger restart from the launch point's copy (after confirmation).
#pragma once

namespace tbk::link {

// Sets LINKPATH empty, then checks the medium on the link drive (DRV_LET): A, B or blank with
// FLOP_D, any other letter with FLASH_D. True when the medium is usable; LINKPATH is then the
// link folder's part of the link path.
bool FLOPPYDISK();
// A floppy in drive d: the link files lie in its root. Another program's disk is refused.
bool FLOP_D(char d);
// Any other drive d: the link files lie in d:\VNTRL_T, made when it is missing.
bool FLASH_D(char d);

}  // namespace tbk::link
