/*
 * Lists one member's latest flights from the monthly log files and keeps the two limits that bound
 * the list. CURR asks for the name and hands it to CURR1, which reads the limits, has
 * write_recent_flying build the report, shows it and may open ED_CURPAR. The search can stop at
 * the first flight outside the limits because the files come newest first and each is indexed by
 * descending date. Changing either order would cut the report short.
 */
#include "flylog/recent_flying.h"

#include <string>

#include "accounts/pickers.h"
#include "flylog/flights.h"
#include "flylog/monthly_logs.h"
#include "platform/db/index.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "ui/busy.h"
#include "ui/field_colours.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/time_formats.h"
#include "ui/yn_box.h"

namespace tbk::flylog {

namespace {

constexpr std::string_view kCurrFile = "CURR.DAT";
constexpr std::string_view kReport = "F_LOG.TXT";

// Finds the file whatever the case of its name on disk. When there is none it still returns a
// usable path, so that saving can create the file.
std::filesystem::path curr_path() {
  if (auto found = os::find_nocase(os::program_folder(), kCurrFile)) return *found;
  return os::program_folder() / std::string(kCurrFile);
}

// A pilot's place on the flight line: the payer cut to 13 characters and marked "*".
std::string pilot_cell(std::string_view pilot, std::string_view payer) {
  // The test for an empty pilot keeps a blank seat from being starred on a flight whose payer is
  // blank too.
  const bool pays = !db::TRIM(pilot).empty() && db::same_text(pilot, payer);
  if (!pays) return db::PADR(person(pilot), 14);
  // Cutting to 13 characters leaves the 14th for the "*", so a long name cannot push the later
  // columns out of line.
  return db::PADR(db::TRIM(person(pilot.substr(0, 13))) + "*", 14);
}

void report_recent_flight(const Flight& f) {
  ui::report_line("   " + ui::short_date(f.date) + " " + f.glider + " " +
                  pilot_cell(f.p1, f.who_pays) + " " + pilot_cell(f.p2, f.who_pays) + " " + f.cls +
                  " " + f.launch.substr(0, 6) + " " + f.up + ui::HM5(f.minutes()) + " " +
                  f.fee().str(5) + f.paid);
  // Blank seats are passed over here as well. When neither pilot paid, no "*" shows who was
  // charged, and the extra line names the payer.
  const bool pilot_paid =
      (!db::TRIM(f.p1).empty() && f.paid_by(f.p1)) || (!db::TRIM(f.p2).empty() && f.paid_by(f.p2));
  if (pilot_paid) return;
  ui::report_line(std::string(16, ' ') + "Above flight charged to " + db::TRIM(person(f.who_pays)));
  ui::report_line(" ");
}

}  // namespace

CurrLimits curr_limits() {
  CurrLimits limits;
  const auto path = curr_path();
  if (!os::file_exists(path)) return limits;
  std::string text;
  try {
    text = os::read_text_file(path);
  } catch (const os::OsError&) {
    return limits;
  }
  // Padding to 6 characters keeps the second substr within the text when the file is short. A file
  // holding just "120" gives 120 days and leaves the dates at their default.
  text.resize(6, ' ');
  const int days = static_cast<int>(db::VAL(text.substr(0, 3)));
  const int dates = static_cast<int>(db::VAL(text.substr(3, 3)));
  // Each figure is judged by itself, so a bad one does not discard the other.
  if (days > 0) limits.days = days;
  if (dates > 0) limits.dates = dates;
  return limits;
}

void save_curr_limits(const CurrLimits& limits) {
  // The fixed widths are what curr_limits cuts by: 60 days and 4 dates are written as " 60  4".
  // The form's "999" pictures keep its figures to three digits.
  os::write_text_file(curr_path(), db::STR(limits.days, 3) + db::STR(limits.dates, 3) + "\r\n");
}

void CURR() {
  const std::string name = accounts::ALL_LIB("Recent flying for?");
  if (term::lastkey() == term::key::Esc || db::TRIM(name).empty()) return;
  CURR1(name);
}

void CURR1(std::string_view name) {
  // Read once, so that the report and the question below quote the same figures. Limits edited
  // afterwards count from the next report.
  const CurrLimits limits = curr_limits();
  write_recent_flying(name, limits);
  ui::DISPLAY_IT(kReport);
  const std::string question = "The last " + std::to_string(limits.days) + " days, or the last " +
                               std::to_string(limits.dates) + " dates flown. " +
                               "Edit these figures?   Y/N";
  if (ui::YN_BOX(10, 0, ui::settings().QUE_COL, db::PADC(question, 73), true, 'N')) ED_CURPAR();
}

void write_recent_flying(std::string_view name, const CurrLimits& limits) {
  const os::ErrorScope scope("writing a recent flying log");
  std::vector<MonthlyFile> files = monthly_files_newest_first();
  // Integer division: 90 days give 90 / 30 + 1 = 4 files, and 45 days give 2.
  const int wanted = limits.days / 30 + 1;
  if (files.size() > static_cast<std::size_t>(wanted))
    files.resize(static_cast<std::size_t>(wanted));

  const db::Date today = ui::today();
  // A flight dated on this day is already too old. With 90 days the oldest date accepted is today
  // - 89, so today counts as one of the 90.
  const db::Date since = today - limits.days;
  ui::SET_PRNT(kReport);
  ui::report_line("");
  ui::report_line("    RECENT FLYING LOG for " + db::ALLTRIM(ui::TWIST(name)) + " at " +
                  ui::short_date(today));
  ui::report_line("    * indicates who was charged.");
  ui::report_line("    Payment types: Q check, S cash, V voucher, D IOU, A or none: to account");
  ui::report_line("");
  ui::report_line("                P1             P2             Class    Launch  Up  h:m  Fee");
  ui::report_line("   " + ui::H_SLINE(75));

  bool listed = false;
  bool ended = false;
  int dates = 0;
  db::Date last_date;
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(files.size()));
  for (std::size_t i = 0; i < files.size() && !ended; ++i) {
    ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(i + 1));
    const std::unique_ptr<db::Table> t = open_monthly(files[i].name);
    // A month that cannot be opened is passed over and the search goes on with the next older
    // file.
    if (!t) continue;
    const FlightReader reader(*t);
    // The descending key puts the newest flight of the file first, which the early end below
    // depends on.
    t->index_on("CURR",
                [&reader](const db::Rec& r) { return db::key_num(db::DESCEND(reader.date(r))); });
    for (t->go_top(); !t->eof(); t->skip()) {
      const Flight f = reader.read(t->rec(), t->recno());
      if (!f.involves(name)) continue;
      // Several flights on one date count once. The counter and last_date live outside the file
      // loop, so the count runs on from month to month; dates == 0 makes the first flight found
      // always count.
      if (dates == 0 || f.date != last_date) {
        ++dates;
        last_date = f.date;
      }
      // Tested after counting: with a limit of 5, the first flight on a sixth date makes the count
      // 6 and ends the search unprinted. The flag then stops the outer loop too, as break leaves
      // just this file.
      if (f.date <= since || dates > limits.dates) {
        ended = true;
        break;
      }
      report_recent_flight(f);
      listed = true;
    }
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);

  ui::report_line("");
  if (!listed)
    ui::report_line("    No flights found in the last " + std::to_string(limits.days) + " days.");
  else
    ui::report_line("    (Report covers flights in the last " + std::to_string(limits.days) +
                    " days, or the last " + std::to_string(limits.dates) + " dates flown.");
  ui::FOOTER();
  ui::close_report();
}

