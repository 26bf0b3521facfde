// The receipt summary of the day: the takings in the cash box and their breakdown by what they
// paid for, the vouchers collected, sundry sales charged to account, the membership fees paid
// that day and the new debts of flights left unpaid on the spot.
#pragma once

#include "platform/db/xbase.h"

namespace tbk::flylog {

// Writes DCR.TXT (with "  Busy    " on screen meanwhile) and shows it.
void PRN_DCR();
// The DCR.TXT that PRN_DCR shows, written.
void write_receipt_summary();

// Writes, into the open report, the membership fees paid on that date (entries coded "m" not
// paid by IOU or voucher, in name order) with their total; nothing when there are none.
void NEW_MEMBER(db::Date date);

}  // namespace tbk::flylog
