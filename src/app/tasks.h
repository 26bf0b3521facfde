// The main menu: eighteen items leading to every part of the program, whose wording changes
// when something needs the treasurer's attention.
#pragma once

#include <string>
#include <vector>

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

// The menu's title and items for these flags, the parameter fields LINT and ARC_DAYS.
std::string main_menu_title(const AttentionFlags& flags);
std::vector<std::string> main_menu_items(const AttentionFlags& flags, bool interest_charging,
                                         int arc_days);

// Runs the main menu until "QUIT" is chosen (Esc only moves the highlight there). The work area
// current on entry is current again on return.
void TASKS();

// The highlight goes back to the first item (a new run, or a test).
void reset_main_menu();

}  // namespace tbk::app
