// The soaring charge unit: SOAR_BASE of the parameter record, the minutes a soaring unit
// lasts (1-99), set on the aircraft list and checked at start-up against the unit the launch
// point's logkeeping program uses, which the link import brings as S_BASE.SBS.
#pragma once

#include <optional>

namespace tbk::tariff {

// SOAR_BASE taken in place in the aircraft list's notice (row 4, column 61), refused unless
// above 0; a changed unit is recorded for the link (record_change "P"); then GOODTONE.
void SET_SOARBA();

// The launch point's unit: the number in the first two characters of S_BASE.SBS in the program
// folder. nullopt when the file is missing or cannot be read, or those characters (leading
// blanks aside, up to a line end) are not all digits.
std::optional<int> launch_point_unit();

// At start-up: when the launch point's unit differs from SOAR_BASE, a box tells both and asks
// for the correct value (two digits, refused unless above 0), starting from the launch
// point's. Esc leaves everything, the file too, so the question comes again at the next start.
// A value entered becomes SOAR_BASE, is recorded for the link (record_change "P") when it
// differs from the launch point's, and the file is erased. Equal units, or no unit to read:
// nothing happens.
void CHECK_SOAR();

}  // namespace tbk::tariff
