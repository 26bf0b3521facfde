// The archive browser: the visible archives one at a time, from the newest, opened at a person;
// any entry's person gets the statement of that period.
#pragma once

#include <string_view>

#include "platform/term/browse.h"

namespace tbk::accounts {

// Browses the visible archives at the person (the first entry when the person is not in one),
// F2 to the next earlier archive and F8 to the next later, until the exit question is
// answered yes or F8 is pressed at the newest.
void ACC_ARC(std::string_view name);

// How the browse of one archive ended.
enum class ArchiveBrowseEnd { Exit, Earlier, Later };

// The browser's key function for one archive (period and level as loaded): paints the key
// line, keeps the bar in the first column, Enter shows the statement of the person under the
// bar, letters search, Esc asks whether to leave; F2, F8 and a yes end the browse, saying how
// in `end`.
term::BrowseAnswer ACC_ARC_UDF(term::Browse& browse, term::BrowseMode mode, db::Date start,
                               db::Date end_date, int level, ArchiveBrowseEnd& end);

}  // namespace tbk::accounts
