/*
 * Keeps the DEBTS records in step with the ledger's balances and works out the interest waiting on
 * them. UPDATE_DEB takes the balances once, appends missing debtors, then walks the register in
 * name order, marking settled members for removal and analysing changed debts. INT_TOCHAR runs
 * that refresh before it asks due_on about interest, so the interest rests on current debts.
 * Writes go to the table's current record, so the record pointer must stand on the right debtor
 * before a put.
 */
#include "debts/debt_register.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

#include "accounts/ledger.h"
#include "debts/interest.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/os/error_handler.h"
#include "ui/busy.h"
#include "ui/settings.h"

namespace tbk::debts {

namespace {

// Indexed by Part in store_analysis, so the order must stay that of the enum.
constexpr const char* kPartFields[kParts] = {"FNV", "FV", "SNV", "SV", "MNV", "MV"};

// The balance of a name in a list sorted by name; 0 when it is not there.
Money balance_of(const std::vector<accounts::NameBalance>& balances, std::string_view name) {
  const auto it = std::lower_bound(
      balances.begin(), balances.end(), name,
      [](const accounts::NameBalance& b, std::string_view n) { return b.name < n; });
  // A name missing from the list counts as balance 0, so UPDATE_DEB removes its record like a
  // settled one.
  return it != balances.end() && it->name == name ? it->balance : Money();
}

// Every member in debt who has no record gets one, holding the name only.
void add_new_debtors(db::Table& t, const std::vector<accounts::NameBalance>& balances) {
  const int name = t.field_index("NAME");
  std::unordered_set<std::string> held;
  for (std::uint32_t n = 1; n <= t.reccount(); ++n) held.emplace(t.rec_at(n).raw(name));
  db::Table::Batch batch(t);
  for (const accounts::NameBalance& b : balances) {
    if (b.balance >= Money() || held.count(b.name)) continue;
    // DEBT starts blank and UPTO empty, so the walk in UPDATE_DEB sees a changed, never charged
    // debt and analyses it in the same refresh.
    t.append_blank();
    t.put_str(name, b.name);
  }
}

bool any_marked(const db::Table& t) {
  for (std::uint32_t n = 1; n <= t.reccount(); ++n)
    if (t.rec_at(n).deleted()) return true;
  return false;
}

}  // namespace

db::Table& debts() { return db::areas().require("DEBTS"); }

void UPDATE_DEB() {
  os::ErrorScope scope("refreshing the debt register");
  db::Table& t = debts();
  const Date int_from = interest_rules().from;
  const std::vector<accounts::NameBalance> balances = accounts::balances_by_name();
  add_new_debtors(t, balances);
  // Built once; the engine keeps it up to date through every change, append and pack.
  if (!t.set_order(kDebtOrder)) t.index_on(kDebtOrder, db::field_key(t, "NAME"));

  std::optional<LedgerHistory> history;  // listed when the first analysis needs it
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(t.reccount()));
  int done = 0;
  for (t.go_top(); !t.eof(); t.skip()) {
    ui::BUSY_BAR(ui::BUSY_SHOW, ++done);
    const std::string name = t.get_str("NAME");
    const Money balance = balance_of(balances, name);
    if (balance >= Money()) {
      t.delete_rec();
      continue;
    }
    // DEBT is the balance with its sign turned: a balance of -25.00 is held as 25.00. An unchanged
    // debt keeps its SINCE and parts without a new analysis.
    if (t.get_money("DEBT") == -balance) continue;
    t.put_money("DEBT", -balance);
    // Once interest has been charged, only DEBT follows the ledger; SINCE and the parts stay as
    // they were.
    if (!t.get_date("UPTO").empty()) continue;
    // One history serves the whole walk, so each archive is checked against its file once, not
    // once per debtor.
    if (!history) history = LedgerHistory::now();
    const DebtAnalysis a = DEBT_ANAL(name, false, *history);
    if (a.found) store_analysis(t, a, int_from);
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  t.commit();
  // Packing waits until the walk is over, because it renumbers the records.
  if (any_marked(t)) t.pack();
  t.go_top();
}

void ZERO_CHARG() {
  db::Table& t = debts();
  const int interest = t.field_index("INTEREST");
  db::Table::Batch batch(t);
  for (std::uint32_t n = 1; n <= t.reccount(); ++n) {
    t.go_to(n);
    t.put_money(interest, Money());
  }
  t.go_top();
}

bool INT_TOCHAR() {
  const InterestRules rules = interest_rules();
  const Date today = ui::today();
  if (!rules.on || !rules.started(today)) {
    ZERO_CHARG();
    return false;
  }
  UPDATE_DEB();
  db::Table& t = debts();
  bool due = false;
  {
    db::Table::Batch batch(t);
    for (t.go_top(); !t.eof(); t.skip()) {
      // Cleared before the tests below, so an excluded debtor or one without a debt date ends with
      // 0, not an old amount.
      t.put_money("INTEREST", Money());
      const Date since = t.get_date("SINCE");
      if (t.get_str("EXCLUDE") == "Y" || since.empty()) continue;
      // A charge up to or before the debt date does not belong to this debt; with UPTO empty,
      // due_on treats the debt as never charged.
      if (t.get_date("UPTO") <= since) t.put_date("UPTO", Date());
      const Due d = due_on(rules, t.get_money("DEBT"), since, t.get_date("UPTO"), today);
      t.put_money("INTEREST", d.interest);
      if (d.interest > Money()) due = true;
    }
  }
  t.go_top();
  return due;
}

void store_analysis(db::Table& t, const DebtAnalysis& a, Date int_from) {
  // With int_from 1 April, a debt found since 3 March is stored as 1 April, and one since 9 May
  // stays 9 May.
  const Date since = std::max(a.since, int_from);
  t.put_date("SINCE", since);
  for (int p = 0; p < kParts; ++p) t.put_money(kPartFields[p], a.parts[p]);
  if (t.get_date("UPTO") <= since) t.put_date("UPTO", Date());
}

}  // namespace tbk::debts
