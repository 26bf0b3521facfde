// The personal account menu, and the list of expired members whose accounts still hold money.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/xbase.h"
#include "ui/menu_table.h"

namespace tbk::accounts {

// Picks a person and opens that person's account menu, again and again until Esc. True when
// any account was changed or a memo deleted (the main menu then works out its flags again).
bool PERSONAL();

// The menu of one account, opening on item `start` (1 opens on 2, 7 on 8). Repeats until Esc
// or until the account was closed. True when an action that changes the account was done.
bool PERS_01(std::string_view name, int start);

// The status text of a balance: "( £12.50 credit )", "( £3.00 debt )", "( zero balance )".
std::string status_text(db::Money balance);

// What an item of the account menu did: nothing to note, a change to the account, or the
// account closed (the menu then ends).
enum class PersonalResult { Nothing, Changed, Closed };
// An item's action gets the name and the balance the menu was drawn with.
using PersonalAction = PersonalResult (*)(const std::string& name, db::Money balance);
using PersonalRow = ui::MenuRow<PersonalAction>;

// The menu's 17 rows for a balance: the headings, the items always offered, and those that
// depend on being in debt, in credit or at zero (blank when they do not apply).
std::vector<PersonalRow> PERS_ITEMS(db::Money balance);

// Expired members' accounts: with interactive false, whether any needs closing; with true,
// lists them and opens the account menu of the one chosen on its closing item, until Esc.
// Then true when an account was managed.
bool NONMEMB_WA(bool interactive);

// The lines NONMEMB_WA lists: name, "   ", the amount 8 wide with 2 decimals, " debt" or
// " credit"; with the names in the same order.
struct ExpiredAccounts {
  std::vector<std::string> names;
  std::vector<std::string> lines;
};
ExpiredAccounts expired_accounts();

}  // namespace tbk::accounts
