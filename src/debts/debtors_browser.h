// The debtors browser: the register with each debtor's debt, debt date, interest waiting and
// the day interest was last charged, from which the rules are set up (F2), the interest report
// made (F3), a debtor's analysis shown and stored (F4) and a debtor excluded from charges or
// included again (F5).
#pragma once

#include "platform/term/browse.h"

namespace tbk::debts {

// Refreshes the register and opens the browser.
void DEBT_BROWS();

// The browser over the register as it stands, in name order, until Esc is confirmed. The
// screen, the selected area and its record are put back.
void DEBTBROWSE();

// Its key function: the two key lines for the debtor under the highlight, which stays in the
// NAME column; F2 to F5 past the browse-mode guard; letters seek a name by its beginning.
term::BrowseAnswer DBT_LIB_UD(term::BrowseMode mode, term::Browse& browse);

// The main menu's debtors entry while no interest is due: "No debt interest is due yet.
// View Debt Browser?" and, on yes, the browser. True when the browser was opened.
bool offer_debtors_browser();

}  // namespace tbk::debts
