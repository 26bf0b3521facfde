/*
 * Gives the table code one place to fetch its column layouts. Shared tables forward to the
 * treasurer's catalogue in store, so both programs keep the same columns, while the engine log is
 * laid out here.
 */
#include "layouts.h"

#include "store/layouts.h"

namespace tbk::launchpoint {

using db::Layout;

Layout c_log_layout() { return store::c_log_layout(); }
Layout gliders_layout() { return store::gliders_layout(); }
Layout pilots_layout() { return store::pilots_layout(); }
Layout l_fee_layout() { return store::l_fee_layout(); }
Layout launch_layout() { return store::launch_layout(); }
Layout parms_layout() { return store::parms_layout(); }
Layout excep_layout() { return store::excep_layout(); }
Layout acc_layout() { return store::acc_layout(); }
Layout q_lst_layout() { return store::q_lst_layout(); }
Layout keeper_layout() { return store::keeper_layout(); }
Layout sales_layout() { return store::sales_layout(); }
Layout items_layout() { return store::items_layout(); }

// The launch point's own engine log: readings in hundredths, the time they were entered.
Layout tacho_layout() {
  // Each row is column name, type letter, width and decimals. A width of 8 with 2 decimals holds
  // up to 99999.99, which the model keeps as 9999999 hundredths.
  return {{"DATE", 'D', 8, 0},  {"GLIDER", 'C', 3, 0}, {"P1", 'C', 15, 0},
          {"P2", 'C', 15, 0},   {"UP", 'C', 4, 0},     {"DN", 'C', 4, 0},
          {"START", 'N', 8, 2}, {"END", 'N', 8, 2},    {"TIME", 'C', 5, 0}};
}

}  // namespace tbk::launchpoint
