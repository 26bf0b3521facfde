/*
 * Turns one person's ledger entries into the printed lines of a statement. entries_from_here
 * copies the entries out of the table; write_entry_lines takes that copy, prints the opening
 * balance, sorts the rest and walks them once with a running balance. Sorting and dropping the
 * opening entry therefore leave the table alone. PRN_BAL prints the balance it is handed and works
 * nothing out itself.
 */
#include "accounts/statement_lines.h"

#include <algorithm>
#include <optional>
#include <set>

#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "ui/report_file.h"
#include "ui/text_helpers.h"

namespace tbk::accounts {

namespace {

using db::Money;

std::string amount_column(Money m) { return m == Money() ? std::string(8, ' ') : m.str(8); }

// 17 blanks, the 7 letters and 32 blanks put the total at column 56, under the credits; the
// balance text follows at 65 as on an entry line.
void payment_line(Money total, Money balance) {
  ui::report_line(std::string(17, ' ') + "Payment" + std::string(32, ' ') + total.str(8) + " " +
                  balance_text(balance));
}

// The last brought-forward entry in table order; entries.end() when there is none.
std::vector<StatementEntry>::iterator opening_entry(std::vector<StatementEntry>& entries) {
  auto it = std::find_if(entries.rbegin(), entries.rend(),
                         [](const StatementEntry& e) { return e.brought_forward(); });
  // base() of a reverse iterator is one past the entry it stands for: a match at position 2 gives
  // base() 3, and prev goes back to 2.
  return it == entries.rend() ? entries.end() : std::prev(it.base());
}

}  // namespace

bool StatementEntry::brought_forward() const {
  return details.substr(0, kBroughtForward.size()) == kBroughtForward;
}

std::vector<StatementEntry> entries_from_here(db::Table& t, std::string_view name) {
  const db::PosGuard keep(t);
  const AccFields f(t);
  const std::string key = name15(name);
  std::vector<StatementEntry> out;
  for (; !t.eof(); t.skip()) {
    const db::Rec r = t.rec();
    // Stops at the first other name, so the table must be in name order and stand on the person's
    // first entry.
    if (name15(r.raw(f.NAME)) != key) break;
    out.push_back({r.get_date(f.DATE), std::string(r.raw(f.DETAILS)), money_of(r, f.DEBIT),
                   money_of(r, f.CREDIT), byte_of(r, f.HOW_PAID), byte_of(r, f.CODE)});
  }
  return out;
}

std::string entry_line(const StatementEntry& e, bool with_date, const Money* balance) {
  std::string line = std::string(8, ' ') +
                     (with_date ? ui::short_date(e.date) : std::string(8, ' ')) + " " +
                     db::PADR(e.details, 20) + std::string(10, ' ') + amount_column(e.debit) + " " +
                     amount_column(e.credit) + " ";
  if (balance) line += balance_text(*balance);
  return line;
}

Money write_entry_lines(std::string_view name, std::vector<StatementEntry> entries,
                        FlightLog& flights) {
  Money balance;
  const auto opening = opening_entry(entries);
  if (opening == entries.end()) {
    ui::report_line(std::string(17, ' ') + "Balance B/fwd" + std::string(40, ' ') + "0.00");
  } else {
    balance = opening->amount();
    ui::report_line(entry_line(*opening, true, &balance));
    // Its amount is already in the balance; left in, the loop would count it twice.
    entries.erase(opening);
  }
  ui::report_line("");

  std::stable_sort(entries.begin(), entries.end(),
                   [](const StatementEntry& a, const StatementEntry& b) {
                     return a.date != b.date ? a.date < b.date : a.code < b.code;
                   });
  Money payments;
  std::optional<db::Date> day;
  bool day_shown = false;    // a line of this day carries its date
  std::set<db::Date> flown;  // days whose flights are listed
  for (const StatementEntry& e : entries) {
    const Money amount = e.amount();
    balance += amount;
    const bool new_day = !day || e.date != *day;
    if (new_day) {
      if (payments != Money()) {
        // The balance already holds the new day's first entry, so that is taken off again. Opening
        // 10.00, a payment of 20.00, then a charge of 5.00 next day: the balance is 25.00 here,
        // and 25.00 - (-5.00) prints 30.00.
        payment_line(payments, balance - amount);
        ui::report_line("");
        payments = Money();
      }
      day = e.date;
      day_shown = false;
    }
    // A listed entry of amount 0 gets a line only as the first entry of its day, and then without
    // balance text.
    if (!e.listed()) {
      payments += amount;
    } else if (new_day || amount != Money()) {
      // A day's payments sort before its credits coded "s" and "x": the first line of the day
      // carries the date even when it is not the day's first entry.
      ui::report_line(entry_line(e, !day_shown, amount != Money() ? &balance : nullptr));
      day_shown = true;
    }
    if ((e.code == 'F' || e.code == 'T') && flown.insert(e.date).second)
      XFLIGHTS(flights, name, e.date);
  }
  // No later day follows to bring out the last day's payments, so they are written here, under a
  // line with their date.
  if (payments != Money()) {
    ui::report_line(std::string(8, ' ') + ui::short_date(*day));
    payment_line(payments, balance);
  }
  return balance;
}

void PRN_BAL(Money balance, int indent) {
  const std::string in(static_cast<std::size_t>(indent), ' ');
  ui::report_line(in + std::string(23, '-'));
  if (balance < Money())
    ui::report_line(in + "  Amount due " + (-balance).str(8));
  else if (balance > Money())
    ui::report_line(in + "In credit by " + balance.str(8));
  else
    ui::report_line(in + "Zero balance.");
  ui::report_line(in + std::string(23, '-'));
  ui::report_line("");
}

}  // namespace tbk::accounts
