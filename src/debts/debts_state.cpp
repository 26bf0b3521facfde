/*
 * Keeps one state object for the run; a reset also drops the archive summaries.
 */
#include "debts/debts_state.h"

#include "debts/debt_history.h"

namespace tbk::debts {

DebtsState& debts_state() {
  static DebtsState s;
  return s;
}

void reset_debts_state() {
  debts_state() = DebtsState{};
  forget_archive_summaries();
}

}  // namespace tbk::debts
