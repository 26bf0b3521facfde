// The system's one VAT rule: prices include VAT, and the VAT content of an amount at the rate of
// the parameter record (TAX, in percent) is A - A / (1 + TAX/100), in whole pence.
#pragma once

#include "platform/db/xbase.h"

namespace tbk::sales {

// The VAT content of a VAT-inclusive amount, rounded to the penny half away from zero as every
// stored VAT part is (the ledger's own rule); 0 when the rate is 0 or PARMS is not open.
db::Money VAT_BIT(db::Money amount);

}  // namespace tbk::sales
