/*
 * Lets the user pick one of the day's people and writes that person's flights to a report. REVIEW
 * takes its names from PAYERS and calls SHOW_TODAY for each pick, which runs write_today and then
 * displays the file. write_today lists the flights the person flew or paid for, adding up fees by
 * payer and flying time by seat.
 */
#include "flylog/personal_flights.h"

#include <algorithm>
#include <string>
#include <vector>

#include "flylog/flights.h"
#include "flylog/flylog_state.h"
#include "flylog/log_people.h"
#include "platform/db/areas.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/time_formats.h"

namespace tbk::flylog {

namespace {

constexpr std::string_view kReport = "TODAY.TXT";

// The person's flying time of the day by the seat flown.
struct Seat {
  const char* label;
  int minutes = 0;
  int flights = 0;
};

}  // namespace

void REVIEW() {
  std::vector<std::string> names = PAYERS();
  if (names.empty()) {
    ui::MSG_BOX(22, 26, ui::settings().RED_COL, "Nobody.   Press a key", 0);
    return;
  }
  std::sort(names.begin(), names.end());
  int& item = flylog_state().person_item;
  for (;;) {
    // The remembered position can lie beyond the end of a shorter list on another day, so it falls
    // back to the first name.
    if (item < 1 || item > static_cast<int>(names.size())) item = 1;
    const int chosen = ui::MENU_BOX(1, 0, 25, 22, ui::settings().MENU_COL, names,
                                    " Review Flights for ", true, item, false);
    if (chosen == 0) return;
    item = chosen;
    SHOW_TODAY(names[static_cast<std::size_t>(chosen - 1)]);
  }
}

void SHOW_TODAY(std::string_view name) {
  write_today(name);
  ui::DISPLAY_IT(kReport);
}

void write_today(std::string_view name) {
  const db::PosGuard keep_record(c_log());
  ui::SET_PRNT(kReport);
  ui::report_line("     " + db::TRIM(person(name)) + " on " + day_name() + "  " + working_date());
  ui::report_line("");
  ui::report_line("");
  ui::report_line("     Date   Glider  P1              P2              Launch      Time     Fee");
  ui::report_line("     " + ui::H_SLINE(71));

  Seat solo{"        Solo >>         "}, second{"          P2 >>         "},
      dual{"     P1 Dual >>         "};
  Money fees;
  bool listed = false;
  for (const Flight& f : log_flights(true)) {
    if (!f.involves(name)) continue;
    listed = true;
    const int minutes = f.minutes();
    std::string line = "     " + ui::short_date(f.date) + "  " + f.glider + "  " +
                       db::PADR(person(f.p1), 15) + " " + db::PADR(person(f.p2), 15) + " " +
                       f.launch + " " + ui::HM7(minutes);
    // The fee is shown and added for the payer alone. Anyone else on the flight gets 8 blanks, the
    // width of the two spaces and the 6-wide fee.
    if (f.paid_by(name)) {
      line += "  " + f.fee().str(6);
      if (f.paid != ' ') line += std::string(" ") + f.paid;
      fees += f.fee();
    } else {
      line += std::string(8, ' ');
    }
    ui::report_line(line);
    // Stays null for someone who paid without flying, so the flight is listed and its fee counted
    // but its time is not. P2 is tested first; P1 counts as solo or dual depending on whether P2
    // is blank.
    Seat* seat = nullptr;
    if (db::same_text(f.p2, name))
      seat = &second;
    else if (db::same_text(f.p1, name))
      seat = f.solo() ? &solo : &dual;
    if (seat) {
      seat->minutes += minutes;
      ++seat->flights;
    }
  }

  if (!listed) {
    ui::report_line("     No flights");
  } else {
    ui::report_line("     " + ui::H_SLINE(71));
    // The time is the sum of the three seats, not of the lines above. With 40 minutes solo, 25 as
    // P2 and a 30-minute flight merely paid for, it covers 65 minutes, while the fees include the
    // third flight if this person paid it.
    ui::report_line(std::string(61, ' ') + ui::HM7(solo.minutes + second.minutes + dual.minutes) +
                    "  " + fees.str(6));
    ui::report_line("");
    ui::report_line("     Flying Summary:-");
    ui::report_line("     " + ui::H_SLINE(16) + "      Time    Flights");
    // A seat is left out by its minutes, not its number of flights, so one whose flights all have
    // a time of 0 gets no summary line.
    for (const Seat* seat : {&solo, &second, &dual})
      if (seat->minutes > 0)
        ui::report_line(std::string(seat->label) + ui::HM7(seat->minutes) + std::string(9, ' ') +
                        db::STR(seat->flights, 2));
    ui::report_line("     " + ui::H_SLINE(71));
    ui::report_line("");
  }
  ui::report_line("");
  ui::FOOTER();
  ui::close_report();
}

}  // namespace tbk::flylog
