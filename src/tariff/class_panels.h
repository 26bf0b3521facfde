// The panels of the class-library screen, drawn for the current record of L_FEE (blank when
// there is none):
//   row 0       the title;
//   rows 1-24   the list panel, columns 0-18: the list (rows 2-13) and the current class's
//               joinup settings (rows 14-21) above the key legend (rows 22-23);
//   row 1       from column 20, the class line: name, address and soaring-adjust notes;
//   rows 2-3    the headings of the panels on the right;
//   rows 4-22   the membership-fee panel, columns 20-38;
//   rows 4-23   the launch panel: one row per launch slot, type at column 41, the class's fee
//               at column 52, its free minutes at column 69; soaring and VAT on row 4;
//   row 24      the off-peak line.
#pragma once

#include <string>

namespace tbk::tariff {

inline constexpr int kListTop = 4, kListBottom = 13;  // rows of the class list
inline constexpr int kFeeCol = 52, kMinutesCol = 69;

// The frame of the list panel, the title and the headings.
void paint_class_frame();
// The class line of row 1, the list panel's joinup settings and the off-peak line.
void paint_class_line();
void paint_class_details();
void paint_offpeak_line();
// The membership-fee panel.
void PAINT_M_FE();
// The launch-type names.
void PAINT_L_TY();
// The class's launch fees, free minutes, and the soaring and VAT marks.
void PAINT_L_FE();
// All that depends on the current class.
void paint_class();

// The column at which the class line shows the soaring adjustment (DISCNT).
int discount_col();
// The shift mark of the key hints (the up arrow, code 24).
inline constexpr char kShift = '\x18';

}  // namespace tbk::tariff
