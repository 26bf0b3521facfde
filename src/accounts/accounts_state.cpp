/*
 * Keeps two run-wide objects, each built on first use; a reset assigns over them, so references
 * stay valid.
 */
#include "accounts/accounts_state.h"

namespace tbk::accounts {

AccountsState& accounts_state() {
  static AccountsState s;
  return s;
}

PersonalHooks& personal_hooks() {
  static PersonalHooks h;
  return h;
}

void reset_accounts_state() {
  accounts_state() = AccountsState{};
  personal_hooks() = PersonalHooks{};
}

}  // namespace tbk::accounts
