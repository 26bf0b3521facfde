/*
 * Closes the ledger into a new archive and carries each person's balance forward. AUTOPURGE and
 * MANPURGE decide whether to run, and both reach archive_now, which calls APURGE01 and then
 * records the date. APURGE01 leaves a flag file on disk while CLEAN_UP copies the ledger, marks
 * the old entries "D" and appends the balances; then it writes the marked entries to the archive.
 * The ENTRY_ID mark is what separates old entries from new ones, so a run must not start while
 * earlier marks are still in the ledger.
 */
#include "accounts/archive_run.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "accounts/archive_files.h"
#include "accounts/ledger.h"
#include "accounts/name_list.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "platform/term/console.h"
#include "store/open_tables.h"
#include "store/parms_record.h"
#include "ui/busy.h"
#include "ui/clock_check.h"
#include "ui/msg_box.h"
#include "ui/seek.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::accounts {

namespace fs = std::filesystem;
using db::Date;
using db::Money;

namespace {

// Progress is drawn now and then: redrawing at every record would cost more than the work.
constexpr std::uint32_t kStep = 4096;

fs::path local(std::string_view name) { return os::program_folder() / std::string(name); }

int arc_days() { return static_cast<int>(store::parms_record().get_int("ARC_DAYS")); }

// The messages and questions of this module stand centred across the screen.
std::string centred(std::string_view text) { return db::PADC(text, 73); }

bool ask(int row, std::string_view question) {
  return ui::YN_BOX(row, 0, ui::settings().RED_COL, centred(question), true, 'N');
}

void tell(int row, std::string_view text, double wait) {
  ui::MSG_BOX(row, 0, ui::settings().RED_COL, centred(text), wait);
}

// Every record of the table, in record order, to a new table at dest (replaced as a whole).
void copy_in_record_order(db::Table& t, const fs::path& dest, const db::Pred& cond = {}) {
  // The order's name is kept before order 0 is set, because afterwards the table no longer tells
  // which one was in force.
  const std::string order = t.order() ? t.order()->name() : std::string();
  t.set_order(0);
  db::copy_to(t, dest, cond);
  t.set_order(order);
}

// Marks every record "D" and sums each name's records, in one pass in record order. The names
// come back in name order.
std::vector<ArchivedName> mark_archived(db::Table& t) {
  const AccFields f(t);
  const AmountReader amounts(t, f);
  std::unordered_map<std::string, std::int64_t> sums;
  const std::uint32_t last = t.reccount();
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(last));
  {
    db::Table::Batch batch(t);
    for (std::uint32_t n = 1; n <= last; ++n) {
      t.go_to(n);
      const db::Rec r = t.rec();
      // Names are summed by the exact contents of the field, so two spellings differing in letter
      // case get separate balances. The sums are whole units, so no rounding builds up.
      sums[std::string(r.raw(f.NAME))] += amounts.units(r);
      t.put_str(f.ENTRY_ID, "D");
      if (n % kStep == 0) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(n));
    }
    batch.finish();
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  std::vector<ArchivedName> names;
  names.reserve(sums.size());
  for (auto& [name, units] : sums) names.push_back({name, units});
  // The map has no fixed order; sorting makes the balances go into the ledger by name.
  std::sort(names.begin(), names.end(),
            [](const ArchivedName& a, const ArchivedName& b) { return a.name < b.name; });
  return names;
}

}  // namespace

// Returns true when an archive run may start. Marking overwrites ENTRY_ID, so entries still marked
// "D" or "T" would lose their mark. A finished run itself leaves "D" entries in the ledger, so
// another is refused while they remain.
bool NONTODEL() {
  const db::Table& t = acc();
  const int f = t.field_index("ENTRY_ID");
  if (f < 0) return true;
  for (std::uint32_t n = 1, last = t.reccount(); n <= last; ++n) {
    const db::Rec r = t.rec_at(n);
    if (r.deleted() && db::settings().deleted) continue;
    const std::string_view id = r.raw(f);
    if (id == "D" || id == "T") return false;
  }
  return true;
}

Money ARCBAL(const ArchivedName& n) { return AmountReader::to_money(n.units); }

// Appends one brought-forward entry to the selected table, so ACC must be current. The sign picks
// the column: -12.50 becomes a debit of 12.50 and 8.00 a credit of 8.00. A zero balance appends
// nothing and returns false, which CLEAN_UP needs for its count. ENTRY_ID "A" keeps the entry out
// of the archive being written.
bool CLEAN_ONE(const ArchivedName& n, Date date) {
  const Money b = ARCBAL(n);
  if (b == Money()) return false;
  db::Table& t = db::areas().current();
  const AccFields f(t);
  t.append_blank();
  t.put_date(f.DATE, date);
  t.put_str(f.NAME, n.name);
  t.put_money(f.CREDIT, b > Money() ? b : Money());
  t.put_money(f.DEBIT, b < Money() ? -b : Money());
  t.put_money(f.C_TAX, Money());
  t.put_money(f.D_TAX, Money());
  t.put_str(f.DETAILS, kBroughtForward);
  t.put_str(f.HOW_PAID, "S");
  t.put_str(f.CODE, "x");
  t.put_str(f.ENTRY_ID, "A");
  t.put_num(f.SECONDS, ui::XECONDS());
  return true;
}

