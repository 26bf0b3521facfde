// What the account screens keep between calls for the whole run, and the places where the
// personal account menu hands over to screens built elsewhere.
#pragma once

#include <functional>
#include <string>

namespace tbk::accounts {

struct AccountsState {
  int debit_class = 1;          // DEBTPAY: the class chosen last
  std::string all_search;       // type-ahead text of ALL_LIB
  std::string allwho_search;    // type-ahead text of ALLWHO_LIB
  std::string nad_search;       // type-ahead text of NAD_LIB
};

AccountsState& accounts_state();

// The screens of the personal account menu that other modules provide. Until a module sets
// its function, the default does nothing and reports no change.
struct PersonalHooks {
  std::function<void(const std::string&, bool show)> ACC_STAT;     // current statement
  // Whether the current ledger holds nothing for the name, or nothing but one brought-forward
  // entry (the default works this out from ACC).
  std::function<bool(const std::string&)> TRACE_BACK;
  // Statement of the latest archive holding the name; false when there are no archives.
  std::function<bool(const std::string&, bool print, bool show)> ACC_TRACE;
  std::function<void(const std::string&)> ACC_ARC;                // browse the archives
  std::function<void(const std::string&, bool report)> DEBT_ANAL;  // debt analysis
  std::function<bool(const std::string&)> BANK_PAYS;   // banking receipt; true = posted
  std::function<bool(const std::string&)> SALES;       // sundry sale; true = posted
  std::function<void(const std::string&)> FLY_LOGS;    // the person's flying log
  std::function<bool(const std::string&)> MEMO_CHECK;  // memos about the person; true = deleted
  // The browse-mode guard (true = data may be changed); with quiet, no message.
  std::function<bool(bool quiet)> OK;
};

PersonalHooks& personal_hooks();

// Back to the start of a run (tests): state and hooks.
void reset_accounts_state();

}  // namespace tbk::accounts
