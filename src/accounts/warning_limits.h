// The club's warning limits: an account in credit by more than PARMS->MAXCRED is outside "in
// the BLACK", one in debt by more than PARMS->MAXDEBT outside "in the RED"; a balance equal to
// a limit is inside. The main menu asks at every rebuild whether any account is outside.
#pragma once

namespace tbk::accounts {

// Without report: true as soon as one account is outside a limit. With report: writes and
// shows LIMITS.TXT when some account is outside, then offers to adjust the limits (SETLIMITS,
// past the browse-mode guard) and starts again with the new ones; answers whether an account
// is outside the limits in force at the end.
bool MAXLIMITS(bool report);

// Edits the two limits (not negative) straight into the parameter record.
void SETLIMITS();

// LIMITS.TXT for the limits in force, written, not shown; true when an account is outside.
bool limits_report();

}  // namespace tbk::accounts
