// The sundry sales made at the launch point, which the link import brings in its own table
// SALES (one record per sale: date, member, item, aircraft, quantity, gross amount with VAT,
// how paid, VAT content, invoice). Read only here: the day's four sums for the daily cash
// report, and the sales report of one date.
//
// Payment letters: "S" cash, "Q" cheque, "A" on account. Records from the medium may carry
// any letter or a blank name: they are listed as they are and summed only where said.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/xbase.h"

namespace tbk::sales {

// The gross amounts of the sales dated SYS_DATE: [0] cash or cheque without VAT, [1] cash or
// cheque with VAT, [2] on account without VAT, [3] on account with VAT (a sale is with VAT when
// its TAX is not zero). Other letters are left out; all 0 when the day had no sales.
std::array<db::Money, 4> SUNDSALES();

// The distinct dates of SALES, ascending.
std::vector<db::Date> sales_dates();

// The lines of the report for a date (the footer not included); empty when SALES holds no sale
// of that date.
std::vector<std::string> sales_report_lines(db::Date date);

// The sundry sales report "SALES.TXT" for a date, shown. Without a date: the only date there is
// (the empty date when there is none), or a choice of the dates, starting on SYS_DATE when
// present, else on the latest (Esc: no report). A date without sales says so for 3 seconds.
void SALES_REP(std::optional<db::Date> date = std::nullopt);

}  // namespace tbk::sales
