// The exceptions library: the named pricing exceptions the launch point offers for a flight
// that is not charged normally, each with the percentages of the normal launch and soaring
// fees to charge. EXCEP holds them in record order (no index); a blank name is a free entry,
// L2 marks a fixed entry, which cannot be edited or deleted here. Entries are never added or
// removed: the table keeps the records it has.
#pragma once

#include <cstdint>
#include <string_view>

#include "tariff/class_library.h"

namespace tbk::tariff {

// The list in a frame over rows 5-24 from column left (48 wide), titled title, until Esc
// (with pick, Enter too, leaving the entry chosen current). When the list was changed on this
// visit, asks from when the changes apply (record_change "E").
void EXCEPTION(bool pick, std::string_view title, int left);

// The list's keys, row being the screen row of the current entry: letters and digits search,
// F2 adds, F3 edits, F4 deletes.
LibraryAnswer EXCEP_UDF(int key, int row);

// Edits the first free entry at the bottom of the frame, or shows "Library full, edit or
// delete an existing entry".
void ADD_EXCEP();
// Edits the current entry's name at (row, its column), then both percentages, which start
// again from 100.
void EDIT_EXCEP(int row, bool adding);

// Makes current the first named entry, in record order, whose upper-cased name begins with
// text; true when there is one, else back to record `back`.
bool E_SEEK(std::string_view text, std::uint32_t back);

}  // namespace tbk::tariff
