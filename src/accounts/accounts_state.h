// What the account screens keep between calls for the whole run, and the places where the
// personal account menu hands over to screens built above the accounts.
#pragma once

#include <functional>
#include <string>

namespace tbk::accounts {

struct AccountsState {
  int debit_class = 1;        // DEBTPAY: the class chosen last
  std::string all_search;     // type-ahead text of ALL_LIB
  std::string allwho_search;  // type-ahead text of ALLWHO_LIB
  std::string nad_search;     // type-ahead text of NAD_LIB
  int batch_group = 1;        // PRN_ACCS: the group chosen last
  std::string arc_search;     // type-ahead text of the archive browser ACC_ARC
  int summary_type = 1;       // ACC_STATMT: the report type chosen last
  int summary_sort = 1;       // ACC_SUM: the sort order chosen last
};

AccountsState& accounts_state();

// The screens of the personal account menu that sit in the layers above (sales, debts, flying
// logs, memos). The program's wiring (app::wire_program) sets them; an empty one is a screen
// not there: its menu item says so, and the memo offer is left out.
struct PersonalHooks {
  std::function<bool(const std::string&)> BANK_PAYS;               // banking receipt; true = posted
  std::function<bool(const std::string&)> SALES;                   // sundry sale; true = posted
  std::function<void(const std::string&, bool report)> DEBT_ANAL;  // debt analysis
  std::function<void(const std::string&)> FLY_LOGS;                // the person's flying log
  std::function<bool(const std::string&)> MEMO_CHECK;  // memos about the person; true = deleted
};

PersonalHooks& personal_hooks();

// Back to the start of a run (tests): state and hooks.
void reset_accounts_state();

}  // namespace tbk::accounts
