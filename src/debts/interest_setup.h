// The setup of interest charging: the rules menu and screen, and the settings text and report.
#pragma once

namespace tbk::debts {

// The rules menu ("SETUP RULES") until Esc: the rules screen (past the browse-mode guard),
// after which the interest is worked out by the interest report when charging is on and has
// started and is 0 otherwise; or the settings report.
void INT_RULES();

// The rules screen, until Esc: whether interest is charged (LINT, Y or N) and, when it is,
// the start date, the age, the charge period, the rate and the minimum charge, written
// straight into the parameter record, with an example charge worked out from them.
void IRULES();

// The settings in words, into the report being written.
void PRN_INTSET();

// The settings report "DEBTSET.TXT", shown.
void REP_INTSET();

}  // namespace tbk::debts
