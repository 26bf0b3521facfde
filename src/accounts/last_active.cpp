#include "accounts/last_active.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/table.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "ui/busy.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::accounts {

namespace {

constexpr std::string_view kActiveCodes = "FMNfmnat";

// "_A" + six digits + ".DBF": a visible archive. The temporary copy of the ledger "_A999999"
// is passed over: the live ledger is read where it is.
bool visible_archive(std::string_view name) {
  if (name.size() != 12 || db::UPPER(name.substr(0, 2)) != "_A" ||
      db::UPPER(name.substr(8)) != ".DBF")
    return false;
  const std::string_view digits = name.substr(2, 6);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         digits != "999999";
}

// The visible archives, newest (highest number) first.
std::vector<std::string> archives_newest_first() {
  std::vector<std::string> out;
  for (const os::DirEntry& e : os::list_folder(os::program_folder(), "_A*.DBF"))
    if (visible_archive(e.name)) out.push_back(e.name);
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    return a.substr(2, 6) > b.substr(2, 6);
  });
  return out;
}

bool ledger_shaped(const db::Table& t) {
  for (const char* f : {"DATE", "NAME", "DEBIT", "D_TAX", "CREDIT", "C_TAX", "DETAILS", "HOW_PAID",
                        "CODE", "ENTRY_ID", "SECONDS"})
    if (t.field_index(f) < 0) return false;
  return true;
}

// Moves each wanted name's date on to its latest counting entry in the table.
void walk(const db::Table& t, const std::unordered_map<std::string, std::size_t>& wanted,
          std::vector<db::Date>& dates) {
  const AccFields f(t);
  for (std::uint32_t n = 1, last = t.reccount(); n <= last; ++n) {
    const db::Rec r = t.rec_at(n);
    if (!entry_counts(r, f)) continue;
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
  walk(acc(), wanted, dates);
  for (std::size_t i = 0; i < archives.size(); ++i) {
    ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(i + 1));
    try {
      const std::unique_ptr<db::Table> t =
          db::Table::open(os::program_folder() / archives[i], db::Table::Mode::ReadOnly);
      if (!ledger_shaped(*t)) throw db::DbError(t->path(), db::DbFault::BadLayout, "not a ledger");
      walk(*t, wanted, dates);
    } catch (const db::DbError&) {
      ui::MSG_BOX(10, 10, ui::settings().RED_COL,
                  "Archive " + archives[i] + " is damaged and was left out", 3);
    }
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  return dates;
}

}  // namespace tbk::accounts
