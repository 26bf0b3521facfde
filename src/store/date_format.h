// The stored date format.
#pragma once

namespace tbk::store {

// Sets the engine's date format from DATE_FORM of the parameter record: "B" dd/mm/yy, "A"
// mm/dd/yy, "J" yy/mm/dd, with four-digit years when four_digit_years is true. A blank or
// unknown letter, or no open parameter table, gives "B". Parts that switch the format for a
// moment call this afterwards to put the stored one back.
void SET_DATE_F(bool four_digit_years = false);

}  // namespace tbk::store
