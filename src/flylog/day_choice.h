// Choosing the day to review: a month from the monthly files and the months of the ledger's
// entries, then a day of that month with the fees taken at the launch point, and the day's
// flights copied into the working flying log C_LOG. Only the chosen month's file is opened.
#pragma once

#include <set>

#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::flylog {

// Asks for the month and the day; true when a day was chosen: SYS_DATE is then that day and
// its flights (none when its month has no readable monthly file) are appended to C_LOG.
// False after Esc in either menu.
bool GET_REVIEW();

// The distinct dates of the entries in the account view (ACC as every screen sees it).
std::set<db::Date> ledger_dates();

// The fees taken at the launch point on a day: the AMOUNT of that day's Q_LST receipts whose
// CODE is not "V" (a voucher number is not money). Q_LST must be in date order (an index on
// DATE controlling it).
db::Money fees_taken(db::Table& q_lst, db::Date day);

// Appends the flights of the day from a monthly file to C_LOG.
void load_day(db::Table& monthly, db::Date day);

}  // namespace tbk::flylog
