// A sale of one sundry item to a member on account, made at the treasurer's desk: the member,
// the item, how many, and the amount due (proposed, and open to overtyping), posted as one
// ledger charge coded "S" dated with the working date, its VAT part in D_TAX when the item is
// VATable. The quantity is not stored and no aircraft registration is asked.
#pragma once

#include <optional>
#include <string_view>

namespace tbk::sales {

// Sells one item; without a name the member is picked first. Answering no to the last
// question starts again from the member (from the item when the name was given). True when
// an entry was posted; Esc at any step posts nothing and says "     Sale aborted      ".
// Rows 10-20, columns 5-75, the cursor and the selected area are put back.
bool SALES(std::optional<std::string_view> name = std::nullopt);

// "     Sale aborted      " at row 17, column 27 for 2 seconds.
void SALE_ABORT();

}  // namespace tbk::sales
