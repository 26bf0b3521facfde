// The main menu: eighteen items leading to every part of the program, whose wording changes
// when something needs the treasurer's attention.
#pragma once

#include <string>
#include <vector>

#include "ui/menu_table.h"

namespace tbk::app {

// What the main menu draws attention to.
struct AttentionFlags {
  bool interest_due = false;     // debt interest charges ready to apply
  bool expired_members = false;  // expired members' accounts still hold a balance
  bool memos_waiting = false;    // unread memos from the launch point
  bool limits_exceeded = false;  // accounts beyond the credit or debit limits
  bool any() const { return interest_due || expired_members || memos_waiting || limits_exceeded; }
};

inline constexpr int kMainMenuQuit = 18;

// Asks each owner for its flag and rebuilds the names list.
AttentionFlags compute_attention_flags();

// What the menu does after an item: nothing more, work out every flag again (the item reported
// a change), or end. An item whose screen answers one flag sets it in the flags it is given.
enum class MainMenuResult { Nothing, Recount, Quit };
using MainMenuAction = MainMenuResult (*)(AttentionFlags& flags);
using MainMenuRow = ui::MenuRow<MainMenuAction>;

// The menu's title and its eighteen rows for these flags and the parameter fields LINT
// (interest_charging: it is "Y") and ARC_DAYS.
std::string main_menu_title(const AttentionFlags& flags);
std::vector<MainMenuRow> main_menu(const AttentionFlags& flags, bool interest_charging,
                                   int arc_days);

// Runs the main menu until "QUIT" is chosen (Esc only moves the highlight there). The work area
// current on entry is current again on return.
void TASKS();

// The highlight goes back to the first item (a new run, or a test).
void reset_main_menu();

}  // namespace tbk::app
