/*
 * Runs the account menu of one person and the two loops that lead into it. PERS_ITEMS turns a
 * balance into rows that carry function pointers; PERS_01 draws them, calls the chosen action and
 * uses its PersonalResult to go on, note a change or stop. The balance is read again before each
 * drawing, so title and rows follow what the last action posted. PERSONAL picks names from ALLNAME
 * and rebuilds that list after a change, while NONMEMB_WA works from expired_accounts(), computed
 * afresh on each pass. Screens above the accounts are reached through personal_hooks().
 */
#include "accounts/personal.h"

#include <fmt/format.h>

#include <unordered_map>
#include <unordered_set>

#include "accounts/accounts_state.h"
#include "accounts/archive_browse.h"
#include "accounts/ledger.h"
#include "accounts/name_list.h"
#include "accounts/pickers.h"
#include "accounts/postings.h"
#include "accounts/statements.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/term/console.h"
#include "ui/busy.h"
#include "ui/guard.h"
#include "ui/menu_box.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"

namespace tbk::accounts {

using db::Money;

namespace {

// Items of PERS_01 that other screens open on.
enum Item { kStatement = 2, kAdjust = 7, kBanking = 8, kClose = 13 };

// The class as the last SET_ALLNAM stored it, or an empty string for a name that ALLNAME does not
// hold.
std::string class_in_name_list(std::string_view name) {
  db::Table& a = allname();
  const std::uint32_t n = find_name(a, kAllnOrder, name);
  return n ? db::TRIM(a.rec_at(n).get_str("CLASS")) : std::string();
}

PersonalResult changed_if(bool posted) {
  return posted ? PersonalResult::Changed : PersonalResult::Nothing;
}

// The functions from here to flying_log bring calls with different parameters and results to the
// one PersonalAction signature, so that a menu row can hold any of them as a plain function
// pointer.
PersonalResult show_statement(const std::string& name, Money) {
  latest_statement(name, StatementOutput::Show);
  return PersonalResult::Nothing;
}
PersonalResult browse_archives(const std::string& name, Money) {
  ACC_ARC(name);
  return PersonalResult::Nothing;
}
PersonalResult debt_analysis(const std::string& name, Money) {
  personal_hooks().DEBT_ANAL(name, true);
  return PersonalResult::Nothing;
}
PersonalResult banking(const std::string& name, Money) {
  return changed_if(personal_hooks().BANK_PAYS(name));
}
PersonalResult credit(const std::string& name, Money) { return changed_if(CREDPAY(name)); }
PersonalResult debit(const std::string& name, Money) { return changed_if(DEBTPAY(name)); }
PersonalResult transfer(const std::string& name, Money) {
  XFER_TO(name);
  return PersonalResult::Changed;
}
// The one action that uses the balance: XFER_SOME takes it as the upper limit of the amount typed.
PersonalResult move_some(const std::string& name, Money balance) {
  XFER_SOME(name, balance);
  return PersonalResult::Changed;
}
PersonalResult close_account(const std::string& name, Money) {
  ZERO_ACC(name);
  return PersonalResult::Closed;
}
PersonalResult sundry_sale(const std::string& name, Money) {
  personal_hooks().SALES(name);
  return PersonalResult::Changed;
}
PersonalResult flying_log(const std::string& name, Money) {
  personal_hooks().FLY_LOGS(name);
  return PersonalResult::Nothing;
}

// The action of an item whose screen sits above the accounts: the placeholder until the
// wiring has set its hook.
PersonalAction wired(bool present, PersonalAction action) {
  return present ? action : ui::not_built<PersonalAction>;
}

}  // namespace

// \x9C is the pound sign in code page 437. A negative balance is negated before printing, so the
// word "debt" carries the sign.
std::string status_text(Money balance) {
  if (balance > Money()) return "( \x9C" + balance.str() + " credit )";
  if (balance < Money()) return "( \x9C" + (-balance).str() + " debt )";
  return "( zero balance )";
}

std::vector<PersonalRow> PERS_ITEMS(Money balance) {
  // The hooks are tested on each call, so one that is set later replaces the placeholder the next
  // time the menu is drawn.
  const PersonalHooks& h = personal_hooks();
  const bool debt = balance < Money();
  const bool zero = balance == Money();
  const bool in_credit = !debt && !zero;
  const PersonalRow blank{" "};
  // From "Enter Receipt for Banking" on, every item changes the account: each asks the
  // browse-mode guard, blank or not.
  const PersonalRow guarded_blank{" ", nullptr, true};
  // Positions matter: MENU_BOX's answer is used as a 1-based row number, and the Item values name
  // rows by number. An item that does not apply must therefore become a blank row, not disappear.
  // At a balance of -3.00, row 5 is the debt report, row 11 the transfer, row 12 blank and row 13
  // the write-off.
  return {
      {"STATEMENTS"},
      {"Latest statement", show_statement},
      {"Browse archives", browse_archives},
      blank,
      debt ? PersonalRow{"DEBT Analysis report", wired(bool(h.DEBT_ANAL), debt_analysis)} : blank,
      blank,
      {"ADJUST ACCOUNT"},
      {"Enter Receipt for Banking", wired(bool(h.BANK_PAYS), banking), true},
      {"Credit", credit, true},
      {"Debit", debit, true},
      zero ? guarded_blank
           : PersonalRow{"Transfer balance " + status_text(balance) + " to someone else", transfer,
                         true},
      in_credit ? PersonalRow{"Move an amount to someone else", move_some, true} : guarded_blank,
      debt        ? PersonalRow{"Write off the debt (close account)", close_account, true}
      : in_credit ? PersonalRow{"Give a refundable debit (close account)", close_account, true}
                  : guarded_blank,
      guarded_blank,
      {"SUNDRY SALE", wired(bool(h.SALES), sundry_sale), true},
      guarded_blank,
      {"FLYING LOG", wired(bool(h.FLY_LOGS), flying_log), true},
  };
}

bool PERS_01(std::string_view name_in, int start) {
  const std::string name(name_in);
  const auto& s = ui::settings();
  bool changed = false;
  // Rows 1 and 7 are headings without an action, so the menu opens on the row below each.
  int item = start == 1 ? kStatement : start == kAdjust ? kBanking : start;
  for (;;) {
    const Money balance = GET_BAL(name);
    const std::vector<PersonalRow> rows = PERS_ITEMS(balance);
    const std::string title = class_in_name_list(name) + " member " + ui::CASED(ui::TWIST(name)) +
                              "'s ACCOUNT " + status_text(balance);
    const int choice =
        ui::MENU_BOX(20 - 17, 5, 69, 17, s.MENU_COL, ui::menu_texts(rows), title, true, item);
    if (choice == 0) return changed;
    // Kept so that the next drawing opens on the row just used.
    item = choice;
    const PersonalRow& row = rows[static_cast<std::size_t>(choice) - 1];
    // The guard comes first in the test, so a guarded row asks ui::OK() even when it has no
    // action. A refusal, a heading or a blank row just draws the menu again.
    if ((row.guarded && !ui::OK()) || !row.action) continue;
    switch (row.action(name, balance)) {
      case PersonalResult::Nothing:
        break;
      case PersonalResult::Changed:
        changed = true;
        break;
      case PersonalResult::Closed:
        return true;
    }
  }
}

bool PERSONAL() {
  PersonalHooks& h = personal_hooks();
  bool any = false;
  std::optional<std::string> last;
  for (;;) {
    // `last` is empty on the first round, which opens the list at its first name; later rounds
    // open on the person just handled.
    const std::string name = ALL_LIB("Select  or ESC", last);
    if (term::lastkey() == term::key::Esc) return any;
    if (db::TRIM(name).empty()) continue;  // an empty list: nobody to open
    last = name;
    // A true from the memo check counts in the result but does not rebuild ALLNAME, which holds
    // names, classes and balances and no memos.
    if (h.MEMO_CHECK && h.MEMO_CHECK(name)) any = true;
    if (PERS_01(name, kStatement)) {
      SET_ALLNAM();
      any = true;
    }
  }
}

// Gathers candidate names in two passes and then drops those whose balance is zero. The first pass
// takes member records marked NON_MEMB but not ZERO_ACC, in name order; the second takes ledger
// names that are marked NON_MEMB or missing from PILOTS. A member marked ZERO_ACC who has ledger
// entries is thus still found by the second pass. The result keeps the order of collection.
ExpiredAccounts expired_accounts() {
  db::Table& p = pilots();
  const db::Index& pix = name_index(p, kPilotsOrder);
  const int p_name = p.field_index("NAME");
  const int p_non = p.field_index("NON_MEMB");
  const int p_zero = p.field_index("ZERO_ACC");
  const std::vector<NameBalance> ledger = balances_by_name();
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(pix.size() + ledger.size()));

