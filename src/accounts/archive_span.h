// The span question of the reports that read the visible archives and the current ledger as
// one history (the allocation breakdown, the banked receipts): the whole span, from a date up
// to today, up to a date, between two dates, or one day.
#pragma once

#include "platform/db/xbase.h"

namespace tbk::accounts {

struct ArchiveSpan {
  db::Date start, end;
};

// The menu at row 10, column 5 titled "Select when.  Visible Archives span " + earliest + " to "
// + latest (Esc asks again), each date asked at row 12, column 20: "From" not before the
// earliest, "Upto" not after the latest, "On" until it lies within the span ("Date is out of
// record range. Hit a key." otherwise; any day when there are no entries at all).
ArchiveSpan ask_archive_span(db::Date earliest, db::Date latest);

}  // namespace tbk::accounts
