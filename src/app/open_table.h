// The open table under an alias, for code that runs only while the resident tables are open.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/db/areas.h"

namespace tbk::app {

// Throws std::logic_error (a fault for the general error handler) when alias is not open.
inline db::Table& open_table(std::string_view alias) {
  db::Table* t = db::areas().table(alias);
  if (!t) throw std::logic_error("table " + std::string(alias) + " is not open");
  return *t;
}

}  // namespace tbk::app
