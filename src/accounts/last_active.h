// When each person was last active: the latest entry that shows the person flying, paying a
// membership fee or buying (codes F M N f m n a t, never a brought-forward balance), across
// the visible ledger and every visible archive.
#pragma once

#include <string>
#include <vector>

#include "platform/db/xbase.h"

namespace tbk::accounts {

// One date per name, in the order given; the empty date for a name with no such entry. A
// damaged archive is named in a message and left out.
std::vector<db::Date> LASTACTIVE(const std::vector<std::string>& names);

}  // namespace tbk::accounts
