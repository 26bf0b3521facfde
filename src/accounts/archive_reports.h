// A person's statement of one archived period, and the latest archive in which a person was
// active (for the "Latest statement" of somebody whose ledger holds at most a brought-forward
// entry: TRACE_BACK in ledger.h).
#pragma once

#include <string_view>

#include "platform/db/xbase.h"

namespace tbk::accounts {

// Writes the person's statement file from ACC_ARC (the archive loaded there, from start to
// end, level archives down): the archive statement when the person has entries in it,
// otherwise the heading, the period and "Nothing this period for " + the name forenames-first;
// then the footer. Shows the file when show is true. Returns the statement's balance (0 when
// there is nothing). The selected area and its record are put back.
db::Money ARC_STAT(std::string_view name, db::Date start, db::Date end, int level, bool show);
// The same, printed instead of shown.
db::Money PRN_ARC(std::string_view name, db::Date start, db::Date end, int level);

// Finds, from the newest visible archive down, the latest one in which the person has more than
// a brought-forward entry (or the oldest, when every one holds only that), loads it and shows
// (or prints) its statement; when the newest archive does not hold the person at all, says
// where to search instead. False only when there are no archives ("No Account Archives yet.").
bool ACC_TRACE(std::string_view name, bool print, bool show);

}  // namespace tbk::accounts
