/*
 * Confirms the computer's clock with the user and changes it on request. CLOCK_RESE alternates
 * between the question and a menu; the menu leads to set_the_time or set_the_date, which take the
 * entry and hand it to the function held in clock_setters. A setter that is empty or returns false
 * leads to the refusal message, and the loop goes on to ask again.
 */
#include "ui/clock_check.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/db/xbase.h"
#include "platform/os/clock.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "ui/date_box.h"
#include "ui/field_colours.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::ui {

// One shared pair for the whole program; both functions are empty until someone assigns them.
ClockSetters& clock_setters() {
  static ClockSetters s;
  return s;
}

namespace {

db::Date to_date(const os::CivilDate& d) { return db::Date::from_ymd(d.year, d.month, d.day); }

std::string question(const os::LocalTime& t) {
  const db::Date d = to_date(t.date);
  // Hours and minutes are padded to two digits and run together, so five past nine in the morning
  // reads "0905 hrs".
  return db::PADC(fmt::format("Is it   {:02}{:02} hrs      {}   {} {},   {:04}?    (Y/N)", t.hour,
                              t.minute, db::CDOW(d), db::CMONTH(d), t.date.day, t.date.year),
                  64);
}

// An ordinary user may not set the system clock; say so rather than pretend it changed.
void refused() {
  MSG_BOX(12, 0, settings().RED_COL,
          db::PADC("The computer's clock could not be set (it needs the administrator)", 73), 3);
}

// The new time of day as hh:mm; false on Esc or when the clock refuses it.
bool set_the_time() {
  const int row = 14, col = 20;
  const std::string prompt = "Enter new time (hh:mm)";
  // The prompt is 22 characters, so the box spans columns 20 to 52 and the five-character entry
  // starts at column 45.
  const int right = col + static_cast<int>(prompt.size()) + 10;
  const os::LocalTime now = os::now();
  std::string hhmm = fmt::format("{:02}:{:02}", now.hour, now.minute);
  bool ok = false;
  int h = 0, m = 0;
  {
    // The guard's block ends before the result is handled, so the entry box is gone by the time
    // the refusal message can appear.
    term::ScreenGuard guard(row, col, row + 2, right);
    term::set_colour(settings().RED_COL);
    term::clear(row, col, row + 2, right);
    term::box(row, col, row + 2, right, term::kFrameSingle);
    term::say(row + 1, col + 2, prompt);
    term::EntryForm form;
    const FieldColours fc = field_colours(settings().GET_COL);
    form.get(row + 1, col + 3 + static_cast<int>(prompt.size()), hhmm, "99:99")
        .colours(fc.enhanced, fc.unselected)
        .valid([&] {
          // The check also fills h and m for the setter. A blank in the first place of either half
          // is refused, as are 24:00 and 12:60; 23:59 passes.
          h = static_cast<int>(db::VAL(hhmm.substr(0, 2)));
          m = static_cast<int>(db::VAL(hhmm.substr(3, 2)));
          return hhmm[0] != ' ' && hhmm[3] != ' ' && h < 24 && m < 60;
        });
    form.set_escape(true);
    ok = form.read() != term::FormExit::Escape;
  }
  if (!ok) return false;
  const auto& set_time = clock_setters().set_time;
  if (!set_time || !set_time(h, m, 0)) {
    refused();
    return false;
  }
  return true;
}

bool set_the_date() {
  const db::Date d =
      DATE_BOX(14, 20, settings().RED_COL, "Enter new date", true, to_date(os::today()), DATE_ANY);
  // Esc is tested through the last key as well as the date, because the box starts from today's
  // date and the result alone need not show that the user backed out.
  if (term::lastkey() == term::key::Esc || d.empty()) return false;
  const auto& set_date = clock_setters().set_date;
  if (!set_date || !set_date({d.year(), d.month(), d.day()})) {
    refused();
    return false;
  }
  return true;
}

}  // namespace

bool CLOCK_RESE() {
  bool changed = false;
  const std::vector<std::string> items = {"Set the Time", "Set the Date"};
  for (;;) {
    // The question is built afresh from the clock on each pass, so it shows a time just set. Yes
    // is the only way out of the loop; leaving the menu with 0 just asks again.
    if (YN_BOX(12, 3, settings().RED_COL, question(os::now()))) return changed;
    const int c =
        MENU_BOX(12, 20, 40, 3, settings().MENU_COL, items, " Select     (or ESC) ", true);
    if (c == 0) continue;
    const term::CursorShape shape = term::set_cursor_shape(term::CursorShape::Block);
    const bool done = c == 1 ? set_the_time() : set_the_date();
    term::set_cursor_shape(shape);
    term::clear_screen();
    // Once true it stays true, even if a later attempt is cancelled or refused.
    changed = changed || done;
  }
}

}  // namespace tbk::ui
