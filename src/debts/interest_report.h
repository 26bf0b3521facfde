// The interest report "DREP.TXT", which works out the interest due on every debtor as it
// lists them, and the debtors browser's report key.
#pragma once

namespace tbk::debts {

// Refreshes the register, then works out INTEREST for every debtor not excluded, listing
// each with debt, age and what is due, and shows the report. Unlike INT_TOCHAR it charges a
// debtor whose debt date was not found from INT_FROM (stored as SINCE), and keeps an UPTO that
// is not after SINCE. For a start date that is set and has come.
void PD_01();

// The report key (F3): the report when charging is on and has started; otherwise a message
// saying why not ("No start date setup for debt charging", "Start date for debt charging not
// yet reached", "Debt interest charging is turned OFF") and every INTEREST 0.
void DEBT_REP();

}  // namespace tbk::debts
