// A flight as the launch point records and prices it: one record of the working flying log
// C_LOG, of a monthly file Mmmyy.DBF or of C_MAIN.DBF, all with the flight layout. Also the
// pieces of text that the flying-log reports all write the same way.
//
// Flights come from outside. A table is read only when it has every field these screens read,
// each of the type the flight layout gives it (flight_layout_problem); times of day are read as
// MINS_24HR reads them, so a blank or garbled time gives some number of minutes, never a fault.
// Names and registrations are only ever text here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::flylog {

using db::Date;
using db::Money;

struct Flight {
  std::uint32_t recno = 0;
  Date date;
  std::string glider, p1, p2, cls, up, dn, launch, tug, details, who_pays;  // as stored
  Money l_f, s_f, tax;
  char paid = ' ';
  bool done = false;  // the flight is complete
  int kms = 0;
  bool exped = false;  // the table's own logical EXPED field, when it has one

  Money fee() const { return l_f + s_f; }
  // FLT_MINS(UP, DN); 0 while either time is blank (a flight not landed).
  int minutes() const;
  bool solo() const;  // P2 blank
  // P1, P2 or WHO_PAYS is exactly this name (trailing blanks aside).
  bool involves(std::string_view name) const;
  bool paid_by(std::string_view name) const;
};

// "" when the table has every flight field these screens read, each of its type; otherwise what
// is missing ("no field DONE", "DONE is not logical").
std::string flight_layout_problem(const db::Table& t);

// Reads flights from a table whose layout passed flight_layout_problem (the working log always
// does: it is kept in the flight layout). Throws os::InternalError for a table without them.
class FlightReader {
 public:
  explicit FlightReader(const db::Table& t);
  Flight read(const db::Rec& r, std::uint32_t recno = 0) const;
  Date date(const db::Rec& r) const { return r.get_date(date_); }

 private:
  int date_, glider_, p1_, p2_, cls_, up_, dn_, launch_, tug_, l_f_, s_f_, tax_, details_, paid_,
      done_, who_pays_, kms_, exped_;
};

// The working flying log (C_LOG), open from start-up to quit.
db::Table& c_log();

// The flights of the working log in record order; with complete_only only those whose DONE
// is true.
std::vector<Flight> log_flights(bool complete_only = false);
// The same in take-off order, through a temporary index of that name on the number value of
// UP, built for the call and dropped again; the log's order, filter and record are put back.
std::vector<Flight> takeoff_flights(std::string_view index_name, bool complete_only = false);

// The launch types of the flights (LAUNCH as stored), each with its number of flights, in the
// order each type first appears.
std::vector<std::pair<std::string, int>> launch_type_counts(const std::vector<Flight>& flights);

// The number value of a time of day as hhmm: 1430 for "1430", and for "14:30" too.
int clock_value(std::string_view time);

// A person's name as the reports write it: forenames first, in capitalised words.
std::string person(std::string_view name);
// The paid-status letter: "A" for a blank PAID or "F", otherwise PAID itself.
char paid_letter(const Flight& f);
// The remark of a flight on a line of its own ending at column 78, when DETAILS starts with the
// left tee of the line characters (195) and its last 19 characters are not blank; "" otherwise.
std::string remark_line(const Flight& f);
// The flight line of the full, launch-type and aircraft logs: registration, P1 and P2, class,
// launch type (6), take-off time, flight time, km, fee and the paid-status letter (after a
// blank when blank_before_paid).
std::string flight_line(const Flight& f, bool blank_before_paid);
// Writes indent + the flight line into the open report, and the remark line when there is one.
void report_flight(std::string_view indent, const Flight& f, bool blank_before_paid);

// The day under review, as the report headings write it.
std::string day_name();      // CDOW(SYS_DATE)
std::string working_date();  // SYS_DATE as the 8-wide date columns show it

}  // namespace tbk::flylog
