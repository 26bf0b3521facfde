/*
 * Finds since when a member has been in debt and divides the debt into parts. A walk back through
 * the entries fills one set of figures, and the split then works from those figures alone. The
 * running balance is carried from the live ledger into each archive in turn, so the files have to
 * come newest first.
 */
#include "debts/debt_anal.h"

#include "accounts/ledger.h"
#include "debts/debt_report.h"
#include "platform/db/xbase.h"
#include "platform/os/error_handler.h"
#include "platform/term/console.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::debts {

namespace {

// Set-off order of the split: membership with VAT back to flying without VAT.
constexpr Part kSetOffOrder[] = {kMemberVat,  kMemberNoVat, kSalesVat,
                                 kSalesNoVat, kFlyingVat,   kFlyingNoVat};

// An entry's pence are credit minus debit, so a charge arrives negative and is subtracted to be
// stored as a positive amount: a debit of 25.00 comes as -2500 and raises the charges by 25.00.
void add_entry(DebtFigures& fig, const HistoryEntry& e) {
  const Money amount = Money::from_pence(e.pence);
  switch (e.kind) {
    case Kind::Charge:
      fig.charges[e.part] -= amount;
      break;
    case Kind::Payment:
      fig.payments[e.part] += amount;
      break;
    case Kind::Unallocated:
      fig.unallocated += amount;
      break;
    case Kind::Unaccounted:
      fig.unaccounted += amount;
      break;
    case Kind::BroughtForward:
      break;
  }
}

// One file of the walk, newest day first. True when the debt date was found in it.
bool walk_file(std::span<const HistoryEntry> entries, Money& running, DebtFigures& fig) {
  // The outer loop has no step of its own: the inner one moves past all entries of the day, and
  // takes at least the one that gave the date.
  for (std::size_t i = 0; i < entries.size();) {
    const std::int32_t day = entries[i].day;
    Money movement;
    for (; i < entries.size() && entries[i].day == day; ++i) {
      if (entries[i].kind != Kind::BroughtForward) movement += Money::from_pence(entries[i].pence);
      add_entry(fig, entries[i]);
    }
    // With a balance of -30.00 and a charge of 50.00 on the latest day, the movement is -50.00 and
    // the running balance becomes 20.00: that day is the debt date and 20.00 the credit before it.
    // A charge of 10.00 would give -20.00, and the walk would go on to the day before.
    running -= movement;
    if (running >= Money()) {
      fig.found = true;
      fig.since = Date::from_julian(day);
      fig.credit_before = running;
      return true;
    }
  }
  return false;
}

}  // namespace

// Unaccounted items are left out on purpose: when the debt date was found, the difference from the
// balance is exactly their sum.
Money DebtFigures::accounted() const {
  Money sum = unallocated + credit_before;
  for (int p = 0; p < kParts; ++p) sum += payments[p] - charges[p];
  return sum;
}

DebtFigures trace_debt(std::string_view name, Money balance, LedgerHistory& history) {
  DebtFigures fig;
  fig.balance = balance;
  Money running = balance;
  const std::vector<HistoryEntry> live = history.live_entries(name);
  // A member without live entries gets no debt date, and the archives are not tried.
  if (live.empty() || walk_file(live, running, fig)) return fig;
  for (std::size_t i = 0; i < history.archive_count(); ++i) {
    const FileHistory& file = history.archive(i);
    const std::span<const HistoryEntry> entries = file.entries_of(name);
    if (entries.empty()) break;  // damaged, or nothing of the member: no further back
    // The entries already carry the recoded kinds, so the figures do not depend on whether this
    // write succeeds.
    history.fix_refunds(i, name);
    if (walk_file(entries, running, fig)) break;
  }
  return fig;
}

std::array<Money, kParts> split_debt(const DebtFigures& fig) {
  const Money debt = -fig.balance;
  std::array<Money, kParts> owed{};
  Money available = fig.unallocated + fig.credit_before;
  for (int p = 0; p < kParts; ++p) {
    owed[p] = fig.charges[p] - fig.payments[p];
    if (owed[p] < Money()) {  // over-paid: the surplus is money to set against the rest
      available -= owed[p];
      owed[p] = Money();
    }
  }
  // The first pass clears the parts the money covers in full and skips larger ones; the second
  // takes the remainder from the first part that can bear it. With 20.00 available, 30.00 owed on
  // membership and 10.00 on sales, sales is cleared first and membership then falls to 20.00.
  for (Part p : kSetOffOrder) {
    if (available >= owed[p]) {
      available -= owed[p];
      owed[p] = Money();
    }
  }
  for (Part p : kSetOffOrder) {
    if (owed[p] >= available) {
      owed[p] -= available;
      available = Money();
      break;
    }
  }
  Money sum;
  for (Money m : owed) sum += m;
  // Happens, for instance, when the walk ended early: with a debt of 30.00 but only a sales charge
  // of 10.00 found, the whole 30.00 goes to flying without VAT.
  if (sum != debt) {
    owed = {};
    owed[kFlyingNoVat] = debt;
  }
  return owed;
}

DebtAnalysis DEBT_ANAL(std::string_view name, bool report) {
  LedgerHistory history = LedgerHistory::now();
  return DEBT_ANAL(name, report, history);
}

DebtAnalysis DEBT_ANAL(std::string_view name, bool report, LedgerHistory& history) {
  const Money balance = accounts::GET_BAL(name);
  if (balance >= Money()) return {};
  os::ErrorScope scope("debt analysis of " + db::TRIM(name));
  DebtFigures fig;
  {
    // The block ends the guard before the report, so the message is off the screen by then.
    term::ScreenGuard rows(10, 0, 12, term::kCols - 1);
    ui::MSG_BOX(10, 0, ui::settings().MESS_COL,
                db::PADC("Preparing Debt Analysis for " + db::TRIM(name), 73), ui::kStay);
    fig = trace_debt(name, balance, history);
  }
  DebtAnalysis a;
  a.found = fig.found;
  a.since = fig.since;
  a.credit_before = fig.credit_before;
  a.parts = split_debt(fig);
  if (report) debt_report(name, fig, a.parts);
  return a;
}

}  // namespace tbk::debts
