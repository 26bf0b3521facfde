/*
 * Draws a progress bar whose saved rows and total live in the shared toolkit state between calls.
 * BUSY_OPEN has to come first, since BUSY_SHOW draws nothing while the total is 0, and BUSY_CLOSE
 * clears both again.
 */
#include "ui/busy.h"

#include <algorithm>

#include "platform/term/console.h"
#include "ui/settings.h"
#include "ui/toolkit_state.h"

namespace tbk::ui {

void BUSY_BAR(BusyAction action, int count) {
  ToolkitState& st = toolkit_state();
  switch (action) {
    case BUSY_OPEN:
      st.busy_saved = term::save_area(22, 0, 24, 79);
      term::clear(22, 0, 24, 79);
      term::box(22, 0, 24, 79, term::kFrameSingle);
      term::say_in(22, 36, " Busy ", settings().HEAD_COL);
      st.busy_total = count;
      break;
    case BUSY_SHOW: {
      if (st.busy_total <= 0) return;
      // A count above the total is capped, which keeps the bar inside the frame; 50 of 200 gives
      // 50 * 78 / 200 = 19 columns.
      const int done = std::min(count, st.busy_total);
      // In whole numbers: done / total * 78 in floating point falls just short of a whole
      // length (15 of 26 gave 44, not 45).
      const int len = static_cast<int>(static_cast<long long>(done) * 78 / st.busy_total);
      if (len <= 0) return;
      const term::Attr a = term::parse_colour_pair(
          std::string_view(settings().HILITE_COL).substr(0, settings().HILITE_COL.find(',')),
          term::console().standard());
      // Only the filled part is drawn, so a smaller count than before does not shorten the bar.
      term::console().screen().fill(23, 1, len, 0xDB, a);
      break;
    }
    case BUSY_CLOSE:
      if (!st.busy_saved.empty()) term::restore_area(st.busy_saved);
      st.busy_saved = {};
      st.busy_total = 0;
      break;
  }
}

void FLASH_ARRO() {
  term::say_in(24, 20, "\x10", "W+/N*");
  term::say_in(24, 60, "\x11", "W+/N*");
}

}  // namespace tbk::ui