  std::vector<std::string> collected;
  std::unordered_set<std::string> taken;
  // Expired as the member list says: the first record of each name decides, as an exact
  // look-up would find it.
  std::unordered_map<std::string, bool> expired;
  for (std::size_t i = 0, n = pix.size(); i < n; ++i) {
    const std::uint32_t r = pix.recno_at(i);
    if (!p.visible(r)) continue;
    const db::Rec rec = p.rec_at(r);
    const std::string name = name15(rec.raw(p_name));
    const bool non = rec.get_bool(p_non);
    expired.emplace(name, non);
    // The insert stands last so that a name is marked as taken only when it is collected. Were it
    // first, a ZERO_ACC record would keep the ledger pass from adding its name.
    if (non && !rec.get_bool(p_zero) && taken.insert(name).second) collected.push_back(name);
  }
  std::unordered_map<std::string, Money> balance;
  for (std::size_t i = 0; i < ledger.size(); ++i) {
    const std::string name = name15(ledger[i].name);
    balance.emplace(name, ledger[i].balance);
    auto it = expired.find(name);
    const bool non_member = it == expired.end() || it->second;
    if (non_member && taken.insert(name).second) collected.push_back(name);
  }
  ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(pix.size() + ledger.size()));

  ExpiredAccounts out;
  for (const std::string& name : collected) {
    auto it = balance.find(name);
    const Money b = it == balance.end() ? Money() : it->second;
    if (b == Money()) continue;
    // Both vectors grow together, because NONMEMB_WA uses the position chosen among the lines to
    // index the names. A balance of -3.00 ends its line with "    3.00 debt".
    out.names.push_back(name);
    out.lines.push_back(name + "   " + db::STR(b < Money() ? -b : b, 8, 2) +
                        (b < Money() ? " debt" : " credit"));
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  return out;
}

