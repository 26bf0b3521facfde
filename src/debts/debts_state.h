// What the debt screens keep between calls for the whole run.
#pragma once

#include <string>

namespace tbk::debts {

struct DebtsState {
  std::string browse_search;  // the debtors browser's type-ahead prefix
};

DebtsState& debts_state();

// Back to the start of a run (tests): the state and the archive summaries kept.
void reset_debts_state();

}  // namespace tbk::debts
