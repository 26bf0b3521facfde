/*
 * Reads the interest rules from PARMS and applies them to one debt: due_on decides the stage and
 * the days to charge, and HOWMUCH prices those days.
 */
#include "debts/interest.h"

#include "platform/db/areas.h"

namespace tbk::debts {

namespace {

constexpr Money kMostInterest = Money::from_pence(9'999'999);

}  // namespace

InterestRules interest_rules() {
  const db::Table& p = db::areas().require("PARMS");
  InterestRules r;
  r.on = p.get_str("LINT") == "Y";
  r.from = p.get_date("INT_FROM");
  r.age = p.get_int("DEBT_AGE");
  r.period = p.get_int("INT_PERIOD");
  r.rate = p.get_money("D_RATE");
  r.minimum = p.get_money("D_MIN");
  return r;
}

Money HOWMUCH(Money debt, std::int64_t days, const InterestRules& rules) {
  // rate (hundredths of a percent) / 10000 x debt (pence) x days / 365, in pence.
  const __int128 num = static_cast<__int128>(rules.rate.pence()) * debt.pence() * days;
  // 10000 x 365. At 10.00% on 100.00 for 30 days, 1000 x 10000 x 30 / 3650000 is 82 with 700000
  // left over, less than half, so the interest is 0.82.
  constexpr __int128 den = 3'650'000;
  __int128 q = num / den;
  const __int128 rest = num % den;
  if (2 * (rest < 0 ? -rest : rest) >= den) q += num < 0 ? -1 : 1;
  if (q < rules.minimum.pence()) return rules.minimum;
  if (q > kMostInterest.pence()) return kMostInterest;
  return Money::from_pence(static_cast<std::int64_t>(q));
}

Due due_on(const InterestRules& rules, Money debt, Date since, Date upto, Date today) {
  Due d;
  d.age = today - since;
  if (d.age <= rules.age) return d;
  if (upto.empty()) {
    d.stage = DueStage::FirstWaiting;
    // With DEBT_AGE 30 and INT_PERIOD 30, nothing is due on day 59; on day 60 the first charge
    // covers 30 days.
    if (d.age >= rules.age + rules.period) {
      d.stage = DueStage::FirstDue;
      d.days = d.age - rules.age;
      d.interest = HOWMUCH(debt, d.days, rules);
    }
    return d;
  }
  d.stage = DueStage::Cycling;
  d.days = today - upto;
  if (upto + rules.period <= today && d.days > 0) {
    d.stage = DueStage::NextDue;
    d.interest = HOWMUCH(debt, d.days, rules);
  }
  return d;
}

}  // namespace tbk::debts
