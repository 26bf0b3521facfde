/*
 * Both the rate and the rounding come from the accounts ledger.
 */
#include "sales/vat.h"

#include "accounts/ledger.h"

namespace tbk::sales {

db::Money VAT_BIT(db::Money amount) { return accounts::vat_part(amount, accounts::vat_rate()); }

}  // namespace tbk::sales
