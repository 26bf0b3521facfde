#include "accounts/accounts_state.h"

#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::accounts {

namespace {

// The same answer and message as the shell's browse-mode guard, for when the shell has not
// pointed this hook at its own.
bool browse_guard(bool quiet) {
  if (!ui::settings().LOOK) return true;
  if (!quiet) ui::MSG_BOX(10, 23, ui::settings().RED_COL, "! Program in Browse Mode !", 2);
  return false;
}

PersonalHooks make_defaults() {
  PersonalHooks h;
  h.ACC_STAT = [](const std::string&, bool) {};
  h.TRACE_BACK = [](const std::string&) { return false; };
  h.ACC_TRACE = [](const std::string&, bool, bool) { return false; };
  h.ACC_ARC = [](const std::string&) {};
  h.DEBT_ANAL = [](const std::string&, bool) {};
  h.BANK_PAYS = [](const std::string&) { return false; };
  h.SALES = [](const std::string&) { return false; };
  h.FLY_LOGS = [](const std::string&) {};
  h.MEMO_CHECK = [](const std::string&) { return false; };
  h.OK = browse_guard;
  return h;
}

}  // namespace

AccountsState& accounts_state() {
  static AccountsState s;
  return s;
}

PersonalHooks& personal_hooks() {
  static PersonalHooks h = make_defaults();
  return h;
}

void reset_accounts_state() {
  accounts_state() = AccountsState{};
  personal_hooks() = make_defaults();
}

}  // namespace tbk::accounts
