// The key functions of the toolkit's menus and tag lists, and the menu search.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/term/pick_list.h"

namespace tbk::ui {

// Distance from item `current` (1-based) to the first item whose upper-cased text begins
// with prefix; 9999 when none does.
inline constexpr int kNotFound = 9999;
int MENSEEK(std::string_view prefix, std::span<const std::string> items, int current);

// The menu's key function: wraps at the ends when wrap is on, moves to the item the typed
// letters and digits begin (the search prefix is shared by every menu), Enter selects, Esc
// abandons, "NO ITEMS" for an empty list.
term::PickAnswer MEN_BOX_UD(term::PickMode mode, int current, std::span<const std::string> items,
                            bool wrap);
// The tag list's: as the menu's, but any other key moves to the next item beginning with it.
term::PickAnswer TAG_BOX_UD(term::PickMode mode, int current, std::span<const std::string> items,
                            bool wrap);

}  // namespace tbk::ui
