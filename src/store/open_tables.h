// The resident tables: the sixteen tables open in fixed work areas from start-up to quit, the
// five main indexes, and the account view (the ledger with archived "D" entries hidden). Which
// table has which area, index and view is the catalogue's (store/catalogue.h).
//
// Indexes live in memory and are built from their tables whenever they are attached, so no
// index file is ever trusted or needed. Failures to open a table (damaged, missing) throw
// db::DbError or os::OsError naming the file; callers let them reach the general error handler.
#pragma once

#include "platform/db/table.h"
#include "store/catalogue.h"

namespace tbk::store {

// The account view's condition: ENTRY_ID is not "D".
db::Pred account_view_filter(const db::Table& acc);
// Puts the account view's filter on ACC (functions that lift it call this before returning).
void set_account_view(db::Table& acc);

// Closes every table, opens the resident tables the catalogue marks for it (all but LAUNCH),
// each in a new work area, and rebuilds the main indexes (NTX_DBFS).
void SET_NEW_DB();
// Builds the main indexes of the catalogue anew, each the controlling order of its table, in
// work-area order: GLIDERS on G_NUM, PILOTS on NAME, L_F on MEMBER, ALLN on NAME; last, with
// the account view's filter on, ACC on NAME (over every entry; the filter hides the "D" ones
// as the pointer moves). Throws os::InternalError when one of those tables is not open.
void NTX_DBFS();
// Closes every table and opens the sixteen resident tables in their areas, each main index
// attached as the controlling order and the account view's filter on ACC; area 1 selected.
void OPEN_DBF_N();

}  // namespace tbk::store
