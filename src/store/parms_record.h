// The parameter record and the calls the settings screens make into the rest of the program.
//
// The screens here sit below the shell and the tariff and link screens, so those calls go
// through replaceable functions: the shell sets OK and ENTER_CLUB, the tariff screens
// SET_PRIV_L, the link export APPLY_CHG_. Until then the defaults below stand in.
#pragma once

#include <functional>
#include <string>

#include "platform/db/table.h"

namespace tbk::store {

// The open parameter table (alias PARMS) on its one record; throws os::InternalError when the
// table is not open.
db::Table& parms_record();

struct ParmsHooks {
  // The browse-mode guard: true when data may be changed. Default: not in browse mode.
  std::function<bool()> OK;
  // The club-name form. Default: nothing.
  std::function<void()> ENTER_CLUB;
  // The private-glider launch fee screen; true when it changed something. Default: nothing.
  std::function<bool()> SET_PRIV_L;
  // Records a change of the parameter table ("P") for the link export. Default: nothing
  // (apply_change_not_wired), until the link export is built.
  std::function<void(const std::string&)> APPLY_CHG_;
};

ParmsHooks& parms_hooks();
// Every hook back to its default (tests).
void reset_parms_hooks();

// The stand-in for APPLY_CHG_ while the link export is not built: records nothing.
void apply_change_not_wired(const std::string& kind);

}  // namespace tbk::store
