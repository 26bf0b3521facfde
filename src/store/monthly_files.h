// The monthly flying-log files Mmmyy.DBF: "M", the month (01-12), the last two digits of the
// year, ".DBF" (M0823.DBF is August of the year ending in 23).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/xbase.h"
#include "platform/os/dir.h"

namespace tbk::store {

// True when name (trailing blanks aside) is 9 characters with digits in places 2 to 5.
bool is_monthly_name(std::string_view name);

// The monthly files: with a drive letter those matching "M????.DBF" in that drive's root
// (none when the drive is not mapped or holds no medium), otherwise those in the program
// folder. Only names that pass is_monthly_name are taken; listing order.
std::vector<os::DirEntry> GET_MFILES(std::optional<char> drive = std::nullopt);

// The first day of the file's month, the year through the two-digit-year window; the empty
// date when the month is not 01-12.
db::Date FUNC1(std::string_view name);
// The same day as text "01/mm/yy", whatever the date format.
std::string FUNC2(std::string_view name);

// The name of the monthly file that holds a date's flights ("M0823.DBF" for any day of August
// 2023), whatever the date format; empty for the empty date.
std::string monthly_file_name(db::Date date);

}  // namespace tbk::store
