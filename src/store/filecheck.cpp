#include "store/filecheck.h"

#include <functional>

#include "maint/del_zeros.h"
#include "platform/db/areas.h"
#include "platform/db/table.h"
#include "platform/db/utils.h"
#include "store/catalogue.h"
#include "store/layouts.h"
#include "store/open_tables.h"
#include "store/seeds.h"
#include "store/upgrade.h"
#include "ui/colour_defaults.h"

namespace tbk::store {

namespace {

using Seed = std::function<void(db::Table&)>;

std::unique_ptr<db::Table> open_rw(std::string_view table) {
  return db::Table::open(*find_table(table));
}

// A table with a temporary copy: put back from the copy when an older upgrade was cut short,
// upgraded when it exists, else made and seeded. Returns true when it upgraded.
bool check_table(std::string_view table, const db::Layout& layout, const Seed& seed = {},
                 Compare how = Compare::Layout) {
  restore_from_copy(table);
  if (find_table(table)) return upgrade_table(table, layout, how);
  auto t = db::Table::create(table_file(table), layout);
  if (seed) seed(*t);
  t->close();
  return false;
}

// A table that is only made when missing (no layout check).
void make_if_missing(std::string_view table, const db::Layout& layout, const Seed& seed = {}) {
  if (find_table(table)) return;
  auto t = db::Table::create(table_file(table), layout);
  if (seed) seed(*t);
  t->close();
}

void check_parms() {
  const bool upgraded = check_table("PARMS", PARMS_DBF(false), append_parms_defaults);
  if (!upgraded) {
    // A table without its one record would read blanks and drop every change; the defaults
    // are what a new one starts with.
    auto t = open_rw("PARMS");
    if (t->reccount() == 0) append_parms_defaults(*t);
    return;
  }
  auto t = open_rw("PARMS");
  if (t->reccount() == 0)
    append_parms_defaults(*t);
  else
    fix_upgraded_parms(*t);
}

void check_acc() {
  restore_from_copy("ACC");
  if (!find_table("ACC")) {
    ACC_DBF(true);
    return;
  }
  {
    // Entries without a stamp cannot be matched across the link; they go, whatever their kind.
    auto t = open_rw("ACC");
    const int seconds = t->field_index("SECONDS");
    bool marked = false;
    if (seconds >= 0) {
      db::Table::Batch batch(*t);
      for (std::uint32_t n = 1; n <= t->reccount(); ++n) {
        t->go_to(n);
        // One already marked counts too: a start stopped before its pack left it so.
        if (t->get_num(seconds) < 1) {
          if (!t->deleted()) t->delete_rec();
          marked = true;
        }
      }
      batch.finish();
    }
    if (marked) t->pack();
    t->close();
  }
  upgrade_table("ACC", acc_layout(), Compare::FieldCount);
}

void check_excep() {
  if (!find_table("EXCEP")) {
    make_if_missing("EXCEP", excep_layout(), seed_excep);
    return;
  }
  auto t = open_rw("EXCEP");
  if (t->reccount() == 10) append_empty_exceptions(*t, 15);  // the rows of the older release
  t->close();
}

// Every table this check looks after. A start after a kill between a record's write and the
// header's finds that record uncounted (it was never committed); it is cut off first, so every
// open below and later in the run takes the table.
constexpr const char* kOwnTables[] = {"C_LOG", "C_MAIN",  "ITEMS",   "PARMS",  "Q_LST",
                                      "KEEPER", "SALES",  "ACC",     "ACCTBK", "ACC_ARC",
                                      "EXCEP", "PILOTS",  "L_FEE",   "LAUNCH", "COL",
                                      "ALLNAME", "GLIDERS", "DEBTS", "MERGE"};

void drop_uncounted_records() {
  for (const char* table : kOwnTables)
    if (auto path = find_table(table)) db::drop_uncounted(*path);
}

}  // namespace

void FILECHECK(bool colour_display) {
  db::areas().close_all();
  maint::DEL_ZEROS();
  drop_uncounted_records();

  check_table("C_LOG", C_LOG_DBF(false));
  if (!find_table("C_MAIN"))
    db::create_table(table_file("C_MAIN"), db::read_layout(*find_table("C_LOG")));
  check_table("ITEMS", ITEMS_DBF(false), seed_items);
  check_parms();
  check_table("Q_LST", Q_LST_DBF(false));
  make_if_missing("KEEPER", keeper_layout());
  make_if_missing("SALES", sales_layout());
  check_acc();
  // A one-time safety copy of the ledger as first found; written whole or not at all.
  if (!find_table("ACCTBK"))
    os::write_file_atomic(table_file("ACCTBK"), os::read_file(*find_table("ACC")));
  make_if_missing("ACC_ARC", acc_arc_layout());
  check_excep();
  check_table("PILOTS", PILOTS_DBF(false), seed_pilots);
  check_table("L_FEE", l_fee_layout(), seed_l_fee, Compare::FieldCount);
  make_if_missing("LAUNCH", launch_layout(), seed_launch);
  make_if_missing("COL", col_layout(),
                  [&](db::Table& t) { ui::fill_default_colours(t, colour_display); });
  check_table("ALLNAME", ALL_DBF(false));
  check_table("GLIDERS", GLID_DBF(false), seed_gliders);
  check_table("DEBTS", DEBTS_DBF(false));
  check_table("MERGE", MERGE_DBF(false));

  SET_NEW_DB();
  db::areas().close_all();
}

}  // namespace tbk::store
