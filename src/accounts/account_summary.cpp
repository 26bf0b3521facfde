/*
 * Turns the ledger into account summaries in two stages: one pass over ACC adds up credits, debits
 * and the latest date by name, then the report keeps the accounts of the chosen type, works out
 * the weeks inactive, sorts, and writes ACCOUNT.TXT. Two nested menus drive it, report type
 * outside and sort order inside, and both remember their last choice in the shared
 * accounts_state(). Each sort choice reads the ledger afresh. The report's lines point into the
 * totals, so the totals must outlive them.
 */
#include "accounts/account_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "accounts/accounts_state.h"
#include "accounts/last_active.h"
#include "accounts/ledger.h"
#include "accounts/members.h"
#include "accounts/tables.h"
#include "platform/os/error_handler.h"
#include "tariff/class_queries.h"
#include "ui/busy.h"
#include "ui/menu_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"

namespace tbk::accounts {

namespace {

using db::Money;
using ui::report_line;

constexpr std::array<std::string_view, 5> kTypeItems = {
    "Everyone on account", "Everone on account except those with zero balances",
    "Those with zero balance only", "Those in debt only", "Those in credit only"};
// Kept in step with kTypeItems, since both follow the report type: type 4 is the fourth menu item
// and kTypeTexts[3], "accounts in debt".
constexpr std::array<std::string_view, 5> kTypeTexts = {
    "all accounts", "all accounts except zero balances", "zero balance accounts",
    "accounts in debt", "accounts in credit"};
constexpr std::array<std::string_view, 3> kSortItems = {"Weeks Inactive", "Balance", "Name"};

constexpr std::uint32_t kProgressStep = 4096;

void check_type(int type) {
  if (type < 1 || type > 5)
    throw os::InternalError(fmt::format("no account summary type {}", type));
}

// A balance is credits less debits, so a debt is below zero. Type 1 takes the default branch and
// keeps every account.
bool of_type(int type, Money balance) {
  switch (type) {
    case 2:
      return balance != Money();
    case 3:
      return balance == Money();
    case 4:
      return balance < Money();
    case 5:
      return balance > Money();
    default:
      return true;
  }
}

struct SummaryLine {
  // Points into LedgerTotals::accounts, which must not be resized or sorted while lines exist.
  const AccountTotals* account;
  std::int64_t weeks;  // -1: never active
};

// Whole weeks since the date, rounded; "****" for a person never active (or too long ago to
// fit), as a number that does not fit 4 characters shows.
std::string weeks_text(std::int64_t weeks) {
  return weeks < 0 ? std::string("****") : db::STR(static_cast<double>(weeks), 4);
}

std::string account_line(const SummaryLine& l) {
  const AccountTotals& a = *l.account;
  const Money b = a.balance();
  std::string line =
      "      " + db::PADR(a.name, kNameWidth) + "   (" + tariff::MEMBER_TYP(a.name, false) + ")";
  // Brackets stand in for the minus sign. Both forms put five characters before the figure and one
  // after it, so the weeks column lines up for debts and credits alike.
  line += b < Money() ? "    (" + (-b).str(8) + ")" : "     " + b.str(8) + " ";
  line += "     " + weeks_text(l.weeks);
  if (b != Money() && IS_NON_MEM(a.name)) line += " NON MEMB, CLOSE ACC?";
  return line;
}

// For type 4 every kept balance is below zero, so the total is negated for printing: credits of
// 10.00 and debits of 25.00 show 15.00 in brackets. Type 3 has no total, and the report leaves the
// line out.
std::string totals_line(int type, Money credits, Money debits) {
  const Money total = credits - debits;
  switch (type) {
    case 1:
    case 2:
      return total < Money() ? std::string(22, ' ') + "Account Balance  (" + (-total).str(8) + ")"
                             : std::string(22, ' ') + "Account Balance   " + total.str(8);
    case 4:
      return std::string(27, ' ') + "Total debts (" + (-total).str(8) + ")";
    case 5:
      return std::string(25, ' ') + "Total credits  " + total.str(8);
    default:
      return {};
  }
}

std::string day_and_date(db::Date d) { return db::CDOW(d) + " " + db::DTOC(d); }

}  // namespace

LedgerTotals ledger_totals() {
  db::Table& t = acc();
  const AccFields f(t);
  LedgerTotals out;
  // Maps a name, exactly as stored, to its position in out.accounts. A position stays right when
  // push_back moves the vector's storage, where a pointer would not.
  std::unordered_map<std::string, std::size_t> at;
  const std::uint32_t last = t.reccount();
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(last));
  for (std::uint32_t n = 1; n <= last; ++n) {
    if (n % kProgressStep == 0) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(n));
    const db::Rec r = t.rec_at(n);
    if (!entry_counts(r, f)) continue;
    // The size before the push is the position a new account will get; for a name already met,
    // try_emplace changes nothing and returns the earlier position.
    auto [it, added] = at.try_emplace(std::string(r.raw(f.NAME)), out.accounts.size());
    if (added) out.accounts.push_back({it->first, Money(), Money(), db::Date()});
    AccountTotals& a = out.accounts[it->second];
    a.credits += money_of(r, f.CREDIT);
    a.debits += money_of(r, f.DEBIT);
    const db::Date d = r.get_date(f.DATE);
    if (a.latest < d) a.latest = d;
    if (out.latest < d) out.latest = d;
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  // Sorting has to wait until the pass is over, because it makes the positions held in the map
  // wrong.
  std::sort(out.accounts.begin(), out.accounts.end(),
            [](const AccountTotals& a, const AccountTotals& b) { return a.name < b.name; });
  return out;
}

