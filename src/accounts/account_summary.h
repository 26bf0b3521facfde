// Account summaries: every account's balance and how long it has been inactive, for all
// accounts or a kind of them, in a chosen order (ACCOUNT.TXT); and the one pass over the
// visible ledger that the summaries and the mail-merge export read their accounts from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/xbase.h"

namespace tbk::accounts {

// One account of the visible ledger: its credits and debits, and the date of its latest entry.
struct AccountTotals {
  std::string name;  // 15 characters
  db::Money credits, debits;
  db::Date latest;
  db::Money balance() const { return credits - debits; }
};
struct LedgerTotals {
  db::Date latest;                      // the latest DATE of the visible ledger
  std::vector<AccountTotals> accounts;  // in name order
};
// One pass over the visible ledger, with a progress bar.
LedgerTotals ledger_totals();

// The account summary menu: report types 1-5, each running ACC_SUM, until Esc.
void ACC_STATMT();

// The summary of report type 1 (everyone), 2 (not zero), 3 (zero), 4 (in debt) or 5 (in
// credit): asks the sort order and writes and shows ACCOUNT.TXT for each choice, until Esc.
void ACC_SUM(int type);

// ACCOUNT.TXT for a type and a sort order (1 weeks inactive, 2 balance, 3 name), written, not
// shown.
void account_summary_report(int type, int sort);

}  // namespace tbk::accounts
