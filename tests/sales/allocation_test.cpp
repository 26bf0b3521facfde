/*
 * Checks how a receipt is divided among slots and how the slots become ledger entries. auto_alloc
 * splits an amount by the parts of the debt, the balance and a default rule, and amount_allowed
 * judges the amount itself; both are tested as plain functions. The Receipts tests use the sales
 * fixture for what needs settings, a screen or scripted keys: VALAM explains a refusal, RE_ALLOC
 * moves money between slots by hand, and receipt_postings makes an entry for each slot that holds
 * money.
 */
#include "sales/allocation.h"

#include <gtest/gtest.h>

#include "sales/bank_pays.h"
#include "sales/receipt_grid.h"
#include "sales_fixture.h"

namespace tbk::sales {
namespace {

using db::Money;
using test::gbp;

Money m(const char* text) { return gbp(text); }

// Slots from "slot:amount" pairs (slots counted from 1).
Slots slots_of(std::initializer_list<std::pair<int, const char*>> parts) {
  // Slots not named stay at zero, and a slot named twice keeps the later amount. A slot of 0 would
  // index far outside the array.
  Slots s{};
  for (const auto& [slot, amount] : parts) s[static_cast<std::size_t>(slot - 1)] = m(amount);
  return s;
}

// Flying no VAT 30.00 and membership no VAT 20.00: a debt of 50.00 dated.
DebtMakeup fifty() {
  DebtMakeup d;
  d.found = true;
  d.since = test::ymd(2023, 6, 1);
  // The order is flying, sales, membership, each without VAT and then with it, so slots 1 to 6 of
  // a split match parts[0] to parts[5]. Slot 7 holds money not allocated.
  d.parts = {m("30.00"), Money(), Money(), Money(), m("20.00"), Money()};
  return d;
}

TEST(Allocation, AutomaticSplits) {
  DebtMakeup mixed = fifty();  // membership with and without VAT, flying with VAT
  mixed.parts = {Money(), m("15.00"), Money(), Money(), m("10.00"), m("10.00")};
  // The parts are still filled in, but with found false they must not be used: the 20.00 goes to
  // flying by the rule, although it equals the membership part.
  DebtMakeup undated = fifty();
  undated.found = false;
  const DebtMakeup none;
  // An amount equal to one part goes to that part. Otherwise membership is paid before flying:
  // 25.00 against 30.00 flying and 20.00 membership puts 20.00 in slot 5 and 5.00 in slot 1. What
  // exceeds the debt follows the rule: 80.00 leaves 30.00 over, which 'F' adds to slot 1, making
  // 60.00, and a blank puts in slot 7.
  struct Case {
    const char* what;
    const char* amount;
    const char* balance;
    DebtMakeup debt;
    char rule;
    // With no debt to follow, this decides whether flying money lands in slot 2 (with VAT) or slot
    // 1.
    bool vat_member;
    Slots expected;
    bool undated = false;
  } cases[] = {
      {"exact match on membership", "20.00", "-50.00", fifty(), 'F', false,
       slots_of({{5, "20.00"}})},
      {"exact match on flying first", "30.00", "-50.00", fifty(), ' ', false,
       slots_of({{1, "30.00"}})},
      {"membership first, then flying", "25.00", "-50.00", fifty(), 'F', false,
       slots_of({{5, "20.00"}, {1, "5.00"}})},
      {"the whole debt and the excess to flying", "80.00", "-50.00", fifty(), 'F', false,
       slots_of({{1, "60.00"}, {5, "20.00"}})},
      {"the whole debt and the excess unallocated", "80.00", "-50.00", fifty(), ' ', false,
       slots_of({{1, "30.00"}, {5, "20.00"}, {7, "30.00"}})},
      {"exactly the debt", "50.00", "-50.00", fifty(), ' ', false,
       slots_of({{1, "30.00"}, {5, "20.00"}})},
      {"membership without then with VAT, then flying with VAT", "25.00", "-35.00", mixed, ' ',
       false, slots_of({{5, "10.00"}, {6, "10.00"}, {2, "5.00"}})},
      {"in credit, no allocation", "10.00", "5.00", none, ' ', true, slots_of({{7, "10.00"}})},
      {"in credit, flying with VAT", "10.00", "5.00", none, 'F', true, slots_of({{2, "10.00"}})},
      {"zero balance, flying", "10.00", "0.00", none, 'F', false, slots_of({{1, "10.00"}})},
      {"an unknown rule goes unallocated", "10.00", "0.00", none, 'X', false,
       slots_of({{7, "10.00"}})},
      {"in debt without a date", "20.00", "-50.00", undated, 'F', false, slots_of({{1, "20.00"}}),
       true},
  };
  for (const Case& c : cases) {
    const Allocation a = auto_alloc(m(c.amount), m(c.balance), c.debt, c.rule, c.vat_member);
    EXPECT_EQ(a.slots, c.expected) << c.what;
    EXPECT_EQ(a.undated_debt, c.undated) << c.what;
  }
}

// Without pay_exact an amount above the debt passes, even for a member in credit. With it the debt
// is the limit: 50.00 against -50.00 passes and 80.00 does not, while a balance of 20.00 leaves
// nothing to pay.
TEST(Allocation, AmountsAllowed) {
  struct {
    const char* amount;
    const char* balance;
    bool pay_exact;
    bool allowed;
  } cases[] = {
      {"0.00", "-50.00", false, false}, {"-5.00", "-50.00", false, false},
      {"0.01", "-50.00", false, true},  {"80.00", "-50.00", false, true},
      {"80.00", "-50.00", true, false}, {"50.00", "-50.00", true, true},
      {"10.00", "20.00", false, true},  {"10.00", "20.00", true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(amount_allowed(m(c.amount), m(c.balance), c.pay_exact), c.allowed)
        << c.amount << " " << c.balance << " " << c.pay_exact;
}

class Receipts : public test::SalesTest {};

TEST_F(Receipts, ValamSaysWhyAnAmountAboveTheDebtIsRefused) {
  parms().put_bool("PAY_EXACT", true);
  parms().commit();
  // The message waits for a key, so one must be queued before the call. One is enough, as the two
  // later calls show no message.
  keys("x");
  EXPECT_FALSE(VALAM(m("80.00"), m("-50.00")));
  EXPECT_NE(seen_row(11).find("Up-Front Payments (ie more than 50.00) are NOT SETUP.  Hit a key"),
            std::string::npos);
  EXPECT_TRUE(VALAM(m("50.00"), m("-50.00")));
  EXPECT_FALSE(VALAM(m("0.00"), m("-50.00")));  // refused without a word
}

TEST_F(Receipts, APostingHasOneEntryPerSlotWithItsCodeAndVat) {
  Comments comments = blank_comments();
  // Comments count from 0 and slots_of from 1, so this one belongs to slot 2.
  comments[1] = "Winch fees          ";
  const auto p = receipt_postings("SMITH,JOHN", slots_of({{2, "10.00"}, {3, "4.00"}, {7, "1.00"}}),
                                  comments, 'C');
  // Empty slots give no entry, and the entries keep slot order: 2, 3 and 7 become codes e, k and
  // j.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].code, 'e');
  EXPECT_EQ(p[0].credit, m("10.00"));
  EXPECT_EQ(p[0].c_tax, m("1.49"));  // 10.00 - 10.00 / 1.175
  EXPECT_EQ(p[0].details, "Winch fees          ");
  EXPECT_EQ(p[1].code, 'k');
  EXPECT_EQ(p[1].c_tax, Money());
  EXPECT_EQ(p[2].code, 'j');
  for (const auto& e : p) {
    EXPECT_EQ(e.how_paid, 'C');
    EXPECT_EQ(e.debit, Money());
    EXPECT_EQ(e.name, "SMITH,JOHN");
  }
}

// A script answers source, destination and amount in that order; the source is not asked when a
// single slot holds money. An amount ends by itself at its second decimal, so "30.0020.00" is a
// refused 30.00 followed by 20.00.
TEST_F(Receipts, ManualMoves) {
  struct {
    const char* what;
    const char* keys;
    // The layout sets the destinations that the keys step through: one {DOWN} reaches slot 2 with
    // it, while two reach membership, slot 5, without it.
    bool vat_layout;
    Slots before, after;
  } cases[] = {
      {"part of flying to membership", "{ENTER}{DOWN*2}{ENTER}5.00", false,
       slots_of({{1, "20.00"}, {7, "5.00"}}), slots_of({{1, "15.00"}, {5, "5.00"}, {7, "5.00"}})},
      {"Esc at the amount moves it all", "{DOWN}{ENTER}{ENTER}{ESC}", false,
       slots_of({{1, "20.00"}, {7, "5.00"}}), slots_of({{1, "25.00"}})},
      {"the only source is not asked", "{DOWN}{ENTER}{ENTER}", true, slots_of({{7, "8.00"}}),
       slots_of({{2, "8.00"}})},
      {"Esc at the source moves nothing", "{ESC}", true, slots_of({{1, "1.00"}, {7, "2.00"}}),
       slots_of({{1, "1.00"}, {7, "2.00"}})},
      {"more than the source is refused", "{ENTER}30.0020.00", false, slots_of({{1, "20.00"}}),
       slots_of({{1, "20.00"}})},
      {"VATable money without the VAT layout goes unallocated", "{ENTER}1.00", false,
       slots_of({{1, "20.00"}, {2, "10.00"}}), slots_of({{7, "30.00"}})},
  };
  for (const auto& c : cases) {
    keys(c.keys);
    EXPECT_EQ(RE_ALLOC(c.before, c.vat_layout), c.after) << c.what;
    // A key left over would mean that a question was skipped, even if the slots came out right.
    EXPECT_EQ(term::console().headless()->keys_left(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace tbk::sales
