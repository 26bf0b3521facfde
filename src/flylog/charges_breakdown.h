// The charges breakdown of the day by launch type and class, and its reconciliation with the
// cash box: what was flown, less what was paid from accounts and with vouchers, plus the other
// takings, less the IOUs still to collect, comes to the figure the cash box should hold.
#pragma once

namespace tbk::flylog {

// Writes LOG_RECN.TXT and shows it.
void LOG_BREAKD();
// The LOG_RECN.TXT that LOG_BREAKD shows, written.
void write_charges_breakdown();

}  // namespace tbk::flylog
