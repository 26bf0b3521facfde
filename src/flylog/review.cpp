/*
 * Runs the review of a day's flights as a loop of choosing a day, browsing it and reporting on it.
 * REVIEW_LOG resets the date and the table, and browse_day runs a list over C_LOG with REV_UDF as
 * its key function. REV_UDF repaints the panel around the list and turns keys into reports or the
 * review menu. These functions share C_LOG with its current record, SYS_DATE, the pointer to the
 * running browse and the remembered menu item.
 */
#include "flylog/review.h"

#include <algorithm>
#include <string>

#include "flylog/aircraft_log.h"
#include "flylog/charges_breakdown.h"
#include "flylog/daily_log.h"
#include "flylog/day_choice.h"
#include "flylog/flights.h"
#include "flylog/flylog_state.h"
#include "flylog/launch_logs.h"
#include "flylog/launch_summary.h"
#include "flylog/personal_flights.h"
#include "flylog/receipt_summary.h"
#include "platform/db/areas.h"
#include "platform/term/console.h"
#include "sales/launch_receipts.h"
#include "sales/sundry_sales.h"
#include "ui/menu_box.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/time_formats.h"
#include "ui/tones.h"

namespace tbk::flylog {

namespace {

// The browse REV_UDF works for, while REVIEW_LOG runs it.
term::Browse*& active_browse() {
  // Null whenever no browse is running; draw_panel then leaves out the row pointers.
  static term::Browse* browse = nullptr;
  return browse;
}

// The launch point's sales and takings of the day under review.
void sundry_sales() { sales::SALES_REP(ui::settings().SYS_DATE); }
void cash_box() { sales::CASH_BOX(ui::settings().SYS_DATE); }
// The letter picks the kind of payment: Q cheque, S cash, V voucher, D IOU. SYS_DATE is read when
// the item is run, so the wrappers follow the day chosen and need no arguments, as ReviewAction
// requires.
void cheques() { sales::Q_LST(ui::settings().SYS_DATE, 'Q'); }
void cash() { sales::Q_LST(ui::settings().SYS_DATE, 'S'); }
void vouchers() { sales::Q_LST(ui::settings().SYS_DATE, 'V'); }
void ious() { sales::Q_LST(ui::settings().SYS_DATE, 'D'); }

// The rows of the list, under the labels of row 2.
constexpr int kFirstRow = 3, kLastRow = 18;

// Each text is 6 characters wide, the blank one for other codes included, so it fills columns 74
// to 79 of the details row.
std::string paid_text(char paid) {
  switch (paid) {
    case 'S':
      return "CASH  ";
    case 'Q':
      return "CHEQ  ";
    case 'D':
      return "IOU   ";
    case 'V':
      return "VOUC  ";
    default:
      return std::string(6, ' ');
  }
}

void say_centred(int row, std::string_view text, std::string_view colour) {
  const int col = std::max(0, (term::kCols - static_cast<int>(text.size())) / 2);
  term::say_in(row, col, text, colour);
}

// Relies on draw_panel having cleared rows 19 to 24: blank details, a blank tug and a zero tax are
// not written, and would otherwise leave the previous flight's text standing.
void draw_details(const Flight& f) {
  const ui::Settings& s = ui::settings();
  say_centred(
      21, "\x1F Details of cursored entry         Ser.no. " + std::to_string(f.recno) + "  \x1F",
      s.DATA_COL);
  term::say_in(22, 1, db::TRIM(ui::TWIST(f.who_pays)), s.DATA_COL);
  std::string fees = f.fee().str(6) + "   (" + "Launch " + f.l_f.str(6) + "   Soar " + f.s_f.str(6);
  if (f.tax > Money()) fees += "   Inc " + f.tax.str(5) + " tax";
  term::say_in(22, 17, fees + ")", s.DATA_COL);
  term::say_in(22, 74, paid_text(f.paid), s.DATA_COL);
  if (!db::TRIM(f.details).empty()) term::say_in(23, 1, "Details " + f.details, s.DATA_COL);
  if (!db::TRIM(f.tug).empty()) term::say_in(23, 30, "Tug " + f.tug, s.DATA_COL);
  term::say_in(23, 60, "Flight time " + ui::HM7(f.minutes()), s.DATA_COL);
}

void draw_panel(const term::Browse* browse) {
  const ui::Settings& s = ui::settings();
  // The colour is kept and set again at the end, since the browse goes on drawing after this
  // returns.
  const std::string normal = term::colour();
  term::say_in(0, 0,
               db::PADC("   VANTREL Tollbook " + s.VER_NUMB + std::string(17, ' ') +
                            db::TRIM(s.CLUB_NAME) + "   ",
                        term::kCols, '\xC4'),
               s.HILITE_COL);
  term::clear(1, 0, 1, term::kCols - 1);
  say_centred(1, " " + day_name() + " " + working_date() + " ", s.GREEN_COL);
  term::say_in(2, 0,
               " GLIDER   P1                P2                MEMBER     LAUNCH     UP     DOWN ",
               s.LABEL_COL);
  // The list fills columns 1 to 78, which leaves the two edge columns for the pointers. They are
  // blanked on each row first, or the old pointers would stay behind when the cursor moves.
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    term::say(row, 0, " ");
    term::say(row, term::kCols - 1, " ");
  }
  db::Table& t = c_log();
  // With no current record, as in an empty log, there is no row to point at and no flight to
  // describe.
  if (browse && !t.eof()) {
    term::say_in(browse->screen_row(), 0, "\x10", s.POINT_COL);
    term::say_in(browse->screen_row(), term::kCols - 1, "\x11", s.POINT_COL);
  }
  term::clear(19, 0, 24, term::kCols - 1);
  say_centred(19, "R E V I E W", s.HEAD_COL);
  if (!t.eof()) draw_details(FlightReader(t).read(t.rec(), t.recno()));
  say_centred(24, "MENU >> Press ENTER", s.MENU_COL);
  term::set_colour(normal);
}

// The review menu until a report is left with Esc or "EXIT" is chosen. Esc in a menu opened on
// "EXIT" leaves the browse; any other Esc goes back to the list, with "EXIT" to start on.
term::BrowseAnswer run_review_menu() {
  const std::vector<ReviewRow> rows = review_menu();
  const int exit = static_cast<int>(rows.size());
  // A reference into the shared state, so the menu opens next time on the item used last.
  int& item = flylog_state().review_item;
  for (;;) {
    // Valid items run from 1 to 13, "EXIT" being 13; anything else starts at the top.
    if (item < 1 || item > exit) item = 1;
    // Noted before the menu runs, because item changes below. Esc from item 3 sets item to 13 and
    // returns to the list; the next menu opens on 13, and Esc there ends the browse.
    const bool opened_on_exit = item == exit;
    const int chosen = ui::MENU_BOX(10, 0, 79, 13, ui::settings().MENU_COL, ui::menu_texts(rows),
                                    " Review menu  " + working_date(), true, item);
    if (chosen == 0) {
      if (opened_on_exit) return term::BrowseAnswer::End;
      item = exit;
      return term::BrowseAnswer::RefreshAll;
    }
    item = chosen;
    const ReviewAction action = rows[static_cast<std::size_t>(chosen - 1)].action;
    // "EXIT" has no action, and the empty pointer is what marks it. Its number stays in item, so
    // the next menu opens on it.
    if (!action) return term::BrowseAnswer::End;
    // When the report returns, the loop opens the menu again on the same item.
    action();
  }
}

std::string cell(const db::Table& t, std::string_view field) { return t.get_str(field); }

void browse_day() {
  ui::Settings& s = ui::settings();
  db::areas().select("C_LOG");
  db::Table& t = c_log();
  // The list opens on the last record of the day.
  t.go_bottom();
  term::set_colour(s.LIST_COL);
  term::clear_screen();
  for (;;) {
    // The list's colours are those of the scheme when it opens; the colour editor may change
    // them, and the list then opens again on the same flight.
    s.FIRST_TIME = false;
    // Cleared before the browse runs, so that a set flag afterwards means the colours were edited
    // during this run.
    s.COL_EDIT = false;
    term::set_colour(s.LIST_COL);
    // A new browse is built on each turn to take up the current colours. The table is not moved
    // between turns, which keeps the same flight under the cursor.
    term::Browse b(t, kFirstRow, 1, kLastRow, 78);
    b.set_headings(false);
    // The widths add up to 72, leaving 6 of the 78 columns for the gaps between the seven. The
    // headings are fixed text in draw_panel, so a changed width must be matched there. MEMBER
    // shows the field CLASS, and DOWN shows DN.
    b.add_column("GLIDER", 8, [](const db::Table& r) { return cell(r, "GLIDER"); })
        .add_column("P1", 17, [](const db::Table& r) { return cell(r, "P1"); })
        .add_column("P2", 17, [](const db::Table& r) { return cell(r, "P2"); })
        .add_column("MEMBER", 10, [](const db::Table& r) { return cell(r, "CLASS"); })
        .add_column("LAUNCH", 10, [](const db::Table& r) { return cell(r, "LAUNCH"); })
        .add_column("UP", 6, [](const db::Table& r) { return cell(r, "UP"); })
        .add_column("DOWN", 4, [](const db::Table& r) { return cell(r, "DN"); });
    b.set_key_function(REV_UDF);
    // REV_UDF's signature has no place for the browse, so it is passed this way. The pointer is
    // cleared after the run because b is destroyed at the end of the turn.
    active_browse() = &b;
    b.run();
    active_browse() = nullptr;
    if (!s.COL_EDIT) return;
  }
}

}  // namespace

