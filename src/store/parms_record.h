// The parameter record and the calls the settings screens make into the layers above them.
//
// The screens here sit below the shell, the tariff screens, the link and the mouse translator,
// so those calls go through replaceable functions, all set by the program's wiring
// (app::wire_program). An empty one is a screen not there: its menu item says so, and a step
// that only tells others (the change recording, the translator restart) is left out.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/db/table.h"

namespace tbk::store {

// The open parameter table (alias PARMS) on its one record; throws os::InternalError when the
// table is not open.
db::Table& parms_record();

struct ParmsHooks {
  // The club-name form.
  std::function<void()> ENTER_CLUB;
  // The private-glider launch fee screen; true when it changed something.
  std::function<bool()> SET_PRIV_L;
  // Records a change of the parameter table ("P") for the link export.
  std::function<bool(std::string_view)> APPLY_CHG_;
  // Stops the mouse translator and starts it again for this sensitivity (M_SENS).
  std::function<void(std::int64_t)> restart_mouse;
};

ParmsHooks& parms_hooks();
// Every hook empty again (a run before its wiring, or a test).
void reset_parms_hooks();

}  // namespace tbk::store
