/*
 * Turns one member's debt figures into fixed-width lines and shows them as a report.
 * debt_report_lines only builds text, carrying a running balance from the items after the debt
 * date through the unallocated credits to the credit before it. debt_report then writes those
 * lines between opening the report file and adding its footer, and displays the result.
 */
#include "debts/debt_report.h"

#include "accounts/ledger.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"

namespace tbk::debts {

namespace {

using db::STR;

const std::string kDashes = "     " + std::string(61, '-');

// Every label is 29 characters; the ditto lines stand under the line above.
constexpr std::string_view kItemLabels[kParts] = {
    "     Flying       (no vat)   ", "       \"          (vatable)  ",
    "     Sales        (no vat)   ", "       \"          (vatable)  ",
    "     Membership   (no vat)   ", "         \"        (Vatable)  ",
};
// Must keep the order of Part and the 29-character width, or amounts land beside the wrong label
// or out of column.
constexpr std::string_view kAllocationLabels[kParts] = {
    "     Flying       (no vat)   ", "       \"          (vatable)  ",
    "     Sales        (no vat)   ", "       \"          (vatable)  ",
    "     Membership   (no vat)   ", "         \"        (vatable)  ",
};

std::string money(Money m) { return STR(m, 8, 2); }

}  // namespace

std::vector<std::string> debt_report_lines(std::string_view name, const DebtFigures& fig,
                                           const std::array<Money, kParts>& parts) {
  const std::string who = "     " + db::TRIM(name);
  std::vector<std::string> out;
  out.push_back(fig.found ? who + " has been in debt since " + db::DTOC(fig.since) + " (DEBT-DATE)"
                          : who + " Debt since?  (Date Not Found in Archives)");
  // The balance is negative for a debtor, so its sign is turned to print the debt as a positive
  // amount.
  out.push_back("     CURRENT DEBT IS " + db::LTRIM(money(-fig.balance)));
  out.push_back(kDashes);
  out.push_back("     POST DEBT-DATE ITEMS      DEBITS    CREDITS          BALANCE");
  Money running;
  for (int p = 0; p < kParts; ++p) {
    // Charges push the balance down and payments lift it: from 0, charges of 50.00 and payments of
    // 20.00 leave -30.00, and the next part carries on from there.
    running -= fig.charges[p] - fig.payments[p];
    out.push_back(std::string(kItemLabels[p]) + money(fig.charges[p]) + "   " +
                  money(fig.payments[p]) + "        " + accounts::balance_text(running));
  }
  running += fig.unallocated;
  out.push_back("     Unallocated credits " + std::string(15, ' ') + money(fig.unallocated) +
                "        " + accounts::balance_text(running));
  out.push_back(kDashes);
  // The last running balance takes in the charges, payments, unallocated credits and earlier
  // credit; unaccounted items are not in it and appear only under the checksum line.
  running += fig.credit_before;
  out.push_back("     PRE DEBT-DATE CREDIT" + std::string(15, ' ') + money(fig.credit_before) +
                "        " + accounts::balance_text(running));
  out.push_back(kDashes);
  out.push_back("");
  if (fig.balance != fig.accounted()) {
    // Printed with the sign turned, so it can be compared directly with the CURRENT DEBT line.
    out.push_back("     (Checksum ERROR) Please check figures " + money(-fig.accounted()));
    if (fig.unaccounted != Money())
      out.push_back("     UNACCOUNTED ITEMS AMOUNT TO " + money(fig.unaccounted));
  }
  out.push_back("     DEBT ALLOCATION:");
  // These amounts are the caller's split of the debt and play no part in the running balance
  // above.
  for (int p = 0; p < kParts; ++p)
    out.push_back(std::string(kAllocationLabels[p]) + money(parts[p]));
  out.push_back(kDashes);
  out.push_back("");
  return out;
}

void debt_report(std::string_view name, const DebtFigures& fig,
                 const std::array<Money, kParts>& parts) {
  ui::SET_PRNT("DEBT.TXT");
  for (const std::string& line : debt_report_lines(name, fig, parts)) ui::report_line(line);
  ui::FOOTER();
  ui::DISPLAY_IT("DEBT.TXT");
}

}  // namespace tbk::debts
