// Choosing several entries from a list by tagging them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tbk::ui {

// The tag mark ("▓") after an entry text and a blank.
inline constexpr char kTagMark = '\xB2';

// Lets the user tag entries of items (tags already there count) and returns the tagged ones
// as "~A~B" (empty when nothing was chosen or on Esc). The tags stay in items. With offer_all
// an " All >>>" entry chooses every entry at once.
std::string GROUP_BOX(std::vector<std::string>& items, std::string_view noun, bool offer_all);

}  // namespace tbk::ui
