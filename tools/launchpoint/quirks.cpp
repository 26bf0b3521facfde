/*
 * Posts three odd ledger entries for one date, each under a randomly picked member's name, through
 * a shared builder lambda that pads the text to field width.
 */
#include "quirks.h"

#include "simulate.h"

namespace tbk::launchpoint {

void add_quirks(LaunchPoint& lp, long date, Rng& rng) {
  if (lp.members.empty()) return;
  auto entry = [&](Pence debit, const char* details, char code, char id, long seconds) {
    Entry e;
    e.date = date;
    e.name = pad(rng.pick(lp.members).name, 15);
    e.debit = debit;
    e.details = pad(details, 20);
    e.code = code;
    e.entry_id = id;
    e.seconds = seconds;
    return e;
  };
  const int evening = 19 * 60;
  post(lp, entry(1, "Rounding", 'X', 'L', 0));
  post(lp, entry(500, "To be confirmed", 'T', 'T', next_stamp(lp.counters, evening)));
  Entry struck = entry(1234, "Entered in error", 'T', 'L', next_stamp(lp.counters, evening));
  // Set before post, so that the entry goes in already struck out.
  struck.deleted = true;
  post(lp, struck);
}

}  // namespace tbk::launchpoint
