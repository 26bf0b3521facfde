// The places where the shell hands over to the rest of the program: start-up steps, the link,
// the attention flags of the main menu and the actions of the main and setup menus.
//
// Each is a replaceable function with the name and arguments its owner gives it. Where the
// owner is built the default is its real function; until then the default does nothing (or
// answers "nothing to report"), and the module that builds it sets its real function as the
// default in hooks.cpp. Tests replace them freely and
// put them back with reset_hooks().
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tbk::app {

struct Hooks {
  // --- start-up ---
  // The link import; false ends the program without the menu and without an export.
  std::function<bool()> START_IMPO;
  std::function<void()> AUTOPURGE;           // archive reminder
  std::function<void()> CHECK_SOAR;          // soaring unit against the launch point's
  std::function<void()> ACCDUP;              // duplicate ledger entries
  std::function<void(int)> LIMITVIS;         // archives kept visible
  std::function<void(std::int16_t)> INITLM;  // mouse translator on, with its sensitivity
  std::function<void()> DEINITLM;            // mouse translator off
  // The program folder's drive root (letter, colon, backslash); empty when it has none or
  // when it runs in a root folder.
  std::function<std::string()> CURR_DRIVE;

  // --- quit ---
  std::function<void()> EXPORT;  // link export

  // --- attention flags and the names list ---
  std::function<bool()> INT_TOCHAR;      // interest charges ready to apply
  std::function<bool(bool)> NONMEMB_WA;  // false: any expired member holds a balance;
                                         // true: manage them (true = something changed)
  std::function<bool()> MEM_FROMLO;      // unread memos from the launch point
  std::function<bool(bool)> MAXLIMITS;   // false: any account beyond the limits;
                                         // true: report and set (answers the same flag)
  std::function<void()> SET_ALLNAM;      // rebuilds the names list

  // --- main menu actions; a true answer means the attention flags may have changed ---
  std::function<bool()> BANK_PAYS;
  std::function<bool()> APPLY_INT;
  std::function<void()> DEBT_BROWS;
  std::function<bool()> PERSONAL;
  std::function<void()> MEM_MAN;
  std::function<void()> FLY_LOGS;
  std::function<void()> FINDARC1;
  std::function<void()> MANPURGE;
  std::function<void(int)> PRN_ACCS;
  std::function<void()> TACCREPS;

  // --- setup menu actions ---
  std::function<void(bool, const std::string&, int)> AC_LIB;
  std::function<void()> L_F;
  std::function<void(bool, const std::string&, int)> EXCEPTION;
  std::function<void()> SET_PAYRUL;
  std::function<void(bool, const std::string&)> ITEM_LIB;
  std::function<void(const std::string&)> APPLY_CHG_;
  std::function<void()> ARC_MAN;
  std::function<void()> INT_RULES;
  std::function<void()> SETLIMITS;
  std::function<void()> SET_SYSTEM;
};

// The program's hooks.
Hooks& hooks();
// Every hook back to its default.
void reset_hooks();

// Gives the settings screens and the report viewer, which sit below the shell, what they call
// above themselves: the browse-mode guard, the club-name form, the printer-port choice.
// Called once at start.
void wire_settings_screens();

}  // namespace tbk::app
