// The Payment Rules screen: the launch point's payment rules, VAT and the private-glider
// launch fee increase.
#pragma once

#include <string_view>
#include <vector>

#include "ui/menu_table.h"

namespace tbk::store {

// An item's action gets the item's text (the amount entries show it again while they edit);
// true when the change is one the launch point must hear of.
using PayRulesAction = bool (*)(std::string_view item);
using PayRulesRow = ui::MenuRow<PayRulesAction>;

// The ten items of the Payment Rules menu.
std::vector<PayRulesRow> pay_rules_menu();

// The Payment Rules menu, until Esc. Leaving it after a change that the launch point must
// hear of (anything but the cash-box cheque numbers and the VAT switch) records the parameter
// table for the link (APPLY_CHG_ with "P").
void SET_PAYRUL();

}  // namespace tbk::store
