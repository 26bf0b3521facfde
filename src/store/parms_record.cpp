#include "store/parms_record.h"

#include <stdexcept>

#include "platform/db/areas.h"

namespace tbk::store {

db::Table& parms_record() {
  db::Table* t = db::areas().table("PARMS");
  if (!t) throw std::logic_error("the parameter table PARMS is not open");
  return *t;
}

ParmsHooks& parms_hooks() {
  static ParmsHooks h;
  return h;
}

void reset_parms_hooks() { parms_hooks() = ParmsHooks{}; }

}  // namespace tbk::store
