/*
 * Holds one constant row per table and answers the rest of the program from those rows. A lookup
 * by name reduces the name to its upper-case stem and searches the rows; the lookup by work area
 * uses an array derived from them once, which is also where the area numbers are checked. The
 * builders find their row by name and go through one shared routine, which returns the row's
 * layout and makes an empty table of it on request. They add no seed records.
 */
#include "store/catalogue.h"

#include <algorithm>
#include <string>

#include "platform/db/utils.h"
#include "platform/db/xbase.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "store/layouts.h"
#include "store/seeds.h"
#include "ui/colour_defaults.h"

namespace tbk::store {

namespace {

// Adapts a seed function that takes no options to the Seed signature. The function is a template
// argument, so each instance is a plain function whose address fits the row's pointer.
template <void (*F)(db::Table&)>
void plain(db::Table& t, const SeedOptions&) {
  F(t);
}

void seed_col(db::Table& t, const SeedOptions& o) { ui::fill_default_colours(t, o.colour_display); }

// The hooks left out here stay null; a row that needs one, as PARMS and ACC do, spells its policy
// out in full.
constexpr CheckPolicy upgrade(const char* copy) {
  return {.how = Check::Upgrade, .upgrade_copy = copy};
}
constexpr CheckPolicy by_count(const char* copy) {
  return {.how = Check::UpgradeByCount, .upgrade_copy = copy};
}
// An empty policy means Check::WhenMissing by default, so a layout change is not carried into an
// existing table of such a row.
constexpr CheckPolicy when_missing() { return {}; }

// In the start-up check's order. L_FEE rows are tied to LAUNCH columns by record number, so
// nothing here ever sorts or packs L_FEE.
const TableEntry kCatalogue[] = {
    {.name = "C_LOG",
     .layout = c_log_layout,
     .area = 1,
     .set_new_db = true,
     .check = upgrade("XC_LOG")},
    // The flight layout again, empty, as a work table.
    {.name = "C_MAIN", .layout = c_log_layout, .check = when_missing()},
    {.name = "ITEMS",
     .layout = items_layout,
     .seed = plain<seed_items>,
     .area = 14,
     .set_new_db = true,
     .check = upgrade("XITEMS")},
    {.name = "PARMS",
     .layout = parms_layout,
     .seed = plain<append_parms_defaults>,
     .area = 6,
     .set_new_db = true,
     .check = {.how = Check::Upgrade, .upgrade_copy = "XARMS", .after = settle_parms}},
    {.name = "Q_LST",
     .layout = q_lst_layout,
     .area = 11,
     .set_new_db = true,
     .check = upgrade("XQ_LST")},
    {.name = "KEEPER",
     .layout = keeper_layout,
     .area = 12,
     .set_new_db = true,
     .check = when_missing()},
    {.name = "SALES",
     .layout = sales_layout,
     .area = 13,
     .set_new_db = true,
     .check = when_missing()},
    {.name = "ACC",
     .layout = acc_layout,
     .area = 9,
     .index = {"ACC", "NAME"},
     .account_view = true,
     .set_new_db = true,
     .check = {.how = Check::UpgradeByCount,
               .upgrade_copy = "X_ACC",
               .before = drop_unstamped_entries}},
    // A one-time safety copy of the ledger as first found.
    {.name = "ACCTBK",
     .layout = acc_layout,
     .check = {.how = Check::CopyWhenMissing, .copy_of = "ACC"}},
    {.name = "ACC_ARC",
     .layout = acc_arc_layout,
     .area = 10,
     .set_new_db = true,
     .check = when_missing()},
    {.name = "EXCEP",
     .layout = excep_layout,
     .seed = plain<seed_excep>,
     .area = 8,
     .set_new_db = true,
     .check = {.after = grow_old_exceptions}},
    {.name = "PILOTS",
     .layout = pilots_layout,
     .seed = plain<seed_pilots>,
     .area = 3,
     .index = {"PILOTS", "NAME"},
     .set_new_db = true,
     .check = upgrade("X_PIL")},
    {.name = "L_FEE",
     .layout = l_fee_layout,
     .seed = plain<seed_l_fee>,
     .area = 4,
     .index = {"L_F", "MEMBER"},
     .set_new_db = true,
     .check = by_count("X_FEE")},
    {.name = "LAUNCH",
     .layout = launch_layout,
     .seed = plain<seed_launch>,
     .area = 5,
     .check = when_missing()},
    {.name = "COL",
     .layout = col_layout,
     .seed = seed_col,
     .area = 7,
     .set_new_db = true,
     .check = when_missing()},
    {.name = "ALLNAME",
     .layout = allname_layout,
     .area = 16,
     .index = {"ALLN", "NAME"},
     .set_new_db = true,
     .check = upgrade("XALLNAME")},
    {.name = "GLIDERS",
     .layout = gliders_layout,
     .seed = plain<seed_gliders>,
     .area = 2,
     .index = {"GLIDERS", "G_NUM"},
     .set_new_db = true,
     .check = upgrade("XLIDERS")},
    {.name = "DEBTS",
     .layout = debts_layout,
     .area = 15,
     .set_new_db = true,
     .check = upgrade("XDEBTS")},
    {.name = "MERGE", .layout = merge_layout, .check = upgrade("XMERGE")},
};

// Returns a view into the caller's text, cut at the first dot: "ACC.DBF" gives "ACC", and a name
// without a dot comes back whole.
std::string_view stem_of(std::string_view table) {
  const auto dot = table.find('.');
  return dot == std::string_view::npos ? table : table.substr(0, dot);
}

// Slot n - 1 holds the row for area n, so ACC with area 9 lands in slot 8. Rows with area 0 are
// skipped.
std::array<const TableEntry*, kResidentTables> by_area() {
  std::array<const TableEntry*, kResidentTables> out{};
  for (const TableEntry& e : kCatalogue) {
    if (!e.resident()) continue;
    // The range test comes first because it guards the array access: area 17 would index slot 16,
    // one past the end. A slot already filled means two rows claim one area.
    if (e.area > kResidentTables || out[static_cast<std::size_t>(e.area - 1)])
      throw os::InternalError("the catalogue gives work area " + std::to_string(e.area) +
                              " to more than one table or none");
    out[static_cast<std::size_t>(e.area - 1)] = &e;
  }
  // A gap is refused too, so the returned array holds no null pointer.
  for (const TableEntry* e : out)
    if (!e) throw os::InternalError("the catalogue leaves a resident work area empty");
  return out;
}

// The file name may differ from the row's own, as for a monthly file made with the C_LOG layout.
// With create false the name is neither checked nor used.
const db::Layout& build(bool create, std::string_view file, const TableEntry& e) {
  if (create) {
    if (!os::is_plain_name(file))
      throw os::InternalError("not a table name in the program folder: " + std::string(file));
    db::create_table(std::string(file), e.layout());
  }
  return e.layout();
}

const db::Layout& build(bool create, const TableEntry& e) { return build(create, e.name, e); }

int field_count(const db::Layout& l) { return static_cast<int>(l.size()); }

}  // namespace

std::span<const TableEntry> catalogue() { return kCatalogue; }

const TableEntry* find_entry(std::string_view table) {
  // Rows hold upper-case names without extension, so "acc.dbf" is turned into "ACC" before the
  // exact comparison.
  const std::string stem = db::UPPER(stem_of(table));
  const auto it = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                               [&](const TableEntry& e) { return stem == e.name; });
  return it == std::end(kCatalogue) ? nullptr : &*it;
}

