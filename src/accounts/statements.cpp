/*
 * Builds one person's statement as a report file and passes it to the viewer, the printer or
 * neither. The current statement runs from current_statement through STATEMENT1 to deliver, which
 * adds the footer; STATEMENTA writes only the body, into a report its caller has opened. Both
 * bodies share heading, the entry lines and the balance box. Work is done inside in_run, which
 * finds the newest StatementRun through active_run, so nested calls share one set of file stems
 * and flights.
 */
#include "accounts/statements.h"

#include <array>

#include "accounts/archive_reports.h"
#include "accounts/ledger.h"
#include "accounts/statement_lines.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "store/parms_record.h"
#include "ui/printing.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"

namespace tbk::accounts {

namespace {

using db::Money;
using ui::report_line;

// Head of a chain of live runs, linked through outer_. Runs must end in the reverse order of their
// start, because each destructor puts back what its constructor found.
StatementRun* active_run = nullptr;

// Runs fn with the statement run alive now, or with one of its own.
template <class Fn>
decltype(auto) in_run(Fn fn) {
  if (StatementRun* run = StatementRun::active()) return fn(*run);
  // The constructor makes this run the active one, so in_run calls made inside fn reuse it. It is
  // gone on return, so fn must not return a reference into it.
  StatementRun run;
  return fn(run);
}

// The box's label is 13 wide, so the amount stands at columns 66-73 (53 + 13) and ends under the
// last letter of "Balance" in the column heading.
constexpr int kBalanceIndent = 53;

const std::string kColumnHeading = " _" + std::string(48, ' ') + "Debit   Credit   Balance    _";

// The lines that explain the entries the launch point writes when a logged flight is edited.
constexpr std::array<std::string_view, 6> kExplanation = {
    "   Account entries following edits, have the format ddmmyyGGGTTTTiiiiiii",
    "      Where ddmmyy  is the date of the edited flight.",
    "            GGG     is the glider number.",
    "            TTTT    is the takeoff time, this identifies the log entry.",
    "            iiiiiii is the contents of the field before the edit, or",
    "                     information about what has changed."};

enum class Kind { Current, Archive };

// The club's name and address, the person's name and address and the explanation lines.
void heading(std::string_view name, Kind kind) {
  report_line("");
  db::Table& parms = store::parms_record();
  for (std::string_view field : {"NAME", "ADDR1", "ADDR2", "ADDR3", "ADDR4", "ADDR5"}) {
    // With an empty parameter table there is no record 1 to read; blank lines are written instead,
    // and the heading keeps its height.
    const std::string text = parms.reccount() ? parms.rec_at(1).get_str(field) : std::string();
    report_line(std::string(5, ' ') + db::PADC(db::TRIM(text), 70));
  }
  report_line("");
  report_line("");
  report_line(std::string(11, ' ') + ui::CASED(ui::TWIST(name)));

  db::Table& p = pilots();
  // find_name gives a record number without moving the PILOTS pointer, and 0 when the person has
  // no visible record there.
  if (const std::uint32_t n = find_name(p, kPilotsOrder, name)) {
    const db::Rec who = p.rec_at(n);
    const std::string in(11, ' ');
    report_line(in + who.get_str("ADDR1") + "     Tel: " + who.get_str("PHONE"));
    for (std::string_view field : {"ADDR2", "ADDR3", "ADDR4", "ADDR5"})
      report_line(in + who.get_str(field));
    if (kind == Kind::Current) report_line("");
    report_line("           Email: " + who.get_str("EMAIL"));
  } else {
    report_line("");
    report_line("          Address Unknown.");
    for (int i = 0; i < 4; ++i) report_line("");
  }

  report_line("");
  if (kind == Kind::Current) report_line("");
  for (std::string_view line : kExplanation) report_line(line);
  report_line("");
  report_line("");
}

std::string day_and_date(db::Date d) { return db::CDOW(d) + " " + ui::short_date(d); }

// Ends the statement file: the footer, then the viewer, the printer or nothing.
void deliver(const std::string& file, StatementOutput output) {
  ui::FOOTER();
  switch (output) {
    case StatementOutput::Show:
      ui::DISPLAY_IT(file);
      break;
    case StatementOutput::Print:
      ui::close_report();
      ui::PRINTIT(file);
      break;
    case StatementOutput::FileOnly:
      ui::close_report();
      break;
  }
}

void current_statement(std::string_view name, StatementOutput output) {
  in_run([&](StatementRun& run) {
    const db::AreaGuard keep_area;
    const std::string file = run.stems().file(name);
    ui::SET_PRNT(file);
    {
      // This block ends before deliver, so the ledger's order, filter and pointer are back in
      // place before the viewer or printer is started.
      db::Table& t = acc();
      const db::FilterGuard keep_order(t);
      const db::PosGuard keep_record(t);
      // A successful seek leaves ACC on the person's first entry in name order, which is where
      // STATEMENT1 has to start reading.
      if (seek_name(t, kAccOrder, name))
        STATEMENT1(name);
      else
        report_line("     Nothing on account for " + ui::TWIST(name));
    }
    deliver(file, output);
  });
}

}  // namespace

// outer_ is set before the body runs, so it holds the previous run and not this one.
StatementRun::StatementRun() : outer_(active_run) { active_run = this; }

StatementRun::~StatementRun() { active_run = outer_; }

StatementRun* StatementRun::active() { return active_run; }

FileStems& StatementRun::stems() {
  // Built at the first request and kept until the run ends, so a run that never asks for a file
  // name does not read the names list.
  if (!stems_) stems_ = std::make_unique<FileStems>(FileStems::of_names_list());
  return *stems_;
}

std::string statement_file(std::string_view name) {
  return in_run([&](StatementRun& run) { return run.stems().file(name); });
}

void ACC_STAT(std::string_view name, bool show) {
  current_statement(name, show ? StatementOutput::Show : StatementOutput::FileOnly);
}

void PRN_STAT(std::string_view name) { current_statement(name, StatementOutput::Print); }

void STATEMENT1(std::string_view name) {
  in_run([&](StatementRun& run) {
    heading(name, Kind::Current);
    report_line("        Statement of Account at " + ui::short_date(ui::settings().SYS_DATE));
    report_line("");
    report_line(kColumnHeading);
    // The running balance returned here is not used: the box below takes its figure from GET_BAL.
    // STATEMENTA uses the running balance instead.
    write_entry_lines(name, entries_from_here(acc(), name), run.flights());
    PRN_BAL(GET_BAL(name), kBalanceIndent);
  });
}

void period_lines(db::Date start, db::Date end, int level) {
  // Level 2 gives " (2 archive(s) down)". At level 0 the note is empty, but the second line of the
  // form without a start is still written, as 11 blanks.
  const std::string note = level > 0 ? " (" + std::to_string(level) + " archive(s) down)" : "";
  if (start.empty()) {
    report_line("        Period: from earliest archive to " + day_and_date(end));
    report_line(std::string(11, ' ') + note);
  } else {
    report_line("        Period: " + day_and_date(start) + " to " + day_and_date(end) + " " + note);
  }
}

Money STATEMENTA(std::string_view name, db::Date start, db::Date end, int level) {
  return in_run([&](StatementRun& run) {
    heading(name, Kind::Archive);
    report_line("");
    report_line("        Statement");
    period_lines(start, end, level);
    report_line("");
    report_line(kColumnHeading);
    // The current area is looked up only now, after the heading, so nothing called before this
    // point may leave another area selected.
    const Money balance =
        write_entry_lines(name, entries_from_here(db::areas().current(), name), run.flights());
    PRN_BAL(balance, kBalanceIndent);
    return balance;
  });
}

void latest_statement(std::string_view name, StatementOutput output) {
  // Someone whose current ledger holds nothing but a brought-forward balance (TRACE_BACK) is
  // given the latest archive period that holds him (ACC_TRACE); only when there are no archives
  // at all does he get the current statement.
  if (TRACE_BACK(name) &&
      ACC_TRACE(name, output == StatementOutput::Print, output == StatementOutput::Show))
    return;
  current_statement(name, output);
}

}  // namespace tbk::accounts
