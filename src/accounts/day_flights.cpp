/*
 * Turns a month's flying-log table into ready-made statement lines kept by date and payer, and
 * writes out those of one person and day. XFLIGHTS asks the log for the lines; the log gets the
 * month through month_of, which reads the table on first use and keeps the result, even an empty
 * one. Storing and looking up both build the key with key_of, so a change to the key must suit
 * both sides.
 */
#include "accounts/day_flights.h"

#include <array>
#include <optional>

#include "accounts/flight_time.h"
#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "store/monthly_files.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/time_formats.h"

namespace tbk::accounts {

namespace {

constexpr std::array<std::string_view, 10> kFlightFields = {
    "DATE", "GLIDER", "P1", "P2", "UP", "DN", "LAUNCH", "L_F", "S_F", "WHO_PAYS"};

std::string pilot(std::string_view name, int width) {
  return db::PADR(ui::CASED(ui::TWIST(name)), width);
}

// The day always comes as eight digits, from the stored date field or from DTOS, so the name can
// follow it without a separator.
std::string key_of(std::string_view day, std::string_view payer) {
  return std::string(day) + name15(payer);
}

void cannot_read(std::string_view file) {
  ui::MSG_BOX(
      22, 0, ui::settings().RED_COL,
      db::PADC(std::string(file) + " cannot be read: its flights are left out.  Hit a key", 73), 0);
}

// The table's flights by date and payer; nullopt when it lacks a field a line needs.
std::optional<std::unordered_map<std::string, std::vector<std::string>>> flights_of(
    const db::Table& t) {
  // Tested before any record is read, because a missing field has a negative number that the reads
  // below could not use.
  for (std::string_view f : kFlightFields)
    if (t.field_index(f) < 0) return std::nullopt;
  const int date = t.field_index("DATE");
  const int payer = t.field_index("WHO_PAYS");
  std::unordered_map<std::string, std::vector<std::string>> by_day;
  for (std::uint32_t r = 1, n = t.reccount(); r <= n; ++r) {
    if (!t.visible(r)) continue;
    const db::Rec rec = t.rec_at(r);
    by_day[key_of(rec.raw(date), rec.raw(payer))].push_back(flight_line(rec));
  }
  return by_day;
}

}  // namespace

std::string flight_line(const db::Rec& flight) {
  const std::string up = flight.get_str("UP");
  const Money fee = money_of(flight, flight.table().field_index("L_F")) +
                    money_of(flight, flight.table().field_index("S_F"));
  return std::string(9, ' ') + "\x9C" + db::PADR(fee.str(), 7) + " " + flight.get_str("GLIDER") +
         " " + db::LOWER(flight.get_str("LAUNCH")) + " " + up + " " +
         ui::HM7(FLT_MINS(up, flight.get_str("DN"))) + " " + pilot(flight.raw("P1"), 16) +
         pilot(flight.raw("P2"), 15);
}

const FlightLog::Month& FlightLog::month_of(db::Date date) {
  const std::string file = store::monthly_file_name(date);
  if (auto it = months_.find(file); it != months_.end()) return it->second;
  // The empty month goes into the map before the file is tried, so a missing or unreadable file is
  // not tried again and its message appears once. References into an unordered_map survive later
  // insertions, so the month handed out stays valid as others are added.
  Month& month = months_[file];
  const auto path = os::find_nocase(os::program_folder(), file);
  if (!path || !os::file_exists(*path)) return month;
  try {
    auto t = db::Table::open(*path, db::Table::Mode::ReadOnly);
    if (auto flights = flights_of(*t))
      month = std::move(*flights);
    else
      cannot_read(file);
  } catch (const db::DbError&) {
    cannot_read(file);
  } catch (const os::OsError&) {
    cannot_read(file);
  }
  return month;
}

const std::vector<std::string>& FlightLog::lines(std::string_view name, db::Date date) {
  // Static because a reference to it is returned and must outlive the call.
  static const std::vector<std::string> kNone;
  const Month& month = month_of(date);
  auto it = month.find(key_of(db::DTOS(date), name));
  return it == month.end() ? kNone : it->second;
}

void XFLIGHTS(FlightLog& log, std::string_view name, db::Date date) {
  for (const std::string& line : log.lines(name, date)) ui::report_line(line);
}

}  // namespace tbk::accounts
