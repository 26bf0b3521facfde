// The debt analysis: since when a member has been in debt, and what the debt is made of.
//
// Walking back from the balance through the live ledger and then the visible archives, newest
// first, day by day: each day's movement (credits minus debits, brought-forward entries left
// out) is taken off the running balance, and the first day after which it is 0 or more is the
// debt date; the running balance then is the credit the member had just before. Every entry
// from the debt date on is added to its group (flying, sales, membership charges and
// payments, each with and without VAT; unallocated credits; unaccounted items). The walk stops
// without a debt date at a file that cannot be read or holds nothing of the member. The debt
// is then split into six parts (DebtAnalysis::parts) that add up to it.
//
// Reading applies the refundable-debit rule (accounts::FIX_RF) to the member's entries in the
// archives it reaches, as every reader of the archives does; the live ledger is read as if
// recoded and left as it is. "Today" plays no part here.
//
// Used by the register (UPDATE_DEB and the debtors browser), the personal account menu (the
// report) and the banking receipts screen (the split of a payment to match the debt).
#pragma once

#include <array>
#include <string_view>

#include "debts/debt_history.h"
#include "platform/db/xbase.h"

namespace tbk::debts {

using db::Date;
using db::Money;

// The nine-item result.
struct DebtAnalysis {
  bool found = false;   // the debt date was found
  Date since;           // the debt date; empty when not found
  Money credit_before;  // the credit just before the debt date; 0 when not found
  // The debt in six parts, indexed by Part: flying, sales, membership, each without and with
  // VAT. They add up to the debt. All 0 for a member not in debt.
  std::array<Money, kParts> parts{};
};

// What the walk found, before the split: the figures the report prints.
struct DebtFigures {
  Money balance;  // the member's balance (below 0)
  bool found = false;
  Date since;
  Money credit_before;
  std::array<Money, kParts> charges{};   // by Part, as positive amounts
  std::array<Money, kParts> payments{};  // by Part
  Money unallocated;
  Money unaccounted;
  // The group totals, the unallocated credits and the credit before the debt date, which
  // make up the balance when every entry was accounted for.
  Money accounted() const;
};

// The analysis of a member (name as in the ledger, padded or not). A member whose balance is 0
// or more is not in debt: not found, an empty date and zeros, nothing shown. Otherwise
// "Preparing Debt Analysis for " + the name is shown on rows 10 to 12 while it works (and they
// are put back), and with report the debt analysis report "DEBT.TXT" is written and shown.
DebtAnalysis DEBT_ANAL(std::string_view name, bool report);
// The same with the files of a walk already listed (the register refresh lists them once).
DebtAnalysis DEBT_ANAL(std::string_view name, bool report, LedgerHistory& history);

// The walk alone, for a member with this balance (below 0).
DebtFigures trace_debt(std::string_view name, Money balance, LedgerHistory& history);

// The six parts of the debt from the figures: surpluses of over-paid parts, the unallocated
// credits and the credit before the debt date are set against the parts from membership with
// VAT back to flying without VAT; when the parts then do not add up to the debt, the whole
// debt is put on flying without VAT.
std::array<Money, kParts> split_debt(const DebtFigures& figures);

}  // namespace tbk::debts
