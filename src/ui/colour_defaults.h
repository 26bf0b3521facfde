// The two built-in colour palettes: one row per screen element, in the fixed order of the
// colour table COL, and the filling of COL with one of them.
#pragma once

#include <array>

#include "platform/db/table.h"

namespace tbk::ui {

// One COL record: the element, its normal foreground and background, then the selected
// foreground and background ("" for elements without a selected pair).
struct ColourRow {
  const char* object;
  const char* col1;
  const char* col2;
  const char* col3;
  const char* col4;
};

inline constexpr int kColourRows = 13;

// The colour palette (colour true) or the monochrome one, HEADER first and FLASH last.
const std::array<ColourRow, kColourRows>& default_colour_rows(bool colour);

// Empties the open COL table and appends the palette's rows in order. The table must have the
// COL layout. Write failures throw os::OsError.
void fill_default_colours(db::Table& col, bool colour);

}  // namespace tbk::ui
