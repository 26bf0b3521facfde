// The launch point's takings of one day as the daily cash reports read them: the receipts of
// the cash-and-cheque list Q_LST by kind and the voucher lines (the day's sundry sales are
// sales/sundry_sales.h). The table comes from the launch point through the link; a sum is 0
// when there is nothing of its kind (or the table lacks a field the sum reads).
#pragma once

#include <array>

#include "platform/db/xbase.h"

namespace tbk::sales {

// The day's Q_LST receipts summed by CODE: [0] cash "S", [1] cheques "Q", [2] the sum of the
// voucher numbers "V" (not money: non-zero when vouchers were taken), [3] IOUs "D". When
// Q_LST holds no record of the day, "No Receipts, or file has been purged.  Hit a key" is
// shown first and all four are 0.
std::array<db::Money, 4> ARECEIPTS(db::Date day);

// Writes, into the report being written, a line for each voucher of the day: 20 blanks, the
// name, 3 blanks and the voucher number in 8 digits.
void VOUCHER_LS(db::Date day);

}  // namespace tbk::sales
