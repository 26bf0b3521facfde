// The allocation grid of the receipts screen (rows 6-13): each category on its row, its amount
// without VAT at column 27 and, in the VAT layout, its VATable amount on the row below at column
// 40, with the slot's comment at column 55; and the treasurer's manual moves and comments.
// Slot n (from 1) stands on row n + 6.
#pragma once

#include <array>
#include <string>

#include "sales/allocation.h"

namespace tbk::sales {

// The seven comments of a receipt, 20 characters each.
using Comments = std::array<std::string, kSlots>;
Comments blank_comments();

// Draws the grid: the heading on row 6, the labels, and the slots above 0 with their comments.
// In debt view the amounts (slots 1-6, the debt's parts) are in RED_COL and "No Allocation" is
// left out. Without the VAT layout the VATable slots are not drawn.
void PAINT_HED(const Slots& slots, const Comments& comments, bool vat_layout, bool debt_view);

// One manual move: the slot to move from (asked when more than one holds money), the category
// to move to, and how much (at most what the source holds; Esc moves it all). Esc at either
// menu moves nothing. Without the VAT layout only the no-VAT slots take part and the VATable
// ones are emptied. Slots that no longer add up to what they held go whole to no allocation.
// Rows 14-23 are put back.
Slots RE_ALLOC(Slots slots, bool vat_layout);

// The comments of the slots above 0, edited together as one form at column 55.
void edit_comments(const Slots& slots, Comments& comments);

}  // namespace tbk::sales
