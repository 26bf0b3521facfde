// Member statements: one person's account as a report file named by the person's file stem
// (FWHO + ".TXT"), which replaces the person's previous statement. The file holds the club's
// heading, the person's address, the entry lines with the flights behind each flying charge
// (statement_lines.h) and the closing balance box, then the footer; it is then shown, printed
// or only kept (for the mail-merge).
//
// The current statement (ACC_STAT, PRN_STAT, STATEMENT1) reads the visible ledger ACC; the
// archive statement (STATEMENTA) reads whatever ledger-shaped table the caller has positioned,
// the archive browse table ACC_ARC, and differs only in its heading lines and in taking its
// closing balance from the entries it printed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "accounts/day_flights.h"
#include "accounts/file_stem.h"
#include "platform/db/xbase.h"
#include "ui/report_file.h"

namespace tbk::accounts {

// What a run of statements reads once for all of them: the file stems of the names list, the
// monthly files and the program folder's listing (ui::ReportBatch). While a StatementRun is
// alive every statement made uses it (a batch); without one each statement reads what it needs
// itself. Runs nest: the newest is used.
class StatementRun {
 public:
  StatementRun();
  ~StatementRun();
  StatementRun(const StatementRun&) = delete;
  StatementRun& operator=(const StatementRun&) = delete;

  // The run alive now, nullptr when none is.
  static StatementRun* active();

  FileStems& stems();  // read from the names list on first use
  FlightLog& flights() { return flights_; }

 private:
  StatementRun* outer_;
  ui::ReportBatch reports_;
  std::unique_ptr<FileStems> stems_;
  FlightLog flights_;
};

// The person's statement file name: file stem + ".TXT".
std::string statement_file(std::string_view name);

// Writes the person's current statement file: STATEMENT1 when the ledger holds a visible entry
// for the name, otherwise the single line "     Nothing on account for " + the name forenames
// first; then the footer. With show, the file is shown in the report viewer. The selected area
// and the ledger's pointer, filter and order are put back.
void ACC_STAT(std::string_view name, bool show);
// The same, printed (PRINTIT) instead of shown.
void PRN_STAT(std::string_view name);

// The body of a current statement into the open report; ACC must stand on the person's first
// entry (an exact look-up in its name order).
void STATEMENT1(std::string_view name);

// The body of an archive statement into the open report, read from the current work area's
// table, which must stand on the person's first entry (the archive browse table ACC_ARC, in its
// name order). start and end are the period shown (start empty: from the earliest archive);
// level above 0 adds " (" + level + " archive(s) down)". Returns the closing balance: the
// running balance of the entries printed.
db::Money STATEMENTA(std::string_view name, db::Date start, db::Date end, int level);

// The period lines of an archive statement, as STATEMENTA writes them after "        Statement"
// (one line, or two when start is empty); the archive statement of a person with nothing in the
// period writes the same.
void period_lines(db::Date start, db::Date end, int level);

// How a statement is delivered.
enum class StatementOutput { FileOnly, Show, Print };

// The person's latest statement, written to the statement file and delivered as asked.
void latest_statement(std::string_view name, StatementOutput output);

}  // namespace tbk::accounts
