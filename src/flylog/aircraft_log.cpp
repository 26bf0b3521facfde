/*
 * Writes one aircraft's flights of the day to a report file named after its registration. The pick
 * gathers the registrations flown and hands the chosen one to the writer, whose returned file name
 * is what gets displayed. The aircraft list supplies the type and whether it is a single-seater,
 * which decides the pilot heading and the form of the summary. Flying time is summed apart for
 * solo and dual flights in a single pass.
 */
#include "flylog/aircraft_log.h"

#include <algorithm>
#include <vector>

#include "flylog/flights.h"
#include "platform/db/areas.h"
#include "tariff/aircraft_kinds.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/time_formats.h"

namespace tbk::flylog {

namespace {

struct Aircraft {
  std::string type = std::string(15, ' ');  // G_TYPE, blank for an aircraft not in the list
  // Stays false for an unlisted aircraft, which therefore gets the two-pilot heading and the
  // solo/dual summary.
  bool single_seater = false;
};

// The aircraft list is a few dozen records: read straight through, nothing moves.
Aircraft aircraft_of(std::string_view registration) {
  // Returned as it stands when the table or one of its three fields is absent, so the log can
  // still be written without a type.
  Aircraft a;
  const db::Table* g = db::areas().table("GLIDERS");
  if (!g) return a;
  const int num = g->field_index("G_NUM");
  const int type = g->field_index("G_TYPE");
  const int desc = g->field_index("DESC");
  if (num < 0 || type < 0 || desc < 0) return a;
  // Record numbers start at 1, so the last one equals the count. The first visible match ends the
  // search.
  for (std::uint32_t n = 1, last = g->reccount(); n <= last; ++n) {
    if (!g->visible(n)) continue;
    const db::Rec r = g->rec_at(n);
    if (!db::same_text(r.raw(num), registration)) continue;
    a.type = db::PADR(r.raw(type), 15);
    a.single_seater = tariff::is_single_seater(tariff::class_letter(r.raw(desc)));
    return a;
  }
  return a;
}

// Tests plain ranges, so the answer does not depend on the locale, and dots, slashes, colons and
// blanks all fail.
bool is_file_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

struct Seat {
  int minutes = 0;
  int flights = 0;
  void add(int m) {
    minutes += m;
    ++flights;
  }
};

}  // namespace

std::string aircraft_report_name(std::string_view registration) {
  std::string name = db::ALLTRIM(registration);
  // Trimming came first, so only blanks inside the name become "_": " AB/1 " gives "AB_1.TXT".
  for (char& c : name)
    if (!is_file_char(c)) c = '_';
  if (name.empty()) name = "_";
  return name + ".TXT";
}

void ACRAFTLOG() {
  std::vector<std::string> registrations;
  // Each registration is kept once, in order of first appearance in the log.
  for (const Flight& f : log_flights(true))
    if (std::find(registrations.begin(), registrations.end(), f.glider) == registrations.end())
      registrations.push_back(f.glider);
  if (registrations.empty()) {
    ui::MSG_BOX(10, 10, ui::settings().RED_COL, "No flights", 3);
    return;
  }
  if (registrations.size() == 1) {
    ALOG01(registrations.front());
    return;
  }
  // The last pick is passed back in, so the list reopens on the aircraft just viewed. Items count
  // from 1 and the vector from 0; item 0 means the list was left.
  int item = 1;
  for (;;) {
    item = ui::MENU_BOX(10, 20, 40, 10, ui::settings().MENU_COL, registrations,
                        "Pick Aircraft   (ESC aborts)", true, item);
    if (item == 0) return;
    ALOG01(registrations[static_cast<std::size_t>(item - 1)]);
  }
}

void ALOG01(std::string_view registration) { ui::DISPLAY_IT(write_aircraft_log(registration)); }

std::string write_aircraft_log(std::string_view registration) {
  const Aircraft aircraft = aircraft_of(registration);
  std::string report = aircraft_report_name(registration);
  ui::SET_PRNT(report);
  ui::report_line("");
  ui::report_line("    Flights for " + db::TRIM(registration) + " " + aircraft.type + "      " +
                  day_name() + "  " + working_date());
  ui::report_line("");
  ui::report_line(std::string(15, ' ') +
                  "* = paid status:  On (A)ccount.  Che(Q)ue.  Ca(S)h. (V)oucher");
  ui::report_line("");
  ui::report_line(
      aircraft.single_seater
          ? "    Reg Pilot                         Class    Launch  Up  h:m  Kms    Fee *"
          : "    Reg P1             P2             Class    Launch  Up  h:m  Kms    Fee *");
  ui::report_line("    " + ui::H_SLINE(72));

  Seat solo, dual;
  Money fees;
  // Totals are built while the lines are written, so the flights listed and the flights summed are
  // the same ones.
  for (const Flight& f : takeoff_flights("UP", true)) {
    if (!db::same_text(f.glider, registration)) continue;
    report_flight("    ", f, true);
    (f.solo() ? solo : dual).add(f.minutes());
    fees += f.fee();
  }
  // Counts flights and not minutes, so a flight of zero minutes still gets the totals.
  if (solo.flights + dual.flights == 0) {
    ui::report_line("     No flights");
  } else {
    ui::report_line("    " + ui::H_SLINE(72));
    ui::report_line(std::string(57, ' ') + ui::HM7(solo.minutes + dual.minutes) + "  " +
                    fees.str(8));
    ui::report_line("");
    ui::report_line("          Summary:-");
    ui::report_line("          " + ui::H_SLINE(16) + "      Time    Flights");
    auto seat_line = [](std::string_view label, const Seat& s) {
      ui::report_line(std::string(label) + ui::HM7(s.minutes) + std::string(9, ' ') +
                      db::STR(s.flights, 2));
    };
    // A single-seater has one unlabelled summary row. Otherwise solo and dual each get a row only
    // when they have flying time.
    if (aircraft.single_seater) {
      seat_line(std::string(29, ' '), solo);
    } else {
      if (solo.minutes > 0) seat_line("             Solo >>         ", solo);
      if (dual.minutes > 0) seat_line("          P1 Dual >>         ", dual);
    }
    ui::report_line("          " + ui::H_SLINE(63));
    ui::report_line("");
  }
  ui::report_line("");
  ui::FOOTER();
  // Closed before the name is returned, because ALOG01 displays the file straight away.
  ui::close_report();
  return report;
}

}  // namespace tbk::flylog
