// The sample panel of the colour setup screen: every element drawn in its own colours.
#pragma once

namespace tbk::ui {

// Draws the panel inside rows 2-21, columns 18-77 from the current colour settings.
void PAINT_COLS();

}  // namespace tbk::ui
