// The colours an entry field is drawn in, from a colour setting such as GET_COL.
#pragma once

#include <string_view>

#include "platform/term/colour.h"

namespace tbk::ui {

struct FieldColours {
  term::Attr enhanced;    // while it is edited
  term::Attr unselected;  // shown but not edited
};

// The selected pair, and the fifth pair for a field not being edited (the selected pair
// when the setting has no fifth).
FieldColours field_colours(std::string_view setting);

}  // namespace tbk::ui
