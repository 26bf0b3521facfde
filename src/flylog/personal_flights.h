// The personal flights of the day under review, person by person: the people of the working
// flying log in a pick list, and the chosen person's flights with a time summary.
#pragma once

#include <string_view>

namespace tbk::flylog {

// The pick of the day's people (PAYERS, sorted); each choice shows that person's flights
// (SHOW_TODAY), until Esc. Nobody in the log: "Nobody.   Press a key".
void REVIEW();

// Writes the person's complete flights of the day to TODAY.TXT and shows it. The working log's
// record is put back.
void SHOW_TODAY(std::string_view name);
// The TODAY.TXT that SHOW_TODAY shows.
void write_today(std::string_view name);

}  // namespace tbk::flylog