void ACC_STATMT() {
  const std::vector<std::string> items(kTypeItems.begin(), kTypeItems.end());
  // A reference into the shared state, so the choice is still highlighted the next time the menu
  // opens.
  int& last = accounts_state().summary_type;
  for (;;) {
    const int choice =
        ui::MENU_BOX(10, 10, 60, 6, ui::settings().MENU_COL, items,
                     "Account Summary / Select report type    (ESC exits)", true, last);
    if (choice == 0) return;
    last = choice;
    // Returns when Esc leaves the sort menu, and the type menu then comes up again.
    ACC_SUM(choice);
  }
}

void ACC_SUM(int type) {
  check_type(type);
  const std::vector<std::string> items(kSortItems.begin(), kSortItems.end());
  int& last = accounts_state().summary_sort;
  for (;;) {
    const int choice = ui::MENU_BOX(10, 12, 56, 4, ui::settings().MENU_COL, items,
                                    "Account Summary/Select sort order    (ESC exits)", true, last);
    if (choice == 0) return;
    last = choice;
    account_summary_report(type, choice);
    ui::DISPLAY_IT("ACCOUNT.TXT");
  }
}

// Can be called without the menus, so the type is checked here as well. The sort must be 1 to 3,
// as sort - 1 indexes kSortItems.
void account_summary_report(int type, int sort) {
  check_type(type);
  const os::ErrorScope scope("the account summary");
  const LedgerTotals totals = ledger_totals();
  std::vector<const AccountTotals*> kept;
  for (const AccountTotals& a : totals.accounts)
    if (of_type(type, a.balance())) kept.push_back(&a);

  std::vector<std::string> names;
  names.reserve(kept.size());
  for (const AccountTotals* a : kept) names.push_back(a->name);
  // Takes the names in the order of kept, so active[i] belongs to kept[i].
  const std::vector<db::Date> active = LASTACTIVE(names);

  const db::Date today = ui::today();
  std::vector<SummaryLine> lines;
  Money credits, debits;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    credits += kept[i]->credits;
    debits += kept[i]->debits;
    // Rounds to the nearest week: 10 days give 1 (1.43) and 11 days give 2 (1.57).
    const std::int64_t weeks =
        active[i].empty() ? -1 : static_cast<std::int64_t>(std::llround((today - active[i]) / 7.0));
    // Over 9999 weeks would not fit the four-character column, so it is treated as never active,
    // in the sort as well as in print.
    lines.push_back({kept[i], weeks > 9999 ? -1 : weeks});
  }
  // The accounts arrive in name order and the sorts are stable, so ties stay in name order and
  // sort 3 needs no step of its own.
  if (sort == 1) {  // the never active lead, then most weeks first
    std::stable_sort(lines.begin(), lines.end(), [](const SummaryLine& a, const SummaryLine& b) {
      const bool na = a.weeks < 0, nb = b.weeks < 0;
      if (na != nb) return na;
      return a.weeks > b.weeks;
    });
  } else if (sort == 2) {
    // Lowest balance first, so the largest debts lead.
    std::stable_sort(lines.begin(), lines.end(), [](const SummaryLine& a, const SummaryLine& b) {
      return a.account->balance() < b.account->balance();
    });
  }

  const std::size_t t = static_cast<std::size_t>(type - 1);
  ui::SET_PRNT("ACCOUNT.TXT");
  report_line("");
  // The latest date of the whole visible ledger, even when the accounts of this type have only
  // older entries.
  report_line("      Account Summary upto " + day_and_date(totals.latest));
  report_line("");
  report_line("     " + db::STR(static_cast<double>(lines.size()), 4) + " " +
              std::string(kTypeTexts[t]) + "      Sorted on " +
              std::string(kSortItems[static_cast<std::size_t>(sort - 1)]));
  report_line(std::string(40, ' ') + "Balance   Weeks Inactive");
  for (const SummaryLine& l : lines) report_line(account_line(l));
  report_line("      " + std::string(69, '-'));
  if (type != 3) report_line(totals_line(type, credits, debits));
  report_line("      Report produced on " + day_and_date(ui::settings().SYS_DATE));
  ui::FOOTER();
  ui::close_report();
}

}  // namespace tbk::accounts
