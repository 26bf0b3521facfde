/*
 * Decides whether an amount may be taken from a member and how it is split over the slots. A debt
 * is a negative balance, so -balance is what the member owes. auto_alloc() tries its cases in
 * order and returns from the first that fits, with DEF_ALLOC() placing what no debt part takes.
 */
#include "sales/allocation.h"

#include <algorithm>

#include "platform/db/areas.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::sales {

using db::Money;

int slot_of_code(char code) {
  const auto* at = std::find(kSlotCodes.begin(), kSlotCodes.end(), code);
  return at == kSlotCodes.end() ? -1 : static_cast<int>(at - kSlotCodes.begin());
}

bool amount_allowed(Money amount, Money balance, bool pay_exact) {
  if (amount <= Money()) return false;
  return !pay_exact || amount <= -balance;
}

bool VALAM(Money amount, Money balance) {
  const bool pay_exact = db::areas().require("PARMS").get_bool("PAY_EXACT");
  // An amount of 0 or less is refused without a message.
  if (amount > Money() && !amount_allowed(amount, balance, pay_exact)) {
    ui::MSG_BOX(10, 0, ui::settings().RED_COL,
                db::PADC("Up-Front Payments (ie more than " + (-balance).str() +
                             ") are NOT SETUP.  Hit a key",
                         73),
                0);
  }
  return amount_allowed(amount, balance, pay_exact);
}

Slots DEF_ALLOC(Slots slots, char rule, Money amount, bool vat_member) {
  // A rule other than "F" is taken as no allocation, as the receipts screen's heading says:
  // money received is never left out of the receipt.
  if (rule == 'F')
    slots[vat_member ? kFlyingVat : kFlying] += amount;
  else
    slots[kNoAllocation] += amount;
  return slots;
}

Allocation auto_alloc(Money amount, Money balance, const DebtMakeup& debt, char rule,
                      bool vat_member) {
  Allocation a;
  if (balance >= Money()) {
    a.slots = DEF_ALLOC(a.slots, rule, amount, vat_member);
    return a;
  }
  if (!debt.found) {
    a.undated_debt = true;
    a.slots = DEF_ALLOC(a.slots, rule, amount, vat_member);
    return a;
  }
  const auto& d = debt.parts;  // D1..D6 are slots 1..6
  if (amount >= -balance) {
    std::copy(d.begin(), d.end(), a.slots.begin());
    // The excess over the debt: 50.00 against a balance of -30.00 leaves 20.00. The slots add up
    // to the amount only if the parts add up to the debt.
    a.slots = DEF_ALLOC(a.slots, rule, amount + balance, vat_member);
    return a;
  }
  const auto exact = std::find(d.begin(), d.end(), amount);
  if (exact != d.end()) {
    a.slots[static_cast<std::size_t>(exact - d.begin())] = amount;
    return a;
  }
  // With 15.00 owed for membership and 20.00 for flying, 25.00 pays 15.00 and then 10.00.
  Money left = amount;
  for (int part : {kMembership, kMembershipVat, kFlying, kFlyingVat, kSales, kSalesVat}) {
    const Money owed = d[static_cast<std::size_t>(part)];
    if (left <= Money()) break;
    // A negative part would otherwise be "paid" and increase what is left.
    if (owed <= Money()) continue;
    const Money paid = std::min(owed, left);
    a.slots[static_cast<std::size_t>(part)] = paid;
    left -= paid;
  }
  if (left > Money()) a.slots = DEF_ALLOC(a.slots, rule, left, vat_member);
  return a;
}

}  // namespace tbk::sales
