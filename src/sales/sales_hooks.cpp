/*
 * Keeps one shared set of hooks, created on first use and emptied in place by a reset, so
 * references to it stay valid.
 */
#include "sales/sales_hooks.h"

namespace tbk::sales {

SalesHooks& sales_hooks() {
  static SalesHooks h;
  return h;
}

void reset_sales_hooks() { sales_hooks() = SalesHooks{}; }

}  // namespace tbk::sales
