/*
 * Finds the monthly files and opens them one at a time for reading. The list gives names and
 * months without opening anything, and open_monthly returns a table that its caller owns, or
 * nullptr, so one bad file does not stop the others.
 */
#include "flylog/monthly_logs.h"

#include <algorithm>

#include "flylog/flights.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "store/monthly_files.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::flylog {

namespace {

// Returns nullptr so that each failure in open_monthly can show the message and leave in one
// statement.
std::unique_ptr<db::Table> left_out(std::string_view name) {
  ui::MSG_BOX(10, 10, ui::settings().RED_COL, std::string(name) + " cannot be read: left out", 3);
  return nullptr;
}

}  // namespace

std::vector<MonthlyFile> monthly_files_newest_first() {
  std::vector<MonthlyFile> out;
  for (const os::DirEntry& e : store::GET_MFILES()) {
    const std::string name = db::TRIM(e.name);
    const db::Date month = store::FUNC1(name);
    if (month.empty()) continue;
    // The first spelling met is kept, so a month appears once in the list.
    if (std::any_of(out.begin(), out.end(), [&](const MonthlyFile& m) { return m.month == month; }))
      continue;
    out.push_back({name, month});
  }
  std::sort(out.begin(), out.end(),
            [](const MonthlyFile& a, const MonthlyFile& b) { return a.month > b.month; });
  return out;
}

bool same_month(db::Date a, db::Date b) { return a.month() == b.month() && a.year() == b.year(); }

std::unique_ptr<db::Table> open_monthly(std::string_view name) {
  const auto path = os::find_nocase(os::program_folder(), name);
  if (!path) return nullptr;
  std::unique_ptr<db::Table> t;
  try {
    t = db::Table::open(*path, db::Table::Mode::ReadOnly);
  } catch (const db::DbError&) {
    return left_out(name);
  } catch (const os::OsError&) {
    return left_out(name);
  }
  // A file can open properly and still lack the flight layout. Checking here means that a
  // FlightReader built on the returned table will not throw over its fields.
  if (!flight_layout_problem(*t).empty()) return left_out(name);
  return t;
}

}  // namespace tbk::flylog
