/*
 * Checks the debt register from refresh to charge: UPDATE_DEB brings it into line with the ledger,
 * INT_TOCHAR works out the interest due, and APPLY_INT enters it in the accounts. Ledger entries
 * and register records are written separately, so a test can make them agree or differ, and that
 * difference decides whether a debt is analysed again. SINCE holds the debt date and UPTO the day
 * up to which interest was charged. INT_TOCHAR runs before APPLY_INT in these tests, so that the
 * amounts are already in the register.
 */
#include "debts/debt_register.h"

#include <gtest/gtest.h>

#include "debts/apply_interest.h"
#include "debts/interest.h"
#include "debts_fixture.h"
#include "ui/settings.h"

namespace tbk::debts {
namespace {

using test::E;
using test::gbp;

class Register : public test::DebtsTest {
 protected:
  // A debt of `amount` that began `days` ago: one charge on a clean account.
  void debt_since(const std::string& name, std::string_view amount, int days) {
    add(charge(name, amount, ago(days)));
  }
  Money interest_of(std::string_view name) { return reg(name).get_money("INTEREST"); }
};

// The register dates differ on purpose from those in the ledger, to show which were kept. Brown
// keeps 99 days although the charge is 20 days old, because the debt still matches. Green's debt
// changes, but the UPTO shows interest was charged on it, so SINCE stays at 41 days rather than
// 40.
TEST_F(Register, RefreshAddsDebtorsDropsTheRestAndAnalysesChangedDebts) {
  add(E("SMITH,JOHN").cr("10.00").c('x').how('Q').on(ago(30)));
  add(charge("SMITH,JOHN", "40.00", ago(10)));
  add(charge("SMITH,JOHN", "20.00", ago(1)));
  add(E("JONES,AL").cr("5.00").c('x').how('Q'));
  registered("JONES,AL", "3.00", ago(50));
  registered("GONE,GARY", "7.00", ago(50));  // no entries left at all
  debt_since("BROWN,ANN", "30.00", 20);
  registered("BROWN,ANN", "30.00", ago(99));  // the debt is unchanged: not analysed again
  debt_since("GREEN,EVE", "25.00", 40);
  registered("GREEN,EVE", "10.00", ago(41), ago(5));  // charged before: the debt only

  UPDATE_DEB();

  // Smith, Brown and Green remain. Jones is in credit and Gary has no entries, so both records are
  // gone.
  EXPECT_EQ(debts().reccount(), 3u);
  EXPECT_EQ(record_of("JONES,AL"), 0u);
  EXPECT_EQ(record_of("GONE,GARY"), 0u);
  EXPECT_EQ(reg("SMITH,JOHN").get_money("DEBT"), gbp("50.00"));
  EXPECT_EQ(reg("SMITH,JOHN").get_date("SINCE"), ago(10));
  EXPECT_EQ(reg("SMITH,JOHN").get_money("FNV"), gbp("50.00"));
  EXPECT_EQ(reg("BROWN,ANN").get_date("SINCE"), ago(99));
  EXPECT_EQ(reg("GREEN,EVE").get_money("DEBT"), gbp("25.00"));
  EXPECT_EQ(reg("GREEN,EVE").get_date("SINCE"), ago(41));
  EXPECT_EQ(reg("GREEN,EVE").get_date("UPTO"), ago(5));
  // In name order, from the first.
  EXPECT_EQ(db::TRIM(debts().get_str("NAME")), "BROWN,ANN");
}

// The charge is 20 days old but charging began 5 days ago, so SINCE is moved up to the start date
// and no earlier days can be charged for.
TEST_F(Register, TheDebtDateIsNeverBeforeTheStartDate) {
  rules(ago(5), 30, 28);
  debt_since("SMITH,JOHN", "30.00", 20);
  UPDATE_DEB();
  EXPECT_EQ(reg("SMITH,JOHN").get_date("SINCE"), ago(5));
}

// An UPTO equal to SINCE covers no day of this debt, so it is emptied and the debt counts as never
// charged.
TEST_F(Register, StoringAnAnalysisEmptiesAnUptoNotAfterTheDebtDate) {
  registered("SMITH,JOHN", "30.00", ago(90), ago(20));
  // store_analysis() writes to the table's current record, so the position has to be set first.
  debts().go_to(1);
  DebtAnalysis a;
  a.found = true;
  a.since = ago(20);
  a.parts[kMemberVat] = gbp("30.00");
  store_analysis(debts(), a, {});
  EXPECT_EQ(reg("SMITH,JOHN").get_date("SINCE"), ago(20));
  EXPECT_TRUE(reg("SMITH,JOHN").get_date("UPTO").empty());
  EXPECT_EQ(reg("SMITH,JOHN").get_money("MV"), gbp("30.00"));
}

// The first charge falls due at age 30 + period 28 = 58 days. At 60 days it is due for the 60 - 30
// = 30 days past the age; at 50 it is not. The registered debts of 1.00 differ from the ledger, so
// those accounts go through the refresh as changed debts.
TEST_F(Register, InterestDueAtSixtyDaysNotAtFifty) {
  rules(ago(400), 30, 28);
  debt_since("SIXTY,DAYS", "100.00", 60);
  debt_since("FIFTY,DAYS", "100.00", 50);
  debt_since("OUT,EXCLUDED", "900.00", 300);
  registered("OUT,EXCLUDED", "1.00", ago(300), {}, true);
  debt_since("CHARGED,BEFORE", "100.00", 90);
  registered("CHARGED,BEFORE", "1.00", ago(90), ago(20));
  debt_since("SAME,DAY", "100.00", 60);
  registered("SAME,DAY", "1.00", ago(60), ago(60));  // an UPTO not after SINCE: never charged

  EXPECT_TRUE(INT_TOCHAR());
  // 12% of 100.00 over 30 of 365 days is 0.986, rounded to 0.99.
  const Money due = HOWMUCH(gbp("100.00"), 30);
  EXPECT_EQ(due, gbp("0.99"));
  EXPECT_EQ(interest_of("SIXTY,DAYS"), due);
  EXPECT_EQ(interest_of("FIFTY,DAYS"), Money());
  EXPECT_EQ(interest_of("OUT,EXCLUDED"), Money());
  EXPECT_EQ(interest_of("CHARGED,BEFORE"), Money());
  EXPECT_EQ(interest_of("SAME,DAY"), due);
  EXPECT_TRUE(reg("SAME,DAY").get_date("UPTO").empty());
}

// Interest left over from an earlier run must not survive, whether or not charging is on. A debt
// without a date gets none either, as there are no days to count.
TEST_F(Register, NoInterestWhenOffNotStartedOrTheDebtDateIsUnknown) {
  struct Case {
    const char* what;
    db::Date from;
    const char* lint;
    bool due;
  } cases[] = {
      {"charging off", ago(400), "N", false},
      {"start date in the future", today() + 1, "Y", false},
      {"an empty start date has started", {}, "Y", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    debts().zap();
    acc().zap();
    debt_since("SIXTY,DAYS", "100.00", 60);
    add(charge("UNKNOWN,DATE", "10.00", ago(70)));
    // The same 10.00 as in the ledger, so the refresh sees no change and leaves the date empty.
    registered("UNKNOWN,DATE", "10.00", {});  // the debt date was never found
    rules(c.from, 30, 28, "12.00", "0", c.lint);
    registered("STALE,FIGURE", "1.00", ago(1));
    // Goes into the record that registered() has just appended, which is still the current one.
    debts().put_money("INTEREST", gbp("5.00"));
    debts().commit();
    EXPECT_EQ(INT_TOCHAR(), c.due);
    for (std::uint32_t n = 1; n <= debts().reccount(); ++n) {
      const db::Rec r = debts().rec_at(n);
      const bool sixty = db::TRIM(r.get_str("NAME")) == "SIXTY,DAYS";
      EXPECT_EQ(r.get_money("INTEREST"), c.due && sixty ? gbp("0.99") : Money())
          << r.get_str("NAME");
    }
  }
}

// The calculated 0.99 is below the minimum of 2.00, so 2.00 is entered. Applying it also empties
// INTEREST and sets UPTO to today, which is what keeps the same days from being charged twice.
TEST_F(Register, AppliedInterestIsOneEntryPerDebtorDatedToday) {
  rules(ago(400), 30, 28, "12.00", "2.00");
  debt_since("SIXTY,DAYS", "100.00", 60);
  debt_since("OUT,EXCLUDED", "900.00", 300);
  registered("OUT,EXCLUDED", "1.00", ago(300), {}, true);
  ASSERT_TRUE(INT_TOCHAR());
  capture();
  // Apply, yes to the date, no to the browser.
  keys("{DOWN}{ENTER}YN");
  EXPECT_TRUE(APPLY_INT());
  EXPECT_NE(shots.find("Check the date is 15/08/23 before saying YES!    Y/N"), std::string::npos);
  EXPECT_NE(shots.find("Interest has been charged.  View Debt Browser?    Y/N"), std::string::npos);
  const std::vector<std::uint32_t> sixty = entries_of("SIXTY,DAYS");
  // Stops the test here if the new entry is absent, because the next line reads the second
  // element.
  ASSERT_EQ(sixty.size(), 2u);
  const std::uint32_t n = sixty[1];
  EXPECT_EQ(acc().rec_at(n).get_date("DATE"), today());
  EXPECT_EQ(money(n, "DEBIT"), gbp("2.00"));
  EXPECT_EQ(str(n, "DETAILS"), "Interest charge");
  EXPECT_EQ(acc().rec_at(n).get_str("HOW_PAID"), " ");
  EXPECT_EQ(str(n, "CODE"), "N");
  EXPECT_EQ(str(n, "ENTRY_ID"), "A");
  EXPECT_EQ(entries_of("OUT,EXCLUDED").size(), 1u);
  EXPECT_EQ(interest_of("SIXTY,DAYS"), Money());
  EXPECT_EQ(reg("SIXTY,DAYS").get_date("UPTO"), today());
  // The debt grew by the charge, but it is not analysed again, and nothing is due today.
  EXPECT_FALSE(INT_TOCHAR());
  // 100.00 and the 2.00 charge. SINCE stays at 60 days because the account now has an UPTO.
  EXPECT_EQ(reg("SIXTY,DAYS").get_money("DEBT"), gbp("102.00"));
  EXPECT_EQ(reg("SIXTY,DAYS").get_date("SINCE"), ago(60));
  EXPECT_EQ(accounts::GET_BAL("SIXTY,DAYS"), gbp("-102.00"));
}

// In both refusals the ledger keeps its single entry and the 0.99 stays in the register, still
// waiting to be applied. The Esc after N leaves the menu.
TEST_F(Register, NothingIsAppliedWithoutTheDateConfirmedOrInBrowseMode) {
  rules(ago(400), 30, 28);
  debt_since("SIXTY,DAYS", "100.00", 60);
  ASSERT_TRUE(INT_TOCHAR());
  keys("{DOWN}{ENTER}N{ESC}");
  EXPECT_FALSE(APPLY_INT());
  ui::settings().LOOK = true;
  capture();
  keys("{DOWN}{ENTER}{ESC}{ESC}");  // the first Esc ends the message
  EXPECT_FALSE(APPLY_INT());
  EXPECT_NE(shots.find("! Program in Browse Mode !"), std::string::npos);
  EXPECT_EQ(entries_of("SIXTY,DAYS").size(), 1u);
  EXPECT_EQ(interest_of("SIXTY,DAYS"), gbp("0.99"));
}

}  // namespace
}  // namespace tbk::debts
