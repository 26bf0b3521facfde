#include "accounts/accounts_state.h"

#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/index.h"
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

bool only_brought_forward(const std::string& name) {
  db::Table& t = acc();
  const AccFields f(t);
  int counted = 0;
  bool brought_forward = false;
  const std::uint32_t first = find_name(t, kAccOrder, name);
  if (first == 0) return true;
  const db::Index& ix = name_index(t, kAccOrder);
  const std::string key = name15(name);
  for (std::size_t p = ix.position_of(first); p < ix.size(); ++p) {
    const db::Rec r = t.rec_at(ix.recno_at(p));
    if (r.raw(f.NAME) != key) break;
    if (!entry_counts(r, f)) continue;
    if (++counted > 1) return false;
    brought_forward = r.get_str(f.DETAILS).substr(0, kBroughtForward.size()) == kBroughtForward;
  }
  return counted == 0 || brought_forward;
}

PersonalHooks make_defaults() {
  PersonalHooks h;
  h.ACC_STAT = [](const std::string&, bool) {};
  h.TRACE_BACK = only_brought_forward;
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
