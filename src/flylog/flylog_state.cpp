/*
 * Holds the one FlylogState, built on first use and shared by reference.
 */
#include "flylog/flylog_state.h"

namespace tbk::flylog {

FlylogState& flylog_state() {
  static FlylogState s;
  return s;
}

void reset_flylog_state() { flylog_state() = FlylogState{}; }

}  // namespace tbk::flylog
