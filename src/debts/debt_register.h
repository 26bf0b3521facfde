// The debt register DEBTS: one record per member in debt, with the debt, the debt date SINCE,
// the interest waiting to be applied, the day UPTO which interest was last charged and the
// debt's six parts (FNV, FV, SNV, SV, MNV, MV).
//
// A member enters at the first refresh that finds a balance below 0 and leaves at the first
// that finds 0 or more. SINCE and the parts are worked out again when the debt has changed
// and no interest has been charged on it yet (UPTO empty), or on demand in the browser.
// INTEREST is worked out at every main-menu rebuild (INT_TOCHAR) and by the interest report,
// and is 0 whenever charging is off or has not started.
//
// "Today" is the computer's date throughout.
#pragma once

#include <string_view>

#include "debts/debt_anal.h"
#include "platform/db/table.h"

namespace tbk::debts {

// The register's name index, built at every refresh.
inline constexpr std::string_view kDebtOrder = "DEBT";

// The open register (os::InternalError when it is not open).
db::Table& debts();

// Refreshes the register from the ledger: debtors without a record get one; a record whose
// member has a balance of 0 or more goes; a changed debt is stored and, when no interest has
// been charged on it, analysed again (SINCE and the parts stored when the debt date is found,
// SINCE never before INT_FROM). A busy bar runs over the register meanwhile. Leaves the
// register in name order (index DEBT) at its first record; the selected area and the
// ledger's record pointer are as they were.
void UPDATE_DEB();

// INTEREST 0 on every record.
void ZERO_CHARG();

// When charging is on and INT_FROM is today or earlier: refreshes the register and works out
// INTEREST for every debtor not excluded whose debt date is known; true when any interest is
// due. Otherwise every INTEREST is 0 and the result is false.
bool INT_TOCHAR();

// The debt date and the six parts of an analysis that found the debt date, into the current
// register record: SINCE raised to int_from when earlier, UPTO emptied when not after SINCE.
void store_analysis(db::Table& register_table, const DebtAnalysis& analysis, Date int_from);

}  // namespace tbk::debts