bool CLEAN_UP(Date date) {
  db::AreaGuard keep_area;
  db::areas().select("ACC");
  db::Table& t = acc();
  const std::uint32_t was = t.recno();
  t.index_on(kAccOrder, db::field_key(t, "NAME"));
  // Without the filter cleared, entries outside the account view could be missing from the copy.
  t.clear_filter();
  const std::uint32_t before = t.reccount();
  // The copy is taken before the marking, so it holds the ledger as it was.
  copy_in_record_order(t, local(kArchiveCopy));

  const std::vector<ArchivedName> names = mark_archived(t);
  std::uint32_t appended = 0;
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(names.size()));
  {
    db::Table::Batch batch(t);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (CLEAN_ONE(names[i], date)) ++appended;
      if (i % kStep == 0) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(i));
    }
    batch.finish();
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);

  store::set_account_view(t);
  t.go_to(was);
  // The table must have grown by exactly the balances added: 1000 entries and 40 names, 3 of them
  // at zero, must give 1037. A mismatch returns false, and APURGE01 stops the run.
  if (t.reccount() != before + appended) return false;
  ui::GOODTONE();
  flush_all_tables();
  return true;
}

void APURGE01(Date date) {
  os::ErrorScope scope("archiving the ledger");
  // The name is settled first, because the flag file has to hold it before the ledger is changed.
  const std::string file = NEXT_FILE();
  {
    term::ScreenGuard rows(10, 0, 12, term::kCols - 1);
    const std::string busy = "Archiving & producing Brought forward balances";
    tell(10, busy, 1);
    tell(10, busy, ui::kStay);
    os::write_text_file(local(kArchiveFlag), file + " \r\n");

    const bool counted = CLEAN_UP(date);

    db::Table& t = acc();
    // The account view is lifted again, so that the marked entries can be read for the archive.
    t.clear_filter();
    const int id = t.field_index("ENTRY_ID");
    copy_in_record_order(t, local(file), [id](const db::Rec& r) { return r.raw(id) == "D"; });
    store::set_account_view(t);
    t.go_top();
    t.index_on(kAccOrder, db::field_key(t, "NAME"));

    // On failure the flag file and the ledger copy stay on disk, the tables are closed, and the
    // exception keeps archive_now from recording the date.
    if (!counted || !os::find_nocase(os::program_folder(), file)) {
      tell(12, "ERROR QUITTING. Re-RUN PROGRAM to recover.    Hit a key", 0);
      db::areas().close_all();
      throw os::InternalError("the archive run did not account for every entry; " + file +
                              " is left for the next start to remove");
    }
    // Both files go only after the count has agreed and the archive has been found on disk.
    os::erase_file(local(kArchiveCopy));
    os::erase_file(local(kArchiveFlag));
    tell(12, "Archiving successful", 2);
  }
  SET_ALLNAM();
}

void archive_now(Date date) {
  // The date is written second, so a run that throws leaves the old one in place.
  APURGE01(date);
  write_archive_date(date);
  flush_all_tables();
}

bool TIMETOARCH(Date date) {
  const std::optional<Date> last = last_archive_date();
  if (!last) {
    write_archive_date(date);
    return true;
  }
  // The comparison is strict: with a last archive on 1 March and a period of 30 days, 31 March is
  // not yet due and the question first comes on 1 April.
  if (*last + arc_days() < date) return ask(10, "Archive account. Do it now?     Y/N");
  return false;
}

void AUTOP_01() {
  Date today = ui::today();
  bool first = true;
  while (TIMETOARCH(today)) {
    if (first) tell(10, "Account Archive Maybe Due.  Press a key & check correct date", 0);
    first = false;
    // When the clock was reset the date is read again and the loop asks anew, since the corrected
    // day may not be due. The warning is given only once.
    if (ui::CLOCK_RESE()) {
      today = ui::today();
      continue;
    }
    archive_now(today);
    return;
  }
}

void AUTOPURGE() {
  if (!NONTODEL()) {
    tell(22, "This has data for the Log System, link soon.  Hit a key", 0);
    return;
  }
  // A period of 0 stops the prompting, but the Log System message above can still appear, as that
  // check comes first.
  if (arc_days() > 0) AUTOP_01();
}

void MANPURGE() {
  if (!NONTODEL()) {
    tell(20, "Cannot archive account until after Log System link.   Hit a key", 0);
    return;
  }
  const Date today = ui::today();
  const int period = arc_days();
  if (const std::optional<Date> last = last_archive_date()) {
    const std::int64_t days = today - *last;
    std::string question;
    // Less than 7 days, or no period, tells how long ago the last run was. Otherwise the due date
    // is given: with a last archive on 1 March and a period of 30, 4 March says 3 days ago with a
    // warning tone, and 11 March names 31 March.
    if (period == 0 || days < 7) {
      if (days < 7) ui::BADTONE();
      question = "Last Archived " + db::LTRIM(db::STR(static_cast<double>(days), 3)) +
                 " days ago. Do it now?     Y/N";
    } else {
      question = "Set to Auto-prompt for Archive from " + db::DTOC(*last + period) +
                 ".  Archive now?     Y/N";
    }
    if (!ask(20, question)) return;
  }
  // A second yes is always needed; without a recorded date it is the only question.
  if (!ask(21, "Confirm archive account now.       Y/N?")) return;
  archive_now(today);
  ui::GOODTONE();
}

}  // namespace tbk::accounts
