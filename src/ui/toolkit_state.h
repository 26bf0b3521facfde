// What the dialog toolkit keeps between calls for the whole run: the menu search prefix, the
// busy bar's saved screen and total, and the entry stamp counter.
#pragma once

#include <string>

#include "platform/term/screen.h"

namespace tbk::ui {

struct ToolkitState {
  std::string search_prefix;   // shared by every menu, cleared only by a failed search
  term::SavedArea busy_saved;  // under the busy bar while it is open
  int busy_total = 0;          // records the busy bar counts up to
  int stamp_counter = 0;       // added to the time of day by XECONDS
};

ToolkitState& toolkit_state();
// Back to the state at start-up (tests).
void reset_toolkit_state();

}  // namespace tbk::ui
