// The banking receipts screen: money a member sends the treasurer (cheque, cash, card) entered,
// split over the allocation categories (automatically to match the make-up of a debt, else by
// the default rule; then moved and commented by hand) and posted to the member's account as one
// credit entry per category that holds money, all with one entry stamp.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/ledger.h"
#include "sales/receipt_grid.h"

namespace tbk::sales {

// The entries a receipt is posted as: one per slot above 0, with the slot's code, the VAT part
// of the VATable slots, the slot's comment and the method letter ("Q", "S" or "C").
std::vector<accounts::Posting> receipt_postings(const std::string& name, const Slots& slots,
                                                const Comments& comments, char method);

// BANK_PAYS: receipts one after another until the treasurer leaves (Esc at the name list, then
// yes to "EXIT?"). Opened with a name, the first receipt is that member's. Every entry is dated
// with the computer's date when the screen was opened. When a receipt was posted, offers the
// banked receipts report of that date, again as long as asked. True when a receipt was posted.
bool BANK_PAYS(std::optional<std::string_view> name = std::nullopt);

}  // namespace tbk::sales
