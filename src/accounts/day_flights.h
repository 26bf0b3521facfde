// The flights behind a flying charge on a statement (XFLIGHTS): the flights of one date that
// were charged to one person, read from the monthly flying-log file of that date (Mmmyy.DBF in
// the program folder, store::monthly_file_name).
//
// A FlightLog reads each monthly file at most once, the first time one of its dates is asked
// for, and keeps the lines of its flights by date and payer. A batch of statements shares one
// log, so no monthly file is read again for each person. A missing monthly file lists nothing.
// One that cannot be read (damaged, or without the flight fields) is named in a message, once
// for the log, and lists nothing: the statement goes on without those flights.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::accounts {

class FlightLog {
 public:
  // The statement lines of the flights of `date` whose payer WHO_PAYS is `name`, in the order
  // the monthly file holds them.
  const std::vector<std::string>& lines(std::string_view name, db::Date date);

 private:
  using Month = std::unordered_map<std::string, std::vector<std::string>>;  // date + payer
  const Month& month_of(db::Date date);
  std::unordered_map<std::string, Month> months_;  // by file name
};

// The line of one flight of a flying-log table: 9 blanks, "£" + the fee L_F + S_F (left-trimmed,
// 2 decimals, padded to 7), GLIDER, LAUNCH in lower case, UP, the flight time by HM7, then the
// pilots P1 and P2 forenames first in capitalised words, padded to 16 and 15.
std::string flight_line(const db::Rec& flight);

// Writes the person's flights of that date into the open report, one line each.
void XFLIGHTS(FlightLog& log, std::string_view name, db::Date date);

}  // namespace tbk::accounts
