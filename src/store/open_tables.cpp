/*
 * Opens the tables and attaches their memory indexes by walking resident_tables(), so the
 * catalogue rows decide areas, keys and the filtered view. OPEN_DBF_N opens them in fixed areas,
 * while SET_NEW_DB uses new areas and leaves the indexing to NTX_DBFS.
 */
#include "store/open_tables.h"

#include "platform/db/areas.h"
#include "platform/db/index.h"

namespace tbk::store {

namespace {

void build_index(db::Table& t, const TableEntry& e) {
  t.index_on(e.index.name, db::field_key(t, e.index.key));
}

}  // namespace

db::Pred account_view_filter(const db::Table& acc) {
  const int f = acc.field_index("ENTRY_ID");
  // Without an ENTRY_ID field no entry can be marked as archived, so every record passes.
  if (f < 0) return [](const db::Rec&) { return true; };
  return [f](const db::Rec& r) { return r.raw(f) != "D"; };
}

void set_account_view(db::Table& acc) { acc.set_filter(account_view_filter(acc)); }

void SET_NEW_DB() {
  db::areas().close_all();
  for (const TableEntry* e : resident_tables())
    if (e->set_new_db) db::areas().use_new(e->file());
  NTX_DBFS();
}

void NTX_DBFS() {
  // An index over the account view is built once its filter is on, after the others.
  for (const bool view : {false, true}) {
    for (const TableEntry* e : resident_tables()) {
      if (!e->has_index() || e->account_view != view) continue;
      db::Table& t = db::areas().require(e->name);
      if (view) set_account_view(t);
      build_index(t, *e);
    }
  }
}

void OPEN_DBF_N() {
  db::WorkAreas& a = db::areas();
  a.close_all();
  a.select(1);
  for (const TableEntry* e : resident_tables()) {
    db::Table& t = a.use(e->file(), e->area);
    if (e->has_index()) build_index(t, *e);
    if (e->account_view) {
      set_account_view(t);
      // Setting the filter may leave the pointer on a hidden entry; this moves it to the first
      // visible one.
      t.go_top();
    }
  }
  a.select(1);
}

}  // namespace tbk::store
