/*
 * Keeps the derived look-ups of a LaunchPoint in step with its records, and holds the small date
 * and name helpers. reindex builds the look-ups afresh after loading; post then updates the
 * balance entry by entry.
 */
#include "model.h"

#include <algorithm>

#include "civil_date.h"

namespace tbk::launchpoint {

void reindex(LaunchPoint& lp) {
  lp.by_name.clear();
  // emplace keeps the first member when two share a name.
  for (std::size_t i = 0; i < lp.members.size(); ++i) lp.by_name.emplace(lp.members[i].name, i);
  lp.balance.clear();
  for (const auto& e : lp.ledger)
    if (e.counts()) lp.balance[e.name] += e.credit - e.debit;
  lp.meter100.clear();
  // The highest end reading counts, whatever the order of the records.
  for (const auto& r : lp.tacho) lp.meter100[r.glider] = std::max(lp.meter100[r.glider], r.end100);
}

void post(LaunchPoint& lp, const Entry& e) {
  lp.ledger.push_back(e);
  if (e.counts()) lp.balance[e.name] += e.credit - e.debit;
}

// A day in July 2024 gives 202407.
long month_key(long day) {
  auto c = civil_from_days(day);
  return c.y * 100L + c.m;
}

std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

static std::string rtrim(const std::string& s) {
  auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

std::string twist(const std::string& name) {
  auto comma = name.find(',');
  // Without a comma the name keeps its order but still gains one trailing space.
  if (comma == std::string::npos) return rtrim(name) + " ";
  return rtrim(name.substr(comma + 1)) + " " + name.substr(0, comma);
}

// Longer text is cut to width.
std::string pad(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

}  // namespace tbk::launchpoint
