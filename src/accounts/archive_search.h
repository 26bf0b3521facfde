// The search of every archive, visible and hidden, for a person by surname, with the person's
// statement of each period found, and the reinstating of an account that the ledger no longer
// holds.
#pragma once

#include <string_view>
#include <vector>

#include "accounts/archive_files.h"

namespace tbk::accounts {

// Asks for a surname (or its first part); Esc or a blank answer does nothing.
void FINDARC1();
// Searches every archive, newest first, for names beginning with the prefix ("No archives to
// search." when there are none), on a screen of its own that is put back afterwards.
void FINDARC2(std::string_view prefix);
// The search itself over the list (newest first) from level 1. The names found in an archive
// are offered; Esc turns them all down for the rest of the search, a choice fixes the person,
// whose statement of each archive holding him is shown, moving to earlier or later archives as
// asked (on in the same direction past archives that do not hold him). The first time, a
// person with no current account may be given a new one (with a zero entry, not the archived
// balance).
void FINDARC3(const std::vector<ArchiveFile>& archives, std::string_view prefix);

}  // namespace tbk::accounts
