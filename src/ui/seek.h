// Exact look-ups and the entry stamp.
#pragma once

#include <string_view>

namespace tbk::ui {

// Seeks key in the current table's controlling index, padded (or cut) to the full key width,
// so SMITH does not find SMITHSON. True when found; the record is then current.
bool SEEKEXACT(std::string_view key);

// Time of day in seconds (with hundredths) plus a counter that steps by one at every call
// (back to 0 at 13599), so entries written within the same hundredth still differ. Always
// below 100000.
double XECONDS();

}  // namespace tbk::ui
