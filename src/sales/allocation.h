// The split of a banking receipt over the club's income categories. A receipt is seven amounts
// (slots), always in this order, each posted with its ledger code:
//
//   slot  category              code   VAT part posted
//   1     flying, no VAT         d     0
//   2     flying, VATable        e     VAT_BIT of the amount
//   3     sales, no VAT          k     0
//   4     sales, VATable         g     VAT_BIT of the amount
//   5     membership, no VAT     h     0
//   6     membership, VATable    i     VAT_BIT of the amount
//   7     no allocation          j     0
//
// Here slots are indexed from 0 (slot 1 is [0]). All comparisons are in whole pence.
#pragma once

#include <array>
#include <string_view>

#include "platform/db/xbase.h"
#include "sales/sales_hooks.h"

namespace tbk::sales {

inline constexpr int kSlots = 7;
using Slots = std::array<db::Money, kSlots>;

enum Slot : int {
  kFlying = 0,
  kFlyingVat = 1,
  kSales = 2,
  kSalesVat = 3,
  kMembership = 4,
  kMembershipVat = 5,
  kNoAllocation = 6
};

inline constexpr std::array<char, kSlots> kSlotCodes = {'d', 'e', 'k', 'g', 'h', 'i', 'j'};

// True for the VATable slots 2, 4 and 6.
constexpr bool vatable_slot(int slot) {
  return slot == kFlyingVat || slot == kSalesVat || slot == kMembershipVat;
}

// The slot a receipt code belongs to, -1 for any other code.
int slot_of_code(char code);

// Whether a receipt of `amount` may be taken from a member with this balance: above 0 and, when
// pay_exact is on (up-front payments not set up), not above what the member owes (-balance).
bool amount_allowed(db::Money amount, db::Money balance, bool pay_exact);

// VALAM: amount_allowed with PAY_EXACT of the parameter record; an amount above the debt says
// "Up-Front Payments (ie more than " + the debt + ") are NOT SETUP.  Hit a key" first.
bool VALAM(db::Money amount, db::Money balance);

// DEF_ALLOC: the amount added by the default rule (XS_DEF): "F", to flying (VATable for a member
// of a VATable class); blank, or any other rule, to no allocation.
Slots DEF_ALLOC(Slots slots, char rule, db::Money amount, bool vat_member);

// The automatic split of a receipt.
struct Allocation {
  Slots slots{};
  bool undated_debt = false;  // in debt without a debt date: the default rule took it all
};

// Balance 0 or more: the default rule for the whole amount. In debt with a debt date: an amount
// covering the whole debt pays every part and the rest goes by the default rule; otherwise the
// first part equal to the amount takes it whole, else membership (no VAT, then VAT) and then
// flying and sales (in slot order) take what is left, each its whole part or the rest, and the
// default rule takes what still remains. In debt without a debt date: the default rule.
Allocation auto_alloc(db::Money amount, db::Money balance, const DebtMakeup& debt, char rule,
                      bool vat_member);

}  // namespace tbk::sales
