// Charging the interest worked out in the register: one ledger entry per debtor, dated today,
// once the treasurer has confirmed that today's date is right.
#pragma once

namespace tbk::debts {

// The interest charging menu until Esc: the debtors browser, or (past the browse-mode guard)
// applying the charges. Applying asks to confirm today's date first; on yes every debtor not
// excluded with INTEREST above 0 gets the debit "Interest charge" (code "N") for it, and the
// record's INTEREST becomes 0 and UPTO today; the browser is offered and the menu ends.
// True when the register was looked at or charges were applied.
bool APPLY_INT();

// The charges alone: the entries posted and the register updated. Returns how many.
int apply_charges();

}  // namespace tbk::debts
