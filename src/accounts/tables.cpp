/*
 * Reaches the account tables by alias and finds people by exact name through an index. seek_name
 * changes the controlling order and moves the pointer, while find_name leaves both as they were.
 * Both pad the name to the index's key length, so a short name does not match a longer one that
 * begins with it.
 */
#include "accounts/tables.h"

#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/xbase.h"

namespace tbk::accounts {

db::Table& acc() { return db::areas().require("ACC"); }
db::Table& pilots() { return db::areas().require("PILOTS"); }
db::Table& l_fee() { return db::areas().require("L_FEE"); }
db::Table& allname() { return db::areas().require("ALLNAME"); }
bool is_open(std::string_view alias) { return db::areas().table(alias) != nullptr; }

const db::Index& name_index(db::Table& t, std::string_view index_name) {
  if (const db::Index* ix = t.find_index(index_name)) return *ix;
  const std::string order = t.order() ? t.order()->name() : std::string();
  // Order and position are noted before index_on, because building an index disturbs both; they
  // are put back afterwards.
  const db::NavState at = t.state();
  db::Index& built = t.index_on(index_name, db::field_key(t, "NAME"));
  t.set_order(order);
  t.go_to(at.recno);
  return built;
}

void use_name_order(db::Table& t, std::string_view index_name) {
  if (t.order() && t.order()->name() == index_name) return;
  if (t.set_order(index_name)) return;
  const db::NavState at = t.state();
  t.index_on(index_name, db::field_key(t, "NAME"));
  t.go_to(at.recno);
}

bool seek_name(db::Table& t, std::string_view index_name, std::string_view name) {
  use_name_order(t, index_name);
  return t.seek(db::PADR(name, t.order()->key_len()), false);
}

std::uint32_t find_name(db::Table& t, std::string_view index_name, std::string_view name) {
  const db::Index& ix = name_index(t, index_name);
  const std::string key = db::PADR(name, ix.key_len());
  bool exact = false;
  // Equal keys lie next to each other in the index, so the walk passes over invisible records and
  // ends at the first different key. If the first of three equal entries is filtered out, the
  // second is returned.
  for (std::size_t p = ix.lower_bound(key, &exact); exact && p < ix.size(); ++p) {
    const std::uint32_t recno = ix.recno_at(p);
    if (ix.key_of(t.rec_at(recno)) != key) break;
    if (t.visible(recno)) return recno;
  }
  return 0;
}

std::string name15(std::string_view name) { return db::PADR(name, kNameWidth); }

}  // namespace tbk::accounts