// The order is the numbering MENU_BOX returns, counted from 1. "EXIT" must stay last, as
// run_review_menu takes the number of rows as its item.
std::vector<ReviewRow> review_menu() {
  return {
      {"Personal Flights", REVIEW},
      {"Flying Log (Full)", PRN_DLS},
      {"Flying Log (Selected Launch type)", LAUNCHLOG},
      {"Flying Log (Selected Aircraft)", ACRAFTLOG},
      {"Charges Breakdown", LOG_BREAKD},
      {"Receipt Summary", PRN_DCR},
      {"Sundry Sales", sundry_sales},
      {"CASH BOX          ", cash_box},
      {"Cheque payments   ", cheques},
      {"Cash   payments   ", cash},
      {"Pre-paid Vouchers ", vouchers},
      {"IOU    payments   ", ious},
      {"EXIT"},
  };
}

term::BrowseAnswer REV_UDF(term::BrowseMode mode, int) {
  // Drawn on every call, whatever the mode, so the details follow the cursor; keys are acted on
  // just in Key mode.
  draw_panel(active_browse());
  if (mode != term::BrowseMode::Key) return term::BrowseAnswer::Continue;
  switch (term::lastkey()) {
    case 'P':
    case 'p':
      REVIEW();
      // The report has used the screen, so the whole list is drawn again.
      return term::BrowseAnswer::RefreshAll;
    case 'S':
    case 's':
      LCH_SUMMAR();
      return term::BrowseAnswer::RefreshAll;
    case term::key::Enter:
    // Esc opens the menu instead of leaving the list; the browse ends through the menu's answer.
    case term::key::Esc:
    case 'M':
    case 'm':
      return run_review_menu();
    default:
      return term::BrowseAnswer::Continue;
  }
}

void REVIEW_LOG() {
  ui::Settings& s = ui::settings();
  const term::SavedArea screen = term::save_screen();
  const std::string colour = term::colour();
  const db::AreaGuard keep_area;
  for (;;) {
    s.SYS_DATE = ui::today();
    // Removes every record of C_LOG, so whatever it held before the review is gone, even when no
    // day is then chosen.
    c_log().zap();
    if (!GET_REVIEW()) break;
    ui::GOODTONE();
    browse_day();
  }
  // Puts the date back to today whatever GET_REVIEW left in it, since the reports take their day
  // from SYS_DATE.
  s.SYS_DATE = ui::today();
  term::restore_screen(screen);
  term::set_colour(colour);
}

}  // namespace tbk::flylog
