/*
 * Searches the flights of C_LOG for people. PAYERS and NOT_PAIDS collect distinct names through
 * add_once, while flown_class reads the table directly and stops at the first flight that settles
 * the class.
 */
#include "flylog/log_people.h"

#include <algorithm>

#include "flylog/flights.h"
#include "platform/db/areas.h"

namespace tbk::flylog {

namespace {

// Exact comparison is enough to find repeats, because FlightReader pads all three name fields to
// the same 15 characters.
void add_once(std::vector<std::string>& names, const std::string& name) {
  if (db::TRIM(name).empty()) return;
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// P1 with somebody in the second seat does not count: on such a flight the class is taken as that
// of P2.
bool flew_under_own_class(const Flight& f, std::string_view name) {
  return db::same_text(f.p2, name) || (db::same_text(f.p1, name) && f.solo());
}

}  // namespace

std::vector<std::string> PAYERS() {
  std::vector<std::string> names;
  for (const Flight& f : log_flights(true)) {
    add_once(names, f.p1);
    add_once(names, f.p2);
    add_once(names, f.who_pays);
  }
  return names;
}

std::vector<std::string> NOT_PAIDS() {
  std::vector<std::string> names;
  for (const Flight& f : log_flights())
    if (f.paid == ' ') add_once(names, f.who_pays);
  return names;
}

std::optional<std::string> flown_class(std::string_view name) {
  db::Table* t = db::areas().table("C_LOG");
  if (!t || db::TRIM(name).empty()) return std::nullopt;
  const FlightReader reader(*t);
  // At end of file there is no current record to read, so the search goes straight to the top of
  // the log.
  if (!t->eof() && t->recno() >= 1) {
    const Flight current = reader.read(t->rec(), t->recno());
    if (flew_under_own_class(current, name)) return current.cls;
  }
  for (std::uint32_t n = 1, last = t->reccount(); n <= last; ++n) {
    if (!t->visible(n)) continue;
    const Flight f = reader.read(t->rec_at(n), n);
    if (flew_under_own_class(f, name)) return f.cls;
  }
  return std::nullopt;
}

}  // namespace tbk::flylog
