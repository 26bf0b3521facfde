// The banked receipts report: the banking receipts credited to members over a period, by payment
// method, with the totals of each allocation category and their VAT content, the total to bank
// and a box for the signatures of those who bank it; then the receipts, newest first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/xbase.h"
#include "sales/banked_receipts.h"

namespace tbk::sales {

// The method of payment as the report lists a receipt: "CHEQUE", "CASH  ", "CARD  ".
std::string method_text(char how_paid);

// PRN_DATA: one receipt's lines added to `lines`: its date, name, method and total; with the
// breakdown every part on its own line (label, credit, details) and an empty line, without it
// only the sales parts, each followed by an empty line. Returns the receipt's total.
db::Money PRN_DATA(const Receipt& receipt, std::string_view method, bool breakdown,
                   std::vector<std::string>& lines);

// What the report covers.
struct BankPeriod {
  std::string methods;      // "QSC", "Q", "S" or "C"
  std::string method_item;  // "All", "Cheque", "Cash", "Card"
  db::Date from, to;
  bool breakdown = false;
};

// The report's lines for the receipts found (the footer not included).
std::vector<std::string> bank_report_lines(const Bankings& bankings, const BankPeriod& period);

// BANK: asks the methods, the period (with a date: that day alone) and whether to break each
// receipt down; writes "BANK_" + the methods + ".TXT" and shows it. The selected area and the
// ledger's record are as they were.
void BANK(std::optional<db::Date> date = std::nullopt);

}  // namespace tbk::sales