const TableEntry& table_entry(std::string_view table) {
  if (const TableEntry* e = find_entry(table)) return *e;
  throw os::InternalError("no table " + std::string(table) + " in the catalogue");
}

// Built on the first call and kept. If the area check throws, the static stays unset and the next
// call runs the check again.
const std::array<const TableEntry*, kResidentTables>& resident_tables() {
  static const std::array<const TableEntry*, kResidentTables> areas = by_area();
  return areas;
}

db::Layout C_LOG_DBF(bool create, std::string_view file) {
  return build(create, file, table_entry("C_LOG"));
}
db::Layout GLID_DBF(bool create, std::string_view file) {
  return build(create, file, table_entry("GLIDERS"));
}
db::Layout DEBTS_DBF(bool create, std::string_view file) {
  return build(create, file, table_entry("DEBTS"));
}
db::Layout ITEMS_DBF(bool create, std::string_view file) {
  return build(create, file, table_entry("ITEMS"));
}
db::Layout PILOTS_DBF(bool create) { return build(create, table_entry("PILOTS")); }
db::Layout PARMS_DBF(bool create) { return build(create, table_entry("PARMS")); }
db::Layout Q_LST_DBF(bool create) { return build(create, table_entry("Q_LST")); }
db::Layout ALL_DBF(bool create) { return build(create, table_entry("ALLNAME")); }
db::Layout MERGE_DBF(bool create, std::string_view) { return build(create, table_entry("MERGE")); }
// ACC has 11 fields and L_FEE 59; changing a type or width leaves the count alone, so a comparison
// of counts does not notice it.
int ACC_DBF(bool create) { return field_count(build(create, table_entry("ACC"))); }
int L_FEE_DBF(bool create) { return field_count(build(create, table_entry("L_FEE"))); }

}  // namespace tbk::store
