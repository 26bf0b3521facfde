// The program's walk against the literal one on a generated club whose history is spread
// over archives: every debtor's figures must be the same.
#include <gtest/gtest.h>

#include <random>

#include "debts/debt_anal.h"
#include "debts_fixture.h"
#include "part_walk.h"
#include "support/archive_maker.h"

namespace tbk::debts {
namespace {

using test::gbp;

class WalkEquivalence : public test::DebtsTest {
 protected:
  // Three years of entries for 40 names: every code group with and without VAT, the launch
  // point's "T" flights that no group holds, old "X" debits with and without "Refundable
  // debit", general credits, and payers from rare to frequent; and ten prompt payers who pay
  // each charge on its day until the last 90 days.
  void generate_history(const std::filesystem::path& path) {
    auto t = db::Table::create(path, store::acc_layout());
    db::Table::Batch batch(*t);
    std::mt19937 rng(20230815);
    const char* charges = "FFFTTTCNXXSOVMM";
    const char* payments = "ncdfetgkosvmhixjaq";
    for (int n = 0; n < 2400; ++n) {
      const int who = static_cast<int>(rng() % 40);
      const int day = static_cast<int>(rng() % 1100);
      const bool pays = rng() % 100 < static_cast<unsigned>(10 + who * 2);
      const bool taxed = rng() % 3 == 0;
      const db::Money amount = db::Money::from_pence(100 + static_cast<int>(rng() % 6000));
      if (n % 6 == 0) {
        const std::string prompt = "PROMPT" + std::to_string(who % 10) + ",A";
        for (int side = 0; side < (day > 90 ? 2 : 1); ++side) {
          t->append_blank();
          t->put_date("DATE", ago(day));
          t->put_str("NAME", prompt);
          t->put_str("ENTRY_ID", "L");
          t->put_money(side ? "CREDIT" : "DEBIT", amount);
          t->put_str("CODE", side ? "t" : "T");
        }
        continue;
      }
      t->append_blank();
      t->put_date("DATE", ago(day));
      t->put_str("NAME", "MEMBER" + std::to_string(who) + ",A");
      t->put_str("ENTRY_ID", rng() % 2 ? "L" : "A");
      t->put_num("SECONDS", static_cast<double>(rng() % 100000));
      if (pays) {
        const char code = payments[rng() % 18];
        t->put_money("CREDIT", amount * (code == 'x' ? 3 : 1));
        if (taxed) t->put_money("C_TAX", db::Money::from_pence(amount.pence() / 6));
        t->put_str("CODE", std::string(1, code));
        t->put_str("HOW_PAID", "S");
      } else {
        const char code = charges[rng() % 15];
        t->put_money("DEBIT", amount);
        if (taxed) t->put_money("D_TAX", db::Money::from_pence(amount.pence() / 6));
        t->put_str("CODE", std::string(1, code));
        if (code == 'X') t->put_str("DETAILS", rng() % 2 ? "Refundable debit" : "Old closing");
      }
    }
  }
};

TEST_F(WalkEquivalence, EveryDebtorAsTheLiteralWalkFindsIt) {
  generate_history(club.path("HISTORY.DBF"));
  db::areas().close("ACC");
  test::make_archives(club.path("HISTORY.DBF"), {ago(1050), ago(800), ago(600), ago(400), ago(100)},
                      club.folder(), /*keep_marked=*/true);
  // The oldest is hidden, as when more are kept than are visible: a debt that began there is
  // not traced back to its start.
  std::filesystem::rename(club.path("_A000001.DBF"), club.path("_H000001.DBF"));
  db::Table& acc = db::areas().use(club.path("ACC.DBF"), 9);
  acc.index_on(accounts::kAccOrder, db::field_key(acc, "NAME"));
  store::set_account_view(acc);

  int debtors = 0, in_archives = 0, not_found = 0;
  LedgerHistory history = LedgerHistory::now();
  ASSERT_EQ(history.archive_count(), 4u);
  for (const accounts::NameBalance& nb : accounts::balances_by_name()) {
    if (nb.balance >= Money()) continue;
    SCOPED_TRACE(nb.name);
    ++debtors;
    const DebtFigures fast = trace_debt(nb.name, nb.balance, history);
    const DebtFigures slow = test::part_walk(nb.name);
    EXPECT_EQ(fast.found, slow.found);
    EXPECT_EQ(fast.since, slow.since);
    EXPECT_EQ(fast.credit_before, slow.credit_before);
    EXPECT_EQ(fast.charges, slow.charges);
    EXPECT_EQ(fast.payments, slow.payments);
    EXPECT_EQ(fast.unallocated, slow.unallocated);
    EXPECT_EQ(fast.unaccounted, slow.unaccounted);
    if (!fast.found) ++not_found;
    if (fast.found && fast.since < ago(100)) ++in_archives;
  }
  // The club holds every kind of debtor the walk meets.
  EXPECT_EQ(debtors, 30);
  EXPECT_GE(in_archives, 10);
  EXPECT_GE(not_found, 5);
  EXPECT_GE(debtors - not_found - in_archives, 5);
}

}  // namespace
}  // namespace tbk::debts
