// The money taken at the launch point, which the link import brings in its own table Q_LST:
// one record per receipt with its date, member, amount, cheque number, kind and audit text.
// Kinds: "S" cash, "Q" cheque, "D" IOU, "V" pre-paid voucher (AMOUNT then holds the voucher's
// number). Records of any other kind or with a blank name are listed as they are and summed in
// no kind.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/db/xbase.h"

namespace tbk::sales {

// The lines of the cash box report for a date (the footer not included).
std::vector<std::string> cash_box_lines(db::Date date);
// The cash box report "CASH_BOX.TXT" for a date, shown: every receipt of the day under its kind
// and the day's totals. A day with no receipts (a purged file) is said so first.
void CASH_BOX(db::Date date);

// The lines of the list of one kind of receipt for a date (the footer not included).
std::vector<std::string> q_lst_lines(db::Date date, char kind);
// The list "Q_LST.TXT" of the day's receipts of one kind ("Q", "S", "D", "V"), shown; a day with
// no receipts at all is said so first.
void Q_LST(db::Date date, char kind);

// For each voucher of the date, 20 blanks, the name, 3 blanks and the voucher number (8 wide)
// into the report being written.
void VOUCHER_LS(db::Date date);

// The day's sums: [0] cash, [1] cheques, [2] the voucher numbers added up (not 0 when there are
// vouchers), [3] IOUs. A day with no receipts is said so (waiting for a key) and gives zeros.
std::array<db::Money, 4> ARECEIPTS(db::Date date);

}  // namespace tbk::sales
