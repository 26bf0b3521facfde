// The start-up check of the ledger for entries that arrived twice: an entry is the same entry
// when its stamp, name, date, amounts, texts, codes and state are all the same.
#pragma once

namespace tbk::accounts {

// Lifts the account view's filter, removes the duplicates (ACCDUP1), and leaves ACC in name
// order only, filtered again, on its first entry. The selected area is put back.
void ACCDUP();

// Every run of identical entries is reduced to its first record (in stamp, name, amount,
// date order; record order within that); the table is packed when anything was removed.
// Works on ACC as it stands (the caller lifts the filter). Returns the entries removed.
int ACCDUP1();

}  // namespace tbk::accounts
