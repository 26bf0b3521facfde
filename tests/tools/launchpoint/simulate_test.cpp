/*
 * Runs simulated club days from fixed seeds and checks the books they leave behind. The helper
 * club() builds a tariff, fleet and members, simulate_day() adds a day's records to that
 * LaunchPoint, and the DayRecord it returns gives a start index and a count for each kind of row.
 * The balance check uses those ranges to pick one day's rows out of lists that keep growing.
 * Further tests cover repeatable seeds, visitors, entry stamps and date conversion.
 */
#include "../../../tools/launchpoint/simulate.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../../../tools/launchpoint/civil_date.h"
#include "../../../tools/launchpoint/generate.h"

namespace tbk::launchpoint {
namespace {

// Fleet and members draw from separately named forks of one generator, and two calls with equal
// arguments must give equal clubs, which the same-seed test relies on.
LaunchPoint club(int members, std::uint64_t seed) {
  LaunchPoint lp;
  lp.seed = seed;
  lp.tariff = starting_tariff("TEST CLUB");
  Rng rng(seed);
  Rng fleet = rng.fork("fleet"), people = rng.fork("members");
  const long start = *parse_iso("2026-04-01");
  lp.tariff.aircraft = club_fleet(fleet, members, start);
  add_members(lp, people, members, start);
  return lp;
}

// The rules the README gives for one day's records.
void expect_day_balances(const LaunchPoint& lp, const DayRecord& r) {
  // Flights are kept per month, so flights_from indexes this month's list, while the entry,
  // receipt and sale ranges index lists that run across months.
  const auto& month = lp.months.at(month_key(r.date));
  Pence fees = 0, tax = 0, paid_on_field = 0;
  for (std::size_t i = r.flights_from; i < r.flights_from + r.flights; ++i) {
    const Flight& f = month[i];
    EXPECT_EQ(f.date, r.date);
    EXPECT_FALSE(trim(f.who_pays).empty());
    EXPECT_GE(f.lf, 0);
    EXPECT_GE(f.sf, 0);
    fees += f.lf + f.sf;
    tax += f.tax;
    // A blank paid mark means the charge was not settled on the field, so it counts in fees but
    // not in the sum that the 't' credits must match.
    if (f.paid != ' ') paid_on_field += f.lf + f.sf;
  }
  Pence t_debit = 0, t_tax = 0, t_credit = 0, s_debit = 0, s_tax = 0;
  std::map<char, Pence> credit_by_method;
  std::set<std::string> voucher_credits;
  for (std::size_t i = r.entries_from; i < r.entries_from + r.entries; ++i) {
    const Entry& e = lp.ledger[i];
    EXPECT_EQ(e.date, r.date);
    EXPECT_EQ(e.entry_id, 'L');
    // An entry may carry a debit or a credit but not both; one with neither still passes.
    EXPECT_TRUE(e.debit == 0 || e.credit == 0);
    EXPECT_GE(e.seconds, 0);
    EXPECT_LT(e.seconds, 100000);
    // The codes differ by case: 'T' holds the flight debits and 't' the payments against them.
    if (e.code == 'T') t_debit += e.debit, t_tax += e.d_tax;
    if (e.code == 't') t_credit += e.credit;
    if (e.code == 's') s_debit += e.debit, s_tax += e.d_tax;
    if (e.credit > 0) {
      EXPECT_NE(std::string("SQDV").find(e.how_paid), std::string::npos) << e.details;
      credit_by_method[e.how_paid] += e.credit;
      // Vouchers are compared by the set of names, not by amount, so two credits for one name
      // count once.
      if (e.how_paid == 'V') voucher_credits.insert(e.name);
    } else {
      EXPECT_EQ(e.how_paid, ' ');
    }
  }
  EXPECT_EQ(t_debit, fees);
  EXPECT_EQ(t_tax, tax);
  EXPECT_EQ(t_credit, paid_on_field);
  std::map<char, Pence> receipts;
  std::set<std::string> voucher_receipts;
  for (std::size_t i = r.receipts_from; i < r.receipts_from + r.receipts; ++i) {
    const Receipt& q = lp.receipts[i];
    EXPECT_EQ(q.date, r.date);
    if (q.code == 'V')
      voucher_receipts.insert(q.name);
    else
      receipts[q.code] += q.amount;
  }
  // Reading a missing key from the map gives zero, so a method used on neither side compares as 0
  // with 0.
  for (char m : std::string("SQD")) EXPECT_EQ(receipts[m], credit_by_method[m]) << m;
  EXPECT_EQ(voucher_receipts, voucher_credits);
  Pence on_account = 0, on_account_tax = 0;
  // Only sales marked 'A' are expected as 's' debits; sales with another mark are left out of the
  // comparison.
  for (std::size_t i = r.sales_from; i < r.sales_from + r.sales; ++i)
    if (lp.sales[i].how_paid == 'A')
      on_account += lp.sales[i].amount, on_account_tax += lp.sales[i].tax;
  EXPECT_EQ(s_debit, on_account);
  EXPECT_EQ(s_tax, on_account_tax);
}

TEST(LaunchpointDay, LedgerBalancesWithFlightsReceiptsAndSales) {
  for (std::uint64_t seed : {1u, 2u, 3u, 17u, 99u}) {
    LaunchPoint lp = club(80, seed);
    long d = *parse_iso("2026-06-05");  // a Friday: off-peak rates, then a weekend
    for (int i = 0; i < 6; ++i, ++d) {
      SCOPED_TRACE(seed * 100 + i);
      // Each day gets its own seed, for example 17000 to 17005 for club seed 17. Only the first
      // day asks for 40 flights; the others pass -1 and must still produce some.
      const DayRecord r = simulate_day(lp, {d, i == 0 ? 40 : -1, seed * 1000 + i});
      EXPECT_GT(r.flights, 0u);
      expect_day_balances(lp, r);
    }
  }
}

TEST(LaunchpointDay, SameSeedSameDayDifferentSeedOtherwise) {
  // The three clubs start identical, so a difference in the ledgers can come only from the day
  // seeds 42 and 43.
  LaunchPoint a = club(60, 5), b = club(60, 5), c = club(60, 5);
  const long d = *parse_iso("2026-07-11");
  simulate_day(a, {d, 30, 42});
  simulate_day(b, {d, 30, 42});
  simulate_day(c, {d, 30, 43});
  EXPECT_EQ(a.ledger, b.ledger);
  EXPECT_NE(a.ledger, c.ledger);
  EXPECT_EQ(a.months[month_key(d)].size(), 30u);
}

TEST(LaunchpointDay, VisitorsJoinUnderATemporaryClassAndPayOnTheField) {
  LaunchPoint lp = club(40, 7);
  const std::size_t before = lp.members.size();
  long d = *parse_iso("2026-08-01");
  // The ten days run from 1 to 10 August, so the one month list read below holds all their
  // flights.
  for (int i = 0; i < 10; ++i) simulate_day(lp, {d + i, 40, 700u + i});
  ASSERT_GT(lp.members.size(), before);
  for (std::size_t i = before; i < lp.members.size(); ++i) {
    const int slot = class_slot(lp.tariff, lp.members[i].memb_code);
    // A negative slot must stop the test here, because the next line uses it as an index.
    ASSERT_GE(slot, 0);
    EXPECT_EQ(lp.tariff.classes[slot].kind, 2) << lp.members[i].name;
  }
  // Their flights carry the class's VAT and are paid on the spot.
  int visitor_flights = 0;
  for (const Flight& f : lp.months[month_key(d)])
    if (trim(f.cls) == "TRIAL") {
      ++visitor_flights;
      EXPECT_NE(f.paid, ' ');
      EXPECT_GT(f.tax, 0);
    }
  EXPECT_GT(visitor_flights, 0);
}

TEST(LaunchpointModel, EntryStampsWrapAsTheTreasurersDo) {
  Counters c;
  c.stamp = 13597;
  EXPECT_EQ(next_stamp(c, 0), 13598);
  EXPECT_EQ(next_stamp(c, 0), 0);  // the counter wraps as the treasurer's does
  // 23:59 is the last minute of a day, and the limit is the one the day check puts on an entry's
  // seconds.
  EXPECT_LT(next_stamp(c, 23 * 60 + 59), 100000);
}

TEST(LaunchpointModel, DatesAndTheTwoDigitYearWindow) {
  const long d = *parse_iso("2026-02-28");
  EXPECT_EQ(iso(d + 1), "2026-03-01");
  EXPECT_EQ(ddmmyy(d), "28/02/26");
  EXPECT_EQ(month_file_name(d), "M0226.DBF");
  EXPECT_EQ(weekday(d), 6);  // a Saturday
  // With 2026 as the reference year the window runs from 50 years back to 49 ahead: 76 becomes
  // 1976 and 75 becomes 2075.
  EXPECT_EQ(parse_ddmmyy("01/01/76", 2026), parse_iso("1976-01-01"));
  EXPECT_EQ(parse_ddmmyy("01/01/75", 2026), parse_iso("2075-01-01"));
  EXPECT_FALSE(parse_iso("2026-02-30"));
  EXPECT_FALSE(parse_ddmmyy("31/04/26", 2026));
}

}  // namespace
}  // namespace tbk::launchpoint
