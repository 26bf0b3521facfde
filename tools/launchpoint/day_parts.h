// The parts of one simulated day shared by the flying and the end of the day.
#pragma once

#include <string>
#include <vector>

#include "model.h"
#include "rng.h"

namespace tbk::launchpoint::day_parts {

struct Day {
  LaunchPoint& lp;
  Rng& rng;
  long date;
  bool weekday;
  int quality;  // 0 poor, 1 fair, 2 good soaring
  std::vector<std::size_t> present, instructors, students, solo, owners;
  std::vector<const Aircraft*> two_seaters, singles, motors, tugs;
  std::vector<std::string> keepers;
  std::vector<std::size_t> visitors_today;
  std::vector<std::size_t> payers_today;
};

// One ledger entry of the day, "L", stamped at that minute.
void add_entry(Day& d, int minute, const std::string& name, Pence debit, Pence d_tax, Pence credit,
               Pence c_tax, const std::string& details, char how, char code);
void add_receipt(Day& d, const std::string& name, Pence amount, char how, const std::string& audit);
// A payment on the field: the credit entry and its receipt. Cheques under the minimum carry the
// surcharge, charged and paid with the same cheque.
void take_payment(Day& d, int minute, const std::string& name, Pence amount, Pence tax, char how,
                  char code, const std::string& details, const std::string& audit);
// Late in the day: renewals, debts settled, advances, sundry sales, now and then a memo.
void end_of_day(Day& d, long date);

}  // namespace tbk::launchpoint::day_parts
