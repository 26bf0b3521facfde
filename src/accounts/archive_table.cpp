/*
 * Reads archive files in two ways: fill_acc_arc copies one into the shared ACC_ARC table, while
 * archive_readable and archive_presence open the file itself read-only and leave ACC_ARC alone. A
 * db::DbError from any of these reads is told to the user and becomes an empty or negative result.
 */
#include "accounts/archive_table.h"

#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::accounts {

namespace fs = std::filesystem;

void say_damaged_archive(const fs::path& archive, int row) {
  ui::MSG_BOX(row, 0, ui::settings().RED_COL,
              db::PADC("Archive " + archive.filename().string() +
                           " is damaged and cannot be read.  Hit a key",
                       73),
              0);
}

db::Table& acc_arc() { return db::areas().require("ACC_ARC"); }

bool archive_readable(const fs::path& archive) {
  try {
    db::Table::open(archive, db::Table::Mode::ReadOnly)->close();
    return true;
  } catch (const db::DbError&) {
    say_damaged_archive(archive);
    return false;
  }
}

ArchivePeriod fill_acc_arc(const fs::path& archive) {
  db::Table& t = acc_arc();
  // The old orders go before the records change; both are built again once the new records are in.
  t.close_indexes();
  t.zap();
  try {
    db::append_from(t, archive);
  } catch (const db::DbError&) {
    // The copy may have stopped part way, so whatever it added is removed.
    t.zap();
    say_damaged_archive(archive);
  }
  ArchivePeriod period;
  const db::Index& by_date = t.index_on(kArcDateOrder, db::field_key(t, "DATE"));
  if (by_date.size() > 0) {
    const int date = t.field_index("DATE");
    period.start = t.rec_at(by_date.recno_at(0)).get_date(date);
    period.end = t.rec_at(by_date.recno_at(by_date.size() - 1)).get_date(date);
  }
  // Built after the date order so that name order is the one left controlling.
  t.index_on(kArcNameOrder, db::field_key(t, "NAME"));
  return period;
}

int archive_presence(const fs::path& archive, std::string_view name) {
  std::unique_ptr<db::Table> t;
  try {
    t = db::Table::open(archive, db::Table::Mode::ReadOnly);
  } catch (const db::DbError&) {
    say_damaged_archive(archive);
    return 0;
  }
  const AccFields f(*t);
  const std::string key = name15(name);
  int count = 0;
  bool brought_forward = false;
  // Two matches settle the answer, so the scan stops there.
  for (std::uint32_t n = 1, last = t->reccount(); n <= last && count < 2; ++n) {
    const db::Rec r = t->rec_at(n);
    if (r.raw(f.NAME) != key) continue;
    ++count;
    brought_forward = r.raw(f.DETAILS).substr(0, kBroughtForward.size()) == kBroughtForward;
  }
  // A lone brought-forward entry gives 1, a lone entry of another kind 2, and two entries of
  // whatever kind 2.
  return count == 1 && !brought_forward ? 2 : count;
}

}  // namespace tbk::accounts
