/*
 * Checks the interest arithmetic by itself, without screens or reports. HOWMUCH turns a debt and a
 * number of days into an amount, and due_on decides from the debt date and the last charge whether
 * anything is due and for how many days, with its amount agreeing with HOWMUCH. Most cases pass
 * rules built in memory, and the last test reads them from the parameter record.
 */
#include "debts/interest.h"

#include <gtest/gtest.h>

#include "debts_fixture.h"

namespace tbk::debts {
namespace {

using test::gbp;

// Leaves the start date empty, which counts as started.
InterestRules make(std::string_view rate, std::string_view minimum, int age = 30, int period = 28) {
  InterestRules r;
  r.on = true;
  r.rate = gbp(rate);
  r.minimum = gbp(minimum);
  r.age = age;
  r.period = period;
  return r;
}

// The amount is debt x rate x days / 365, rounded to the penny, raised to the minimum and held at
// 99999.99. For the half-penny case, 5% of 36.50 is 1.825 a year, or exactly 0.005 a day, which
// becomes 0.01; a penny less of debt falls just short and gives nothing.
TEST(Howmuch, RateDaysMinimumAndCeiling) {
  struct Case {
    const char* rate;
    const char* minimum;
    const char* debt;
    int days;
    const char* interest;
  } cases[] = {
      {"12.00", "0", "100.00", 30, "0.99"},  // 0.986
      {"12.00", "2.00", "100.00", 30, "2.00"},
      {"12.00", "0.98", "100.00", 30, "0.99"},  // the minimum only lifts a smaller charge
      {"5.00", "0", "36.50", 1, "0.01"},        // exactly half a penny rounds up
      {"5.00", "0", "36.49", 1, "0.00"},
      {"99.99", "0", "99999.99", 3650, "99999.99"},  // the ceiling
      {"0", "1.50", "500.00", 30, "1.50"},           // no rate: the minimum is still charged
      {"12.00", "0", "100.00", 0, "0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HOWMUCH(gbp(c.debt), c.days, make(c.rate, c.minimum)), gbp(c.interest))
        << c.rate << "% of " << c.debt << " for " << c.days << " days, minimum " << c.minimum;
  }
}

// A first charge needs an age above the rule's age and of at least age + period, and covers the
// days beyond the age: 60 - 30 = 30. Later charges need a full period since UPTO and cover all the
// days since then, so a gap of 75 days is charged in one go.
TEST(DueOn, FirstChargeAfterAgeAndPeriodLaterChargesEachPeriod) {
  const Date today = Date::from_ymd(2023, 8, 15);
  const Money debt = gbp("100.00");
  struct Case {
    const char* what;
    int since_ago;
    int upto_ago;  // -1: never charged
    int age, period;
    DueStage stage;
    int days;
  } cases[] = {
      {"60 days old, age 30 + period 28 passed", 60, -1, 30, 28, DueStage::FirstDue, 30},
      {"50 days old: 50 < 58", 50, -1, 30, 28, DueStage::FirstWaiting, 0},
      {"exactly the age is not older than it", 30, -1, 30, 28, DueStage::Young, 0},
      {"exactly age + period is due", 58, -1, 30, 28, DueStage::FirstDue, 28},
      {"charged 20 days ago: cycling", 90, 20, 30, 28, DueStage::Cycling, 20},
      {"charged 28 days ago: due again", 90, 28, 30, 28, DueStage::NextDue, 28},
      {"not used for a while: catches up", 200, 75, 30, 28, DueStage::NextDue, 75},
      {"age 0: a debt of today is not older than 0", 0, -1, 0, 0, DueStage::Young, 0},
      {"age 0: a day old is due at once", 1, -1, 0, 0, DueStage::FirstDue, 1},
      {"period 0, charged today: never twice a day", 10, 0, 0, 0, DueStage::Cycling, 0},
      {"period 0, charged yesterday", 10, 1, 0, 0, DueStage::NextDue, 1},
  };
  for (const Case& c : cases) {
    const InterestRules r = make("12.00", "0", c.age, c.period);
    // An empty date is how due_on is told that the debt was never charged.
    const Date upto = c.upto_ago < 0 ? Date() : today - c.upto_ago;
    const Due d = due_on(r, debt, today - c.since_ago, upto, today);
    EXPECT_EQ(d.stage, c.stage) << c.what;
    EXPECT_EQ(d.age, c.since_ago) << c.what;
    // Days are compared only where a charge is due. In the waiting stages the interest must be
    // nothing.
    if (c.stage == DueStage::FirstDue || c.stage == DueStage::NextDue) {
      EXPECT_EQ(d.days, c.days) << c.what;
      EXPECT_EQ(d.interest, HOWMUCH(debt, c.days, r)) << c.what;
    } else {
      EXPECT_EQ(d.interest, Money()) << c.what;
    }
  }
}

// The calculated 0.99 for 30 days gives way to the minimum, which due_on must apply as HOWMUCH
// does.
TEST(DueOn, MinimumChargeWhenTheInterestIsSmaller) {
  const Date today = Date::from_ymd(2023, 8, 15);
  const Due d = due_on(make("12.00", "2.00"), gbp("100.00"), today - 60, {}, today);
  EXPECT_EQ(d.interest, gbp("2.00"));
}

// A suite name of its own, since GoogleTest does not allow TEST and TEST_F to share one.
class InterestRulesTest : public test::DebtsTest {};

TEST_F(InterestRulesTest, ReadFromTheParameterRecord) {
  rules(ago(3), 30, 28, "12.50", "1.25");
  const InterestRules r = interest_rules();
  EXPECT_TRUE(r.on);
  EXPECT_EQ(r.from, ago(3));
  EXPECT_EQ(r.age, 30);
  EXPECT_EQ(r.period, 28);
  EXPECT_EQ(r.rate, gbp("12.50"));
  EXPECT_EQ(r.minimum, gbp("1.25"));
  EXPECT_TRUE(r.started(today()));
  EXPECT_FALSE(InterestRules{.from = today() + 1}.started(today()));
  EXPECT_TRUE(InterestRules{}.started(today()));  // an empty start date has started
  // A lower-case y in LINT does not switch charging on.
  rules(ago(3), 30, 28, "12.50", "1.25", "y");
  EXPECT_FALSE(interest_rules().on);
}

}  // namespace
}  // namespace tbk::debts
