// The entry lines of a statement, the same for the current ledger and an archive period, and
// the closing balance box.
//
// Columns of an entry line (counted from 0): the date at 8-15 (first entry of a day only),
// DETAILS at 17-36, the debit at 47-54 and the credit at 56-63 (8 wide, 2 decimals, blank when
// 0), and, when the entry's amount is not 0, the running balance text at 65-74 (balance_text).
//
// An entry is listed on a line of its own when it is a charge (HOW_PAID blank) or coded "s"
// (a launch-point sundry sale) or "x" (the treasurer's credits, transfers, write-offs, new
// accounts, brought-forward balances). Every other entry is a payment: the payments of a day
// are summed and shown once, on a "Payment" line, when the next day begins.
//
// The opening entry is the person's last "Balance B/fwd" entry in table order; it opens the
// statement and the running balance. The others are sorted by date and, within a date, by CODE
// (a day's charges, upper case, before its payments; table order among equals). Under each
// flying charge ("F" or "T") the day's flights charged to the person are listed, once a day.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "accounts/day_flights.h"
#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::accounts {

// One ledger entry as a statement uses it.
struct StatementEntry {
  db::Date date;
  std::string details;  // as stored, 20 wide
  db::Money debit, credit;
  char how_paid = ' ';
  char code = ' ';

  db::Money amount() const { return credit - debit; }
  bool listed() const { return how_paid == ' ' || code == 's' || code == 'x'; }
  bool brought_forward() const;
};

// The entries of `name` in a ledger-shaped table from its current record on, while NAME is
// that name, in the table's order (its filter and controlling order apply). The record pointer
// is put back.
std::vector<StatementEntry> entries_from_here(db::Table& t, std::string_view name);

// An entry's line, with its date or 8 blanks in its place; the balance text only when given.
std::string entry_line(const StatementEntry& e, bool with_date, const db::Money* balance = nullptr);

// Writes the opening line and the entry lines of these entries into the open report, with the
// flights of each flying day from `flights`. Returns the running balance after the last entry.
db::Money write_entry_lines(std::string_view name, std::vector<StatementEntry> entries,
                            FlightLog& flights);

// The closing balance box, every line after `indent` blanks: 23 "-"; "  Amount due " + the
// absolute balance (in debt), "In credit by " + the balance, or "Zero balance."; 23 "-"; then an
// empty line. The balance is taken to the penny.
void PRN_BAL(db::Money balance, int indent);

}  // namespace tbk::accounts
