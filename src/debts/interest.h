// The club's interest rules for debtors, as the parameter record holds them, the interest
// formula HOWMUCH, and what is due on one debt today.
//
// A debt attracts interest once it is more than DEBT_AGE days old. The first charge covers the
// days after those DEBT_AGE days and is due when a whole INT_PERIOD has passed beyond them;
// each later charge covers the days since the last one (UPTO) and is due a whole period after
// it. A day the program is not used is caught up by the next charge.
#pragma once

#include <cstdint>

#include "platform/db/xbase.h"

namespace tbk::debts {

using db::Date;
using db::Money;

// The interest fields of the parameter record.
struct InterestRules {
  bool on = false;          // LINT is "Y"
  Date from;                // INT_FROM: nothing is charged for any day before it
  std::int64_t age = 0;     // DEBT_AGE, days
  std::int64_t period = 0;  // INT_PERIOD, days
  Money rate{};             // D_RATE: percent a year, in hundredths
  Money minimum{};          // D_MIN: the smallest charge
  bool started(Date today) const { return from <= today; }  // an empty INT_FROM has started
};

// The rules of the open parameter record (os::InternalError when PARMS is not open).
InterestRules interest_rules();

// The interest on a debt over a number of days: D_RATE / 100 x debt x days / 365, rounded to
// the penny half away from zero; never below D_MIN, never above 99999.99. Worked out in whole
// numbers, so it is exact.
Money HOWMUCH(Money debt, std::int64_t days, const InterestRules& rules = interest_rules());

// Where one debt stands today under the rules.
enum class DueStage {
  Young,         // not more than DEBT_AGE days old
  FirstWaiting,  // never charged; a whole period beyond DEBT_AGE has not yet passed
  FirstDue,      // never charged; the first charge is due
  Cycling,       // charged before; the period since that charge is still running
  NextDue,       // charged before; the next charge is due
};

struct Due {
  DueStage stage = DueStage::Young;
  std::int64_t age = 0;   // days since the debt date
  std::int64_t days = 0;  // days charged (FirstDue, NextDue) or since the last charge (Cycling)
  Money interest;         // what is due; 0 unless FirstDue or NextDue
};

// The debt with debt date since, charged last up to upto (empty: never), today. A charge
// always covers at least one day: with a period of 0 days a debt charged today is Cycling,
// so that D_MIN cannot be charged twice for the same day.
Due due_on(const InterestRules& rules, Money debt, Date since, Date upto, Date today);

}  // namespace tbk::debts
