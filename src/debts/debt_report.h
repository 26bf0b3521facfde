// The debt analysis report "DEBT.TXT": the debt date, the post-debt-date items of each part
// with a running balance, the unallocated credits and the credit before the debt date, a
// checksum line when the figures do not make up the balance, and the debt's allocation.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "debts/debt_anal.h"

namespace tbk::debts {

// The report's lines (before the footer) for a member, the walk's figures and the split.
std::vector<std::string> debt_report_lines(std::string_view name, const DebtFigures& figures,
                                           const std::array<Money, kParts>& parts);

// Writes "DEBT.TXT" with those lines and the footer, and shows it.
void debt_report(std::string_view name, const DebtFigures& figures,
                 const std::array<Money, kParts>& parts);

}  // namespace tbk::debts