bool NONMEMB_WA(bool interactive) {
  PersonalHooks& h = personal_hooks();
  const auto& s = ui::settings();
  bool managed = false;
  // Filled on the first pass that has something to show and kept for the later ones, so row 1 is
  // saved once, before the heading is written over it, and put back on return.
  std::optional<term::ScreenGuard> heading;
  for (;;) {
    const ExpiredAccounts list = expired_accounts();
    // When the last one has been closed there is nothing left to list; what was managed
    // still counts.
    if (list.lines.empty()) return managed;
    if (!interactive) return true;
    if (!heading) heading.emplace(1, 1, 1, 78);
    term::say(1, 1,
              db::PADC(fmt::format(" {} Expired Members with Accounts which need closing ",
                                   list.lines.size()),
                       78));
    const int choice = ui::MENU_BOX(2, 10, 60, 20, s.MENU_COL, list.lines,
                                    " Select & Enter to Manage account   (or ESC) ", true, 1);
    if (choice == 0) return managed;
    const std::string& name = list.names[static_cast<std::size_t>(choice - 1)];
    if (h.MEMO_CHECK) h.MEMO_CHECK(name);
    // Row 13 is the write-off or the refundable debit, as the balance requires. PERS_01 reports
    // other changes too, so `managed` can be true while the account still holds money; it is then
    // listed again.
    if (PERS_01(name, kClose)) managed = true;
  }
}

}  // namespace tbk::accounts
