// The allocation breakdown: the entries of one category (or all) over any span of the visible
// archives and the current ledger, entry by entry with day sub-totals, or as a daily balance
// summary.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/xbase.h"

namespace tbk::accounts {

// A category of the breakdown: an entry belongs to it when its CODE upper-cased is the letter
// (a charge and its payments together); "All" (letter 0) takes every entry.
struct AllocationCategory {
  std::string_view name;
  char letter;  // 0 for all
};
inline constexpr AllocationCategory kAllocationCategories[] = {
    {"ALL Account Entries", 0},
    {"Membership", 'M'},
    {"Flying", 'F'},
    {"Fines / Interest Charges", 'N'},
    {"Cheque Surcharge", 'C'},
    {"Refundable Debits & sundry credits", 'X'},
    {"Sales Vatable", 'O'},
    {"Sales No Vat", 'V'},
    {"Sundry Sales", 'S'},
};

// Writes the report "TRACE_" + letter ("A" for all) + ".TXT" from the ledger-shaped files,
// oldest first, each read in date order with FIX_RF applied to every entry (which recodes old
// refundable debits in the file read): the category's entries dated from start to end, less
// brought-forward entries. Returns the report's name; it is left closed, not shown.
std::string write_breakdown(const std::vector<std::filesystem::path>& files,
                            const AllocationCategory& category, db::Date start, db::Date end,
                            bool summary);

// The report from the menus: the current ledger copied to the temporary copy, the category,
// the span within the visible archives and the copy, and the form; shown, then the copy is
// deleted. A damaged archive is named and left out.
void TRACE();

}  // namespace tbk::accounts