void ED_CURPAR() {
  const ui::Settings& s = ui::settings();
  // The form edits a local copy, so Esc drops the changes and leaves the file untouched.
  CurrLimits limits = curr_limits();
  const term::ScreenGuard keep(10, 0, 13, 79);
  term::set_colour(s.MENU_COL);
  term::clear(10, 0, 13, 79);
  term::box(10, 0, 13, 79, term::kFrameSingle);
  term::say(11, 2, "Enter maximum days for report ");
  term::say(12, 2, "                maximum dates ");
  const ui::FieldColours fc = ui::field_colours(s.GET_COL);
  term::set_cursor_shape(term::CursorShape::Normal);
  term::EntryForm form;
  form.set_escape(true);
  // Zero is refused because curr_limits would read it back as the default.
  form.get(11, 32, limits.days, "999")
      .valid([&] { return limits.days > 0; })
      .colours(fc.enhanced, fc.unselected);
  form.get(12, 32, limits.dates, "999")
      .valid([&] { return limits.dates > 0; })
      .colours(fc.enhanced, fc.unselected);
  if (form.read() == term::FormExit::Escape) return;
  try {
    save_curr_limits(limits);
  } catch (const os::OsError&) {
    ui::MSG_BOX(14, 10, s.RED_COL, "CURR.DAT cannot be written: the limits stay as they were", 3);
  }
}

}  // namespace tbk::flylog
