// The aircraft-list screen's places and the drawing of its fixed parts and of the current
// aircraft (the current record of GLIDERS; blank when there is none):
//   rows 1-23   the list frame (double), columns left..left+38: the title (row 2), the
//               column heading (row 3), the list (rows 4-19: type at left+7, registration at
//               left+25) and the legend or the entry prompts (rows 20-22);
//   rows 3-5    from column 43, the soaring unit;
//   rows 8-23   the aircraft frame (single), columns 40-78; inside it, 37 wide from column
//               41, the type and registration (row 9), the class (row 10), the minimum status
//               (row 11) and the rate panel (rows 12-22).
// The list's left column is the one AC_LIB was given, kept in the tariff's state while the
// screen is open.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/table.h"

namespace tbk::tariff {

inline constexpr int kAcListTop = 4, kAcListBottom = 19;
inline constexpr int kAcPanelCol = 41, kAcPanelWidth = 37;
inline constexpr int kAcRatesTop = 12, kAcRatesBottom = 22;
inline constexpr int kAcUnitRow = 4, kAcUnitCol = 61;  // the soaring unit in its notice

// Columns of the list's type and registration, and a list line: the type, three blanks, the
// registration.
int ac_type_col();
int ac_reg_col();
std::string ac_list_line(const db::Rec& r);

// Both frames, the list's title, heading and legend, and the soaring-unit notice.
void paint_ac_frames(std::string_view title);
void paint_unit_notice();
// Rows 20-22 of the list frame: the legend; blank; one line of text centred on row 21.
void paint_ac_legend();
void clear_ac_bottom();
void say_ac_bottom(std::string_view text);
// Rows 20-22 blanked and text on row 21 from the list's third column; returns the column after
// it, where the answer is typed.
inline constexpr int kAcPromptRow = 21;
int say_ac_prompt(std::string_view text);

// A line of the aircraft frame, centred in it; rows of it blanked.
void say_panel(int row, std::string_view text);
void clear_panel(int top, int bottom);
// The type and registration line (row 9).
void paint_ac_heading();
// Rows 9-22 for the current aircraft.
void paint_aircraft();

// The current aircraft's class description centred in width at (row, col).
void SAY_AC_TYP(int row, int col, int width);

}  // namespace tbk::tariff
