#include "accounts/last_active.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

#include "accounts/archive_files.h"
#include "accounts/archive_table.h"
#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/table.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "ui/busy.h"

namespace tbk::accounts {

namespace {

constexpr std::string_view kActiveCodes = "FMNfmnat";

// The visible archives, newest first. The temporary copy of the ledger "_A999999" is passed
// over: the live ledger is read where it is.
std::vector<std::string> archives_newest_first() {
  std::vector<std::string> out;
  for (const ArchiveFile& a : visible_archives())
    if (a.number != 999999) out.push_back(a.name());
  return out;
}

// Moves each wanted name's date on to its latest counting entry in the table. Every entry of
// an archive is in state "D" (archived), which in the ledger hides an entry; there only
// deleted records are passed over.
void walk(const db::Table& t, bool archive,
          const std::unordered_map<std::string, std::size_t>& wanted,
          std::vector<db::Date>& dates) {
  const AccFields f(t);
  for (std::uint32_t n = 1, last = t.reccount(); n <= last; ++n) {
    const db::Rec r = t.rec_at(n);
    if (archive ? r.deleted() && db::settings().deleted : !entry_counts(r, f)) continue;
    const auto it = wanted.find(std::string(r.raw(f.NAME)));
    if (it == wanted.end()) continue;
    const std::string_view code = r.raw(f.CODE);
    if (code.empty() || kActiveCodes.find(code[0]) == std::string_view::npos) continue;
    if (r.raw(f.DETAILS).starts_with(kBroughtForward)) continue;
    const db::Date d = r.get_date(f.DATE);
    if (dates[it->second].empty() || dates[it->second] < d) dates[it->second] = d;
  }
}

}  // namespace

std::vector<db::Date> LASTACTIVE(const std::vector<std::string>& names) {
  std::unordered_map<std::string, std::size_t> wanted;
  for (std::size_t i = 0; i < names.size(); ++i) wanted.emplace(name15(names[i]), i);
  std::vector<db::Date> dates(names.size());
  const std::vector<std::string> archives = archives_newest_first();
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(archives.size() + 1));
  walk(acc(), false, wanted, dates);
  for (std::size_t i = 0; i < archives.size(); ++i) {
    ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(i + 1));
    try {
      const std::unique_ptr<db::Table> t =
          db::Table::open(os::program_folder() / archives[i], db::Table::Mode::ReadOnly);
      if (!ledger_shaped(*t)) throw db::DbError(t->path(), db::DbFault::BadLayout, "not a ledger");
      walk(*t, true, wanted, dates);
    } catch (const db::DbError&) {
      say_damaged_archive(os::program_folder() / archives[i]);
    }
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  return dates;
}

}  // namespace tbk::accounts
