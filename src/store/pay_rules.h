// The Payment Rules screen: the launch point's payment rules, VAT and the private-glider
// launch fee increase.
#pragma once

namespace tbk::store {

// The Payment Rules menu, until Esc. Leaving it after a change that the launch point must
// hear of (anything but the cash-box cheque numbers and the VAT switch) records the parameter
// table for the link (APPLY_CHG_ with "P").
void SET_PAYRUL();

}  // namespace tbk::store
