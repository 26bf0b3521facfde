// Where the program is put together.
//
// The shell sits above every feature and calls each one directly from its menu tables. The few
// calls a lower layer makes upward go through replaceable functions held by that layer: the
// settings screens reach the club-name form, the link's change recording and the mouse
// translator (store::parms_hooks), the report viewer reaches the printer-port choice
// (ui::set_dos_set_hook), the clock check the system clock (ui::clock_setters), and the
// personal account menu the screens of sales, debts, flying logs and memos
// (accounts::personal_hooks). This module is the one place that sets them.
#pragma once

namespace tbk::app {

// Points every upward call at its owner. Called once, before anything runs, by the entry point
// and by the tests of the whole program. A hook whose owner has no screen yet stays empty, and
// the menu item that needs it says "Not available yet".
void wire_program();

// Every singleton of the run back to its start, as in a fresh process before wire_program:
// the program-wide settings, the table engine's and the entry forms' settings, the work areas
// (all closed), the report being written, the state of the toolkit, the account screens and the
// tariff screens, every hook, the mouse translator, the error handler's trail and the menus'
// remembered choices.
// Each test starts from here.
void reset_run_state();

}  // namespace tbk::app
