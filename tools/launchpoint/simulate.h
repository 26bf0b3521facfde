// One flying day at the launch point: who flies what, the priced flights, and what the
// logkeepers enter in their ledger copy, receipts, sales, duty log and engine log.
#pragma once

#include <cstdint>

#include "model.h"
#include "rng.h"

namespace tbk::launchpoint {

struct DayPlan {
  long date = kNoDate;
  int flights = -1;  // -1: as many as the club's size, the season and the weekday suggest
  std::uint64_t seed = 1;
};

// What one day added, as index ranges into the launch point's records.
struct DayRecord {
  long date = kNoDate;
  std::size_t flights_from = 0, flights = 0;  // in months[month_key(date)]
  std::size_t entries_from = 0, entries = 0;
  std::size_t receipts_from = 0, receipts = 0;
  std::size_t sales_from = 0, sales = 0;
};

DayRecord simulate_day(LaunchPoint& lp, const DayPlan& plan);

// The usual number of flights for the club on that date (0 on a day without flying), drawn
// from rng; the demonstration uses it to decide which days are flown.
int usual_flights(const LaunchPoint& lp, long date, Rng& rng);

// The entry stamp: time of day in seconds plus a running counter, below 100000.
long next_stamp(Counters& c, int minute_of_day);

}  // namespace tbk::launchpoint
