// Message boxes: a line of text in a coloured box, and the "BUSY" notice.
#pragma once

#include <string>
#include <string_view>

namespace tbk::ui {

// Wait value that leaves the box on screen and returns at once; the caller repaints later.
inline constexpr double kStay = 999;

// A box over rows row..row+2, columns col..col+len(text)+6, the text at (row+1, col+3).
// wait: seconds to show it (0 = until a key, arrows do not count); kStay leaves it drawn.
// Colour and cursor shape are always put back; the screen under it too unless kStay.
void MSG_BOX(int row, int col, std::string_view colour, std::string_view text, double wait);

// A file name or path that comes from outside, made short enough for a message: at most width
// characters, a longer one as "..." and its end (the end is what tells files apart). Every
// message box then fits the screen, whatever the name.
std::string fit_name(std::string_view name, int width);

// "BUSY" in MESS_COL, left on screen; at row 10, column 35 by default.
void BUSY_MESS();
void BUSY_MESS(int row, int col);

}  // namespace tbk::ui
