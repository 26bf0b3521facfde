// The field layouts of every table the program keeps: names, types, widths and decimals in
// file order. Many of these tables are exchanged whole with the launch point's logkeeping
// program, so each layout is a file format shared with it and must not drift. Each table's
// catalogue row (store/catalogue.h) names its layout here; the report lines (LINE.DBF) have
// theirs with the line table (ui/line_table.h).
#pragma once

#include "platform/db/layout.h"

namespace tbk::store {

// The flying log: C_LOG.DBF, C_MAIN.DBF and the monthly files Mmmyy.DBF.
const db::Layout& c_log_layout();
const db::Layout& gliders_layout();
const db::Layout& pilots_layout();
// The 20 membership classes; rows are tied to LAUNCH columns by record number.
const db::Layout& l_fee_layout();
const db::Layout& launch_layout();
// The one-record parameter table.
const db::Layout& parms_layout();
const db::Layout& col_layout();
const db::Layout& excep_layout();
// The ledger: ACC.DBF, L_ACC.DBF, SECURE.DBF, ARCTEMP.DBF, ACCTBK.DBF and the archives.
const db::Layout& acc_layout();
// The first nine fields of the ledger (no ENTRY_ID, no SECONDS).
const db::Layout& acc_arc_layout();
const db::Layout& q_lst_layout();
const db::Layout& keeper_layout();
const db::Layout& sales_layout();
const db::Layout& items_layout();
const db::Layout& debts_layout();
const db::Layout& allname_layout();
// The mail-merge data: MERGE.DBF, EMAIL.DBF, SMAIL.DBF.
const db::Layout& merge_layout();

}  // namespace tbk::store
