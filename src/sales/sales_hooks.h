// What the banking screen takes from the layer above it: the debt analysis, which belongs to
// the debt register. The program's wiring (app::wire_program) sets it; while it is empty no
// debt date is known, so a receipt from a member in debt is allocated by the default rule
// after the message that says so.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/db/xbase.h"

namespace tbk::sales {

// What the debt analysis says of a member's debt: whether the date since when the member has
// been in debt was found, that date, and the debt in six parts (flying, sales, membership, each
// without and with VAT) that add up to it. Not in debt: not found and zeros.
struct DebtMakeup {
  bool found = false;
  db::Date since;
  std::array<db::Money, 6> parts{};
};

struct SalesHooks {
  std::function<DebtMakeup(const std::string& name)> DEBT_ANAL;  // without its report
};

SalesHooks& sales_hooks();
// The hooks empty again (a run before its wiring, or a test).
void reset_sales_hooks();

}  // namespace tbk::sales
