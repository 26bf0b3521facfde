/*
 * Holds the single hook table in a function-local static, filled with the defaults on first use.
 * Change recording passes through two tables: the hook here calls the one in parms_hooks(), which
 * wire_settings_screens points at link::APPLY_CHG_. A reset replaces this table only and leaves
 * that wiring as it is.
 */
#include "app/hooks.h"

#include "app/enter_club.h"
#include "app/guard.h"
#include "accounts/acc_dup.h"
#include "accounts/accounts_state.h"
#include "accounts/name_list.h"
#include "accounts/personal.h"
#include "link/change_list.h"
#include "link/export.h"
#include "link/import.h"
#include "mouse/translator.h"
#include "store/drive_setup.h"
#include "store/parms_record.h"
#include "store/pay_rules.h"
#include "store/printer_port.h"
#include "store/system_setup.h"
#include "ui/report_viewer.h"

namespace tbk::app {

namespace {

// Defaults: the real function where it is built; otherwise do nothing, report nothing and
// let the start go on.
Hooks make_defaults() {
  // A member left out here would be an empty std::function, and calling it throws
  // std::bad_function_call, so a new hook needs its default in this list.
  Hooks h;
  h.START_IMPO = link::START_IMPO;
  h.AUTOPURGE = [] {};
  h.CHECK_SOAR = [] {};
  h.ACCDUP = accounts::ACCDUP;
  h.LIMITVIS = [](int) {};
  h.INITLM = mouse::INITLM;
  h.DEINITLM = mouse::DEINITLM;
  h.CURR_DRIVE = store::CURR_DRIVE;
  h.EXPORT = link::EXPORT;
  h.INT_TOCHAR = [] { return false; };
  h.NONMEMB_WA = accounts::NONMEMB_WA;
  h.MEM_FROMLO = [] { return false; };
  h.MAXLIMITS = [](bool) { return false; };
  h.SET_ALLNAM = accounts::SET_ALLNAM;
  h.BANK_PAYS = [] { return false; };
  h.APPLY_INT = [] { return false; };
  h.DEBT_BROWS = [] {};
  h.PERSONAL = accounts::PERSONAL;
  h.MEM_MAN = [] {};
  h.FLY_LOGS = [] {};
  h.FINDARC1 = [] {};
  h.MANPURGE = [] {};
  h.PRN_ACCS = [](int) {};
  h.TACCREPS = [] {};
  h.AC_LIB = [](bool, const std::string&, int) {};
  h.L_F = [] {};
  h.EXCEPTION = [](bool, const std::string&, int) {};
  h.SET_PAYRUL = store::SET_PAYRUL;
  h.ITEM_LIB = [](bool, const std::string&) {};
  // One place to wire the change recording: the settings screens' own hook.
  h.APPLY_CHG_ = [](const std::string& kind) { store::parms_hooks().APPLY_CHG_(kind); };
  h.ARC_MAN = [] {};
  h.INT_RULES = [] {};
  h.SETLIMITS = [] {};
  h.SET_SYSTEM = store::SET_SYSTEM;
  return h;
}

Hooks& the_hooks() {
  static Hooks h = make_defaults();
  return h;
}

}  // namespace

Hooks& hooks() { return the_hooks(); }

// Assigns into the existing object, so a reference taken earlier from hooks() stays valid and sees
// the defaults.
void reset_hooks() { the_hooks() = make_defaults(); }

void wire_settings_screens() {
  store::ParmsHooks& p = store::parms_hooks();
  p.OK = [] { return OK(); };
  p.ENTER_CLUB = [] { ENTER_CLUB(); };
  p.APPLY_CHG_ = [](const std::string& kind) { link::APPLY_CHG_(kind); };
  ui::set_dos_set_hook(store::DOS_SET);
  // The quiet flag picks the overload: true calls the int one, whose value is ignored, and false
  // calls the one that shows the browse-mode message.
  accounts::personal_hooks().OK = [](bool quiet) { return quiet ? OK(1) : OK(); };
}

}  // namespace tbk::app
