/*
 * Holds the toolkit's one state object, created on first use.
 */
#include "ui/toolkit_state.h"

namespace tbk::ui {

ToolkitState& toolkit_state() {
  static ToolkitState s;
  return s;
}

void reset_toolkit_state() { toolkit_state() = ToolkitState{}; }

}  // namespace tbk::ui
