// The launch point's takings of one day as the daily cash reports read them: the receipts of
// the cash-and-cheque list Q_LST by kind, the voucher lines, and the sundry sales of SALES.
// Both tables come from the launch point through the link; a sum is 0 when there is nothing
// of its kind (or the table lacks a field the sum reads).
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

// The day's (SYS_DATE) sundry sales of SALES by HOW_PAID and whether TAX is 0: [0] cash or
// cheque ("S", "Q") without VAT, [1] with VAT, [2] on account ("A") without VAT, [3] with VAT.
// Other payment letters are left out.
std::array<db::Money, 4> SUNDSALES();

}  // namespace tbk::sales
