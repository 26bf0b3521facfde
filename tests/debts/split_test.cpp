// The split of a debt into its six parts, from the figures of the walk.
#include <gtest/gtest.h>

#include "accounts/ledger_fixture.h"
#include "debts/debt_anal.h"

namespace tbk::debts {
namespace {

using test::gbp;

// Each row of the table gives the figures of one walk as money strings, with the six parts the
// debt should split into. The test loads a row into a DebtFigures, calls split_debt and compares
// the parts one by one. Charges, payments and expected parts share one index order, so position 3
// is SV in all three. The balance is negative for a debt while the parts are positive, and in
// every row they add up to the debt.
struct Case {
  const char* what;
  const char* balance;
  std::array<const char*, kParts> charges;
  std::array<const char*, kParts> payments;
  const char* unallocated;
  const char* credit_before;
  std::array<const char*, kParts> parts;  // FNV FV SNV SV MNV MV
};

// Worked through, the first row has 40.00 of membership charged and 50.00 paid; the 10.00 over
// takes SV from 30.00 to 20.00, and 60.00 + 20.00 is the debt. In the pooling row the surpluses
// 15.00 and 5.00 make 20.00, which brings flying from 50.00 to 30.00.
const Case kCases[] = {
    {"membership over-paid by 10: the surplus goes to VATable sales first",
     "-80.00",
     {"60.00", "0", "0", "30.00", "40.00", "0"},
     {"0", "0", "0", "0", "50.00", "0"},
     "0",
     "0",
     {"60.00", "0", "0", "20.00", "0", "0"}},
    {"unallocated credit clears sales whole, leaving flying",
     "-50.00",
     {"50.00", "0", "20.00", "0", "0", "0"},
     {"0", "0", "0", "0", "0", "0"},
     "20.00",
     "0",
     {"50.00", "0", "0", "0", "0", "0"}},
    {"credit before the debt date: what it cannot clear it reduces, membership first",
     "-60.00",
     {"40.00", "0", "0", "0", "0", "30.00"},
     {"0", "0", "0", "0", "0", "0"},
     "0",
     "10.00",
     {"40.00", "0", "0", "0", "0", "20.00"}},
    {"money exactly equal to a part clears it",
     "-25.00",
     {"25.00", "0", "0", "0", "12.00", "0"},
     {"0", "0", "0", "0", "0", "0"},
     "12.00",
     "0",
     {"25.00", "0", "0", "0", "0", "0"}},
    {"each VAT part in its place",
     "-66.00",
     {"10.00", "11.00", "12.00", "13.00", "14.00", "15.00"},
     {"0", "0", "0", "0", "0", "9.00"},
     "0",
     "0",
     {"10.00", "11.00", "12.00", "13.00", "14.00", "6.00"}},
    {"payments over the charges of two parts pool their surplus",
     "-30.00",
     {"50.00", "0", "0", "0", "10.00", "0"},
     {"0", "0", "15.00", "0", "15.00", "0"},
     "0",
     "0",
     {"30.00", "0", "0", "0", "0", "0"}},
    {"parts that do not make up the debt (unaccounted charges): all on flying",
     "-40.00",
     {"10.00", "0", "0", "0", "0", "0"},
     {"0", "0", "0", "0", "0", "0"},
     "0",
     "0",
     {"40.00", "0", "0", "0", "0", "0"}},
    {"parts that come to nothing: all on flying",
     "-40.00",
     {"0", "0", "0", "0", "0", "0"},
     {"0", "0", "0", "0", "0", "0"},
     "0",
     "0",
     {"40.00", "0", "0", "0", "0", "0"}},
};

TEST(SplitDebt, TableOfCases) {
  for (const Case& c : kCases) {
    // A fresh one for each row, so nothing carries over. Its unaccounted figure is not filled in:
    // the row about such charges shows them only as the gap between 10.00 charged and 40.00 owed.
    DebtFigures f;
    f.balance = gbp(c.balance);
    for (int p = 0; p < kParts; ++p) {
      f.charges[p] = gbp(c.charges[p]);
      f.payments[p] = gbp(c.payments[p]);
    }
    f.unallocated = gbp(c.unallocated);
    f.credit_before = gbp(c.credit_before);
    const std::array<Money, kParts> got = split_debt(f);
    // All rows share one test, so the message has to name the row and the part.
    for (int p = 0; p < kParts; ++p) EXPECT_EQ(got[p], gbp(c.parts[p])) << c.what << ", part " << p;
  }
}

}  // namespace
}  // namespace tbk::debts
