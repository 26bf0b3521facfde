/*
 * Fetches the open parameter table and keeps one shared set of replaceable screen hooks.
 */
#include "store/parms_record.h"

#include "platform/db/areas.h"

namespace tbk::store {

db::Table& parms_record() { return db::areas().require("PARMS"); }

ParmsHooks& parms_hooks() {
  static ParmsHooks h;
  return h;
}

void reset_parms_hooks() { parms_hooks() = ParmsHooks{}; }

}  // namespace tbk::store
