// Framed menus and the frameless tag list.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tbk::ui {

// A framed menu over rows top..top+height+1, columns left..left+width, the title centred in
// the top line (free places "─") in HEAD_COL, the items below from left+2. Returns the item
// chosen (1-based), or 0 after Esc when once is true; with once false Esc does not leave.
// initial: the item highlighted first (absent or 0: the first). wrap: the highlight goes
// round at the ends (on when absent).
int MENU_BOX(int top, int left, int width, int height, std::string_view colour,
             std::span<const std::string> items, std::string_view title, bool once,
             std::optional<int> initial = std::nullopt, std::optional<bool> wrap = std::nullopt);

// The same rectangle with no frame and the title in RED_COL on the top row; runs once.
int TAG_BOX(int top, int left, int width, int height, std::string_view colour,
            std::span<const std::string> items, std::string_view title, bool once,
            std::optional<int> initial = std::nullopt, std::optional<bool> wrap = std::nullopt);

}  // namespace tbk::ui
