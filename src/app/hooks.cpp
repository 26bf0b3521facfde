#include "app/hooks.h"

#include "platform/os/drives.h"

namespace tbk::app {

namespace {

// Defaults for what is not built yet: do nothing, report nothing, let the start go on.
Hooks make_defaults() {
  Hooks h;
  h.START_IMPO = [] { return true; };
  h.AUTOPURGE = [] {};
  h.CHECK_SOAR = [] {};
  h.ACCDUP = [] {};
  h.LIMITVIS = [](int) {};
  h.INITLM = [](std::int16_t) {};
  h.DEINITLM = [] {};
  h.CURR_DRIVE = [] {
    auto letter = os::program_drive();
    if (os::program_folder_is_root() || !letter) return std::string();
    return std::string(1, *letter) + ":\\";
  };
  h.EXPORT = [] {};
  h.INT_TOCHAR = [] { return false; };
  h.NONMEMB_WA = [](bool) { return false; };
  h.MEM_FROMLO = [] { return false; };
  h.MAXLIMITS = [](bool) { return false; };
  h.SET_ALLNAM = [] {};
  h.BANK_PAYS = [] { return false; };
  h.APPLY_INT = [] { return false; };
  h.DEBT_BROWS = [] {};
  h.PERSONAL = [] { return false; };
  h.MEM_MAN = [] {};
  h.FLY_LOGS = [] {};
  h.FINDARC1 = [] {};
  h.MANPURGE = [] {};
  h.PRN_ACCS = [](int) {};
  h.TACCREPS = [] {};
  h.AC_LIB = [](bool, const std::string&, int) {};
  h.L_F = [] {};
  h.EXCEPTION = [](bool, const std::string&, int) {};
  h.SET_PAYRUL = [] {};
  h.ITEM_LIB = [](bool, const std::string&) {};
  h.APPLY_CHG_ = [](const std::string&) {};
  h.ARC_MAN = [] {};
  h.INT_RULES = [] {};
  h.SETLIMITS = [] {};
  h.SET_SYSTEM = [] {};
  return h;
}

Hooks& the_hooks() {
  static Hooks h = make_defaults();
  return h;
}

}  // namespace

Hooks& hooks() { return the_hooks(); }

void reset_hooks() { the_hooks() = make_defaults(); }

}  // namespace tbk::app
