// The table builders: one per table whose layout is checked at start-up. Each returns the
// table's layout (ACC and L_FEE: its number of fields, which is all their check compares) and,
// with create true, also makes the table, empty, replacing any file of that name.
//
// Names are plain file names in the program folder (the current folder), with or without
// ".DBF"; a name that is not a plain file name throws std::invalid_argument, so a name that
// came from outside never makes a table elsewhere. Creation failures throw db::DbError or
// os::OsError.
#pragma once

#include <string_view>

#include "platform/db/layout.h"

namespace tbk::store {

// C_LOG, C_MAIN or a monthly file Mmmyy.
db::Layout C_LOG_DBF(bool create, std::string_view file = "C_LOG");
db::Layout GLID_DBF(bool create, std::string_view file = "GLIDERS");
db::Layout DEBTS_DBF(bool create, std::string_view file = "DEBTS");
db::Layout ITEMS_DBF(bool create, std::string_view file = "ITEMS");
db::Layout PILOTS_DBF(bool create);
db::Layout PARMS_DBF(bool create);
db::Layout Q_LST_DBF(bool create);
db::Layout ALL_DBF(bool create);
// The second argument is accepted and ignored: MERGE.DBF is always the table made.
db::Layout MERGE_DBF(bool create, std::string_view ignored = {});
int ACC_DBF(bool create);
int L_FEE_DBF(bool create);

}  // namespace tbk::store
