#include "store/filecheck.h"

#include "platform/db/areas.h"
#include "platform/db/table.h"
#include "platform/db/utils.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "store/catalogue.h"
#include "store/open_tables.h"
#include "store/upgrade.h"

namespace tbk::store {

namespace {

std::unique_ptr<db::Table> open_rw(const TableEntry& e) {
  return db::Table::open(*find_table(e.name));
}

void make(const TableEntry& e, const SeedOptions& options) {
  auto t = db::Table::create(e.file(), e.layout());
  if (e.seed) e.seed(*t, options);
  t->close();
}

// One table's step. A table that is upgraded is first put back from its temporary copy when an
// older upgrade was cut short.
void check(const TableEntry& e, const SeedOptions& options) {
  const CheckPolicy& c = e.check;
  if (c.how == Check::CopyWhenMissing) {
    // Written whole or not at all.
    if (!find_table(e.name)) os::write_file_atomic(e.file(), os::read_file(*find_table(c.copy_of)));
    return;
  }
  const bool upgraded_when_old = c.how == Check::Upgrade || c.how == Check::UpgradeByCount;
  if (upgraded_when_old) restore_from_copy(e);
  if (!find_table(e.name)) {
    make(e, options);
    return;
  }
  if (c.before) {
    auto t = open_rw(e);
    c.before(*t);
    t->close();
  }
  const bool upgraded = upgraded_when_old && upgrade_table(e);
  if (c.after) {
    auto t = open_rw(e);
    c.after(*t, upgraded);
    t->close();
  }
}

// A start after a kill between a record's write and the header's finds that record uncounted
// (it was never committed); it is cut off first, so every open below and later in the run
// takes the table.
void drop_uncounted_records() {
  for (const TableEntry& e : catalogue())
    if (auto path = find_table(e.name)) db::drop_uncounted(*path);
}

}  // namespace

void FILECHECK(bool colour_display) {
  os::ErrorScope scope("checking the tables");
  db::areas().close_all();
  drop_uncounted_records();
  const SeedOptions options{.colour_display = colour_display};
  for (const TableEntry& e : catalogue()) check(e, options);
  SET_NEW_DB();
  db::areas().close_all();
}

}  // namespace tbk::store
