// The full daily log: the day's complete flights in take-off order with serial numbers, the
// fees by how they were paid, the launches by type and the logkeepers' duty periods.
#pragma once

namespace tbk::flylog {

// Writes DLS.TXT and shows it.
void PRN_DLS();
// The DLS.TXT that PRN_DLS shows, written.
void write_daily_log();

}  // namespace tbk::flylog
