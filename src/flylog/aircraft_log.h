// The day's log of one aircraft, and the pick of the day's aircraft that leads to it.
#pragma once

#include <string>
#include <string_view>

namespace tbk::flylog {

// The registrations of the day's complete flights: none gives "No flights", one its log at
// once, several a pick list repeated until Esc.
void ACRAFTLOG();

// Writes the aircraft's complete flights of the day, in take-off order, with a time summary,
// and shows the report.
void ALOG01(std::string_view registration);
// The report ALOG01 shows, written; returns its file name.
std::string write_aircraft_log(std::string_view registration);

// The report file of an aircraft: the trimmed registration + ".TXT", each character that is
// not a letter, a digit, "-" or "_" written as "_" ("_" alone for a blank registration), so a
// registration from outside only ever names a file in the program folder.
std::string aircraft_report_name(std::string_view registration);

}  // namespace tbk::flylog
