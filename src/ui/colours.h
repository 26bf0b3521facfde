// The colour scheme: the COL table copied into the colour settings, and the colour picker
// of the colour setup screen.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tbk::ui {

// The colour letters in palette order; the first 8 are the backgrounds.
inline constexpr std::array<std::string_view, 16> ACOL = {
    "N", "B", "G", "BG", "R", "RB", "GR", "W", "N+", "B+", "G+", "BG+", "R+", "RB+", "GR+", "W+"};

// Rewrites the COL table with a built-in palette: with by_display false the user is asked if
// the colour palette is wanted (else monochrome); with true the palette follows the
// display (monochrome when it shows no colour).
void SET_DEF_CO(bool by_display);

// Copies the scheme from the open COL table into the thirteen colour settings. Leaves the
// table's record pointer where it was; does nothing when COL is not open.
void INIT_COL_V();

// The colour column at columns 17-18 from row 3: two blocks per letter in its own colour.
void PAINT_PALE(std::span<const std::string_view> colours, bool foreground);
// Removes the colour column, putting back the left edge of the sample frame.
void CLR_PALET();
// Lets the user move an arrow up and down the colour column (16 foregrounds or 8
// backgrounds) and returns the letter chosen, with "*" kept when current blinked. Enter or
// Esc ends; the caller tells them apart by the last key.
std::string PICK_COL(std::string_view current, bool foreground);

// The Enter step of the setup screen for the COL record that is current, whose name stands
// on screen row `row` of the element list: pick the normal pair, then the selected pair
// when the element has one. Used by COL_UDF.
void edit_colour_element(int row);

}  // namespace tbk::ui
