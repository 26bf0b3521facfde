// Bringing a table from an older release to the current layout without losing a record.
//
// The old file is copied to the table's temporary copy (X_ACC.DBF for ACC.DBF, ...), a table
// of the new layout is written beside it under a temporary name, filled from the copy, made
// durable and only then renamed over the old file; last, the copy is erased. At every moment
// the table's own file is whole, old or new. A start that finds the copy but not the table
// (an upgrade of an older release cut short after it had erased the table) puts the copy back
// as the table first, so those records are upgraded instead of lost.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/layout.h"
#include "platform/db/utils.h"
#include "platform/os/file.h"
#include "store/catalogue.h"

namespace tbk::store {

using db::STRU_DIFF;

// "ACC" or "ACC.DBF" -> "ACC.DBF".
std::string table_file(std::string_view table);
// The program-folder file of a table in whatever letter case it is stored; nullopt when there
// is none.
std::optional<os::fs::path> find_table(std::string_view table);

// The temporary copy of a table that is upgraded (XC_LOG.DBF for C_LOG, XARMS.DBF for PARMS,
// ...); "" for a table that never is.
std::string upgrade_copy_name(std::string_view table);

// When the table is missing and its temporary copy is there, checks that the copy is a whole
// table and renames it into the table's place. True when it did. A damaged copy throws
// db::DbError naming it, and stays where it is.
bool restore_from_copy(const TableEntry& table);

// When the table exists and its layout differs from the catalogue's (field by field, or by the
// number of fields for Check::UpgradeByCount), carries its records into a table of the new
// layout, fields matched by name, values fitted to the new widths (deletion marks kept). True
// when it upgraded. A damaged table throws db::DbError naming it before anything is written;
// any failure part way leaves the old file in place, and passes through the error scope
// "upgrading <file>". A table without an upgrade copy throws os::InternalError.
bool upgrade_table(const TableEntry& table);

}  // namespace tbk::store
