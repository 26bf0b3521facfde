// Month names, the month question and the twelve month-fee fields of the membership fees.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/db/xbase.h"
#include "platform/term/entry_form.h"

namespace tbk::tariff {

// "JANUARY" ... "DECEMBER" for 1-12; "?  " for anything else.
std::string NTOCMONTH(int month);
// The first three letters of NTOCMONTH ("APR", "?  ").
std::string month_abbrev(int month);

// A menu of the twelve month names at row, col (24 wide, 3 rows on show, Esc allowed), opened
// on month. Returns the month chosen, 1-12, or 0 after Esc.
int SET_MONTH(int row, int col, std::string_view title, int month);

// Twelve rows from row: at col the label (eight blanks, the month's three letters, a blank),
// at col + 12 the fee of that month as a field of form, starting with the month `start`
// (outside 1-12: January) and going round after December. fees holds the fees of January to
// December.
void GET_RATA(term::EntryForm& form, int row, int col, int start, std::array<db::Money, 12>& fees);

// The month a list of months starts with: start, or January when start is not a month.
int first_month(int start);

// The class table's month-fee fields, January to December.
inline constexpr std::array<std::string_view, 12> kMonthFields = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace tbk::tariff
