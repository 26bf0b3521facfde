// The monthly flying-log files Mmmyy.DBF as the flying-log screens read them: listed by month,
// each opened read-only on its own, and a file that cannot be read left out with a message
// naming it, so that the other months still load.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::flylog {

struct MonthlyFile {
  std::string name;  // as the folder spells it
  db::Date month;    // its first day (FUNC1)
};

// The monthly files of the program folder (GET_MFILES), newest month first. A name whose month
// is not 01-12 is left out, and so is a second spelling of a month already listed.
std::vector<MonthlyFile> monthly_files_newest_first();

// True when both dates fall in the same month of the same year.
bool same_month(db::Date a, db::Date b);

// The monthly file of that name in the program folder, opened read-only and not in a work
// area. nullptr when there is no such file; nullptr too, after a message naming the file, when
// it is damaged (not a table, cut short, garbage in a field) or lacks a flight field these
// screens read.
std::unique_ptr<db::Table> open_monthly(std::string_view name);

}  // namespace tbk::flylog
