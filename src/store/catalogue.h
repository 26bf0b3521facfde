// The table catalogue: one row for every table the program keeps in its folder under a fixed
// name, saying all the program knows of it: file, layout and seed records, the work area,
// main index and view it has while the program runs, and what the start-up check does with
// it. The builders below, FILECHECK, SET_NEW_DB, NTX_DBFS and OPEN_DBF_N all read these rows;
// a new table is a new row.
//
// The builders: one per table whose layout is checked at start-up. Each returns the table's
// layout (ACC and L_FEE: its number of fields, which is all their check compares) and, with
// create true, also makes the table, empty, replacing any file of that name. Names are plain
// file names in the program folder (the current folder), with or without ".DBF". Callers check
// any name that came from outside before they build with it (a monthly file name is matched
// against its pattern first), so a name that is not a plain file name is a fault in the
// program: it throws os::InternalError, and no table is ever made elsewhere. Creation failures
// throw db::DbError or os::OsError.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/layout.h"
#include "platform/db/table.h"

namespace tbk::store {

// What the records of a new table may depend on.
struct SeedOptions {
  bool colour_display = true;  // COL starts with the colour palette, else the monochrome one
};
// Appends the records a new table starts with to it, open and empty.
using Seed = void (*)(db::Table& table, const SeedOptions& options);

// What the start-up check does with a table.
enum class Check {
  Upgrade,          // upgraded when its layout differs field by field (STRU_DIFF)
  UpgradeByCount,   // upgraded when its number of fields differs
  WhenMissing,      // made when missing; an existing one is never compared
  CopyWhenMissing,  // a one-time copy of another table's file, taken when missing
};

struct CheckPolicy {
  Check how = Check::WhenMissing;
  // Upgrade and UpgradeByCount: the temporary copy that holds the old records meanwhile
  // ("XC_LOG" for C_LOG).
  const char* upgrade_copy = "";
  // CopyWhenMissing: the table copied.
  const char* copy_of = "";
  // On an existing table, before its layout is compared.
  void (*before)(db::Table& table) = nullptr;
  // On an existing table, after its check; upgraded says whether it was upgraded.
  void (*after)(db::Table& table, bool upgraded) = nullptr;
};

// A main index: built from its table whenever the table is opened, and its controlling order.
struct MainIndex {
  const char* name = "";  // GLIDERS for GLIDERS.NTX; "" when the table has none
  const char* key = "";   // the key expression, one field
};

struct TableEntry {
  // The file name without ".DBF", and the alias the table is opened under.
  const char* name;
  const db::Layout& (*layout)();
  Seed seed = nullptr;  // nullptr: a new table starts empty
  // The work area it has from start-up to quit (1-16); 0 for a table not kept open.
  int area = 0;
  MainIndex index = {};
  bool account_view = false;  // opened with the account view's filter
  bool set_new_db = false;    // reopened by SET_NEW_DB to rebuild the indexes
  CheckPolicy check = {};

  std::string file() const { return std::string(name) + ".DBF"; }
  bool resident() const { return area > 0; }
  bool has_index() const { return *index.name != '\0'; }
};

inline constexpr int kResidentTables = 16;

// Every row, in the order the start-up check takes the tables.
std::span<const TableEntry> catalogue();
// The row of a table ("ACC", "ACC.DBF", any case); nullptr when the catalogue has none.
const TableEntry* find_entry(std::string_view table);
// The row of a table the program names itself; os::InternalError when there is none.
const TableEntry& table_entry(std::string_view table);
// The resident tables in work-area order, area 1 first.
const std::array<const TableEntry*, kResidentTables>& resident_tables();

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
