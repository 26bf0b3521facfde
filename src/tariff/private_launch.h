// The private-glider launch increase: PRIV_LNCH, the whole percentage by which private
// gliders' launch fees exceed club gliders' (0: the same fee), and PRIV_W_ONL, true when it
// applies to winch (or motor) launches only. Kept in the parameter record.
#pragma once

namespace tbk::tariff {

// A box (rows 10-16) telling the increase as it stands, then "Edit?    Y/N": yes takes the
// percentage (3 digits, refused below 0) and whether it applies to winch launches only, and
// shows the box again; no or Esc ends. True when either value differs from the one it had on
// entry; the callers record the parameters for the link. Callers pass the browse-mode guard
// first.
bool SET_PRIV_L();

}  // namespace tbk::tariff
