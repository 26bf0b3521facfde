/*
 * Fills new tables with their first records and mends existing ones. The seed functions append
 * without looking at what is already there, so running one twice doubles its rows. Longer seeds
 * work inside a Batch closed by finish(), the single-record ones end with commit(). settle_parms
 * and grow_old_exceptions look at the record count first, and drop_unstamped_entries is the one
 * that removes records.
 */
#include "store/seeds.h"

#include <cstdint>
#include <string>

namespace tbk::store {

using db::Money;

void seed_items(db::Table& items) {
  struct Item {
    const char* name;
    long pence;
    bool ask_regn;
  };
  static const Item kItems[] = {
      {"Hangarage/day", 1500, true}, {"Fuel/litre", 70, true}, {"Landing Fee", 700, true},
      {"Logbook", 125, false},       {"T-shirt", 650, false},  {"Map", 1200, false},
  };
  db::Table::Batch batch(items);
  for (const Item& i : kItems) {
    items.append_blank();
    items.put_str("ITEM", i.name);
    // Prices are listed in whole pence, so 1500 is stored as 15.00.
    items.put_money("UNIT_COST", Money::from_pence(i.pence));
    items.put_bool("ASK_REGN", i.ask_regn);
    items.put_bool("VATABLE", true);
  }
  batch.finish();
}

void append_parms_defaults(db::Table& p) {
  p.append_blank();
  p.put_str("DRV_LET", "A");
  p.put_str("DATE_FORM", "B");
  p.put_bool("SOUND", true);
  p.put_int("EPOCH", 1970);
  // This flag works in the negative: true shows as "No" for copying report files on the System
  // Setup screen.
  p.put_bool("L_SPARE1", true);
  p.put_int("M_SENS", 60);
  p.put_bool("PAY_EXACT", false);
  p.put_bool("NO_PAY", false);
  p.put_int("ARC_DAYS", 180);
  p.put_int("VISARCS", 12);
  p.put_int("SOAR_BASE", 0);
  p.put_bool("LVAT", true);
  p.put_str("AUTOSET", "N");
  p.commit();
}

void fix_upgraded_parms(db::Table& p) {
  p.go_top();
  // With no record there is nothing to write to; settle_parms handles that case by appending the
  // defaults instead.
  if (p.eof()) return;
  // A value already set is kept, so running this again changes nothing more.
  if (p.get_int("VISARCS") == 0) p.put_int("VISARCS", 12);
  if (db::TRIM(p.get_str("AUTOSET")).empty()) p.put_str("AUTOSET", "N");
  p.commit();
}

void append_empty_exceptions(db::Table& e, int count) {
  db::Table::Batch batch(e);
  for (int i = 0; i < count; ++i) {
    e.append_blank();
    e.put_int("L_F", 0);
    e.put_int("S_F", 0);
    for (const char* f : {"L1", "L2", "L3", "L4"}) e.put_bool(f, false);
  }
  batch.finish();
}

void seed_excep(db::Table& e) {
  struct Row {
    const char* details;
    int l_f, s_f;
    bool l1, l2, l3, l4;
  };
  static const Row kRows[] = {
      {"Normal pricing", 100, 100, false, true, false, true},
      {"Free soaring", 100, 0, false, true, false, false},
      {"P1 to pay", 100, 100, true, true, false, false},
      {"Free flight", 0, 0, false, true, false, false},
      {"Overwrite fees", 0, 0, false, true, true, false},
  };
  {
    // The inner block ends this batch before append_empty_exceptions opens its own on the same
    // table.
    db::Table::Batch batch(e);
    for (const Row& r : kRows) {
      e.append_blank();
      e.put_str("DETAILS", r.details);
      e.put_int("L_F", r.l_f);
      e.put_int("S_F", r.s_f);
      e.put_bool("L1", r.l1);
      e.put_bool("L2", r.l2);
      e.put_bool("L3", r.l3);
      e.put_bool("L4", r.l4);
    }
    batch.finish();
  }
  append_empty_exceptions(e, 20);
}

void seed_pilots(db::Table& p) {
  p.append_blank();
  p.put_str("NAME", "BLOGGS,FRED");
  p.put_int("PIL_STAT", 4);
  p.commit();
}

void seed_l_fee(db::Table& f) {
  struct Class {
    const char* member;
    const char* m_type;
    int n_type;
    bool list;
    int status;
    bool party, ltype;
  };
  static const Class kNamed[] = {
      {"FULL", "Club", 1, true, 0, false, false},
      {"TRIAL", "Temp", 2, true, 2, true, false},
      {"RECIP", "Club", 1, true, 0, false, false},
      {"BGA-DAY", "Temp", 2, false, 0, false, true},
  };
  db::Table::Batch batch(f);
  for (int i = 0; i < 20; ++i) {
    f.append_blank();
    // Each slot gets its letter from its position: 0 gives "A", 19 gives "T". Slots past the
    // fourth get nothing else, so their other fields stay blank.
    f.put_str("CODE", std::string(1, static_cast<char>('A' + i)));
    if (i < 4) {
      const Class& c = kNamed[i];
      f.put_str("MEMBER", c.member);
      f.put_str("M_TYPE", c.m_type);
      f.put_int("N_TYPE", c.n_type);
      f.put_bool("LIST", c.list);
      f.put_int("STATUS", c.status);
      f.put_bool("PARTY", c.party);
      f.put_bool("LTYPE", c.ltype);
    }
  }
  batch.finish();
}

void seed_launch(db::Table& l) {
  static const char* kTypes[] = {"WINCH", "A/T 1500", "A/T 2000", "A/T 2500", "A/T 3000"};
  db::Table::Batch batch(l);
  for (int i = 0; i < 20; ++i) {
    l.append_blank();
    l.put_str("F_CODE", "F" + std::to_string(i + 1));
    if (i < 5) {
      l.put_str("TYPE", kTypes[i]);
      // Only the first type, WINCH, is not an aerotow; the four A/T types get true.
      l.put_bool("ATOW", i > 0);
    }
  }
  batch.finish();
}

void seed_gliders(db::Table& g) {
  g.append_blank();
  g.put_str("G_TYPE", "ASK13");
  g.put_str("G_NUM", "X29");
  g.put_str("DESC", "B");
  g.put_str("SEE", " ");
  g.commit();
}

void drop_unstamped_entries(db::Table& acc) {
  const int seconds = acc.field_index("SECONDS");
  const int state = acc.field_index("ENTRY_ID");
  // Without a SECONDS field unstamped entries cannot be told from finished ones, so the ledger is
  // left untouched.
  if (seconds < 0) return;
  // Judges the record the pointer is on, so go_to must come first. A ledger without ENTRY_ID
  // counts every entry as our own.
  auto ours = [&] {
    if (state < 0) return true;
    const std::string_view id = acc.raw(state);
    return id != "L" && id != "D";
  };
  bool marked = false;
  {
    db::Table::Batch batch(acc);
    // Deleting only marks a record, so the record numbers hold still and the loop can run straight
    // through to reccount().
    for (std::uint32_t n = 1; n <= acc.reccount(); ++n) {
      acc.go_to(n);
      // One already marked counts too: a start stopped before its pack left it so.
      if (acc.get_num(seconds) < 1 && ours()) {
        if (!acc.deleted()) acc.delete_rec();
        marked = true;
      }
    }
    batch.finish();
  }
  // Packing waits until the batch is finished, and is skipped when nothing was marked. It
  // renumbers the records that follow a removed one.
  if (marked) acc.pack();
}

void settle_parms(db::Table& parms, bool upgraded) {
  // A table without its one record would read blanks and drop every change; the defaults are
  // what a new one starts with.
  if (parms.reccount() == 0)
    append_parms_defaults(parms);
  else if (upgraded)
    fix_upgraded_parms(parms);
}

void grow_old_exceptions(db::Table& excep, bool) {
  // 10 + 15 makes 25, the same total as seed_excep gives with 5 + 20. A second run finds 25 and
  // adds nothing.
  if (excep.reccount() == 10) append_empty_exceptions(excep, 15);
}

}  // namespace tbk::store
