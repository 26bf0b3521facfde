// A member's recent flying: the flights of the latest monthly files in which the member was a
// pilot or the payer, newest first, up to a number of days back and a number of flying dates.
// The two limits live in CURR.DAT: the days in 3 characters, right-aligned, then the dates in
// 3, CR LF and the end-of-file byte. Without the file (or with a figure in it that is not above
// 0) the limits are 90 days and 5 dates.
#pragma once

#include <string_view>

namespace tbk::flylog {

struct CurrLimits {
  int days = 90;
  int dates = 5;
};

// The limits of CURR.DAT in the program folder.
CurrLimits curr_limits();
// Rewrites CURR.DAT with the limits; throws os::OsError when it cannot be written.
void save_curr_limits(const CurrLimits& limits);

// Picks a member from the names list and shows the member's recent flying (CURR1).
void CURR();
// Writes the member's recent flying log F_LOG.TXT, shows it, then offers to edit the limits.
void CURR1(std::string_view name);
// The F_LOG.TXT that CURR1 shows, written with these limits. Only the latest days / 30 + 1
// monthly files are opened, and the search ends at the first of the member's flights that is
// too old or on one date too many.
void write_recent_flying(std::string_view name, const CurrLimits& limits);
// The form for the two limits; unless it is left with Esc, CURR.DAT is rewritten.
void ED_CURPAR();

}  // namespace tbk::flylog
