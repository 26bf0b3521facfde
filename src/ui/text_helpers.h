// Text helpers for names and reports.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/xbase.h"

namespace tbk::ui {

// A date in the display format for an 8-wide column: with four-digit years on, it is shown
// with two, not cut.
std::string short_date(db::Date date);

// n "=" / n "-" (rules under headings and totals).
std::string H_DLINE(int n);
std::string H_SLINE(int n);

// First letter capital, the rest small; a leading "Mc" capitalises the next letter too
// (MCDONALD -> McDonald) when the word is longer than three characters.
std::string CASEIT(std::string_view word);
// Every blank-separated word through CASEIT, runs of blanks collapsed to one, each word
// followed by a blank, cut to the length of the input.
std::string CASED(std::string_view text);
// "SURNAME,FORENAMES" -> "FORENAMES SURNAME"; a name without a comma comes back trimmed
// with one blank appended.
std::string TWIST(std::string_view name);
// A member name must have a comma that is neither its first nor its last character;
// otherwise a message says so for a second and the result is false.
bool COMMA(std::string_view name);

}  // namespace tbk::ui
