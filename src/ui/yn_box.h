// The yes/no question.
#pragma once

#include <optional>
#include <string_view>

namespace tbk::ui {

// A framed box over rows row..row+2, columns col..col+len(prompt)+6, the prompt at
// (row+1, col+3) and a one-letter answer field after it in GET_COL.
// With esc_ok given and true: blank, Y or N (either case) are accepted, Esc means no, and
// the answer is yes for Y or blank. Otherwise only Y or N is accepted, Esc does nothing,
// and only Y is yes. def is the answer the field starts with (a blank when absent).
bool YN_BOX(int row, int col, std::string_view colour, std::string_view prompt,
            std::optional<bool> esc_ok = std::nullopt, std::optional<char> def = std::nullopt);

}  // namespace tbk::ui
