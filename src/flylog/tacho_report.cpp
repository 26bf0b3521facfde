/*
 * Turns the tacho table into a report with one section per aircraft. TACHO_REP finds, opens and
 * checks the file, TAC_REP shows the result or a message, and write_tacho_report does the work. It
 * first collects record numbers per aircraft in date order, then asks GETTMODE how each aircraft
 * is entered, and finally reads the records again by number to print them.
 */
#include "flylog/tacho_report.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "tariff/engine_settings.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"

namespace tbk::flylog {

namespace {

constexpr std::string_view kFile = "TACHO.DBF";
constexpr std::string_view kReport = "TACHO.TXT";

// Field positions in the open table, to be used once find_fields has returned true.
struct TachoFields {
  int date, glider, p1, p2, up, dn, start, end, time;
};

// The fields the report reads; false when one is missing or DATE, START or END has another type.
bool find_fields(const db::Table& t, TachoFields& f) {
  // Pairs each name with the member that receives its position, so a new field needs an entry here
  // as well as in the struct.
  const std::array<std::pair<const char*, int*>, 9> wanted = {{{"DATE", &f.date},
                                                               {"GLIDER", &f.glider},
                                                               {"P1", &f.p1},
                                                               {"P2", &f.p2},
                                                               {"UP", &f.up},
                                                               {"DN", &f.dn},
                                                               {"START", &f.start},
                                                               {"END", &f.end},
                                                               {"TIME", &f.time}}};
  for (const auto& [name, slot] : wanted) {
    *slot = t.field_index(name);
    // Stops at the first missing field, which leaves the later members unset.
    if (*slot < 0) return false;
  }
  // These three are read as a date and as numbers; the other fields are just printed as text.
  return t.field(f.date).type == 'D' && t.field(f.start).type == 'N' && t.field(f.end).type == 'N';
}

db::Money reading(const db::Rec& r, int f) { return db::Money::from_double(r.get_num(f)); }

void left_alone() {
  ui::MSG_BOX(22, 10, ui::settings().RED_COL, std::string(kFile) + " cannot be read: left out", 3);
}

}  // namespace

void TACHO_REP() {
  const auto path = os::find_nocase(os::program_folder(), kFile);
  // No file means nothing to report, so this leaves without a message.
  if (!path || !os::file_exists(*path)) return;
  // The pointer owns the table, which is closed on each way out, early returns included.
  std::unique_ptr<db::Table> tacho;
  try {
    tacho = db::Table::open(*path, db::Table::Mode::ReadOnly);
  } catch (const db::DbError&) {
    return left_alone();
  } catch (const os::OsError&) {
    return left_alone();
  }
  TachoFields f{};
  // Checked here so that a wrong layout ends in a message; write_tacho_report would throw an
  // InternalError for it.
  if (!find_fields(*tacho, f)) return left_alone();
  TAC_REP(*tacho);
}

void TAC_REP(db::Table& tacho) {
  if (write_tacho_report(tacho))
    ui::DISPLAY_IT(kReport);
  else
    ui::MSG_BOX(22, 10, ui::settings().RED_COL, "No Tacho records", 3);
}

bool write_tacho_report(db::Table& tacho) {
  TachoFields f{};
  if (!find_fields(tacho, f)) throw os::InternalError(tacho.alias() + " lacks a tacho field");
  // Tested before SET_PRNT, so an empty table does not start a report.
  if (tacho.count_visible() == 0) return false;

  // Each aircraft's readings in date order, the aircraft in order of first appearance by date.
  std::vector<std::string> registrations;
  // The map would give the aircraft in alphabetical order, so the vector above keeps their order.
  // If K2 first appears on 1 May and K1 on 2 May, K2 is printed first.
  std::map<std::string, std::vector<std::uint32_t>> readings;
  {
    // The guards put the table's filter, order and record back at the end of this block. The
    // record numbers collected here stay usable after the index is closed.
    const db::FilterGuard keep_order(tacho);
    const db::PosGuard keep_record(tacho);
    tacho.index_on("TACDATE", db::field_key(tacho, "DATE"));
    for (tacho.go_top(); !tacho.eof(); tacho.skip()) {
      const std::string reg = tacho.rec().get_str(f.glider);
      auto& list = readings[reg];
      // An empty list means a new aircraft, so this must come before the push_back.
      if (list.empty()) registrations.push_back(reg);
      list.push_back(tacho.recno());
    }
    tacho.close_index("TACDATE");
  }
  // The answers run parallel to registrations: entry i belongs to aircraft i.
  const std::vector<bool> start_and_end = tariff::GETTMODE(registrations);

  ui::SET_PRNT(kReport);
  ui::report_line("    MOTOR GLIDER ENGINE TACHO READINGS.");
  ui::report_line("    (? indicate reading discontinuities for Start & End readings)");
  for (std::size_t i = 0; i < registrations.size(); ++i) {
    const std::string& reg = registrations[i];
    const bool by_readings = start_and_end[i];
    ui::report_line("    " + std::string(71, '*'));
    ui::report_line("    Flights for " + reg);
    db::Money previous_end;
    db::Date block;
    bool first = true;
    for (std::uint32_t n : readings[reg]) {
      const db::Rec r = tacho.rec_at(n);
      const db::Date date = r.get_date(f.date);
      // A new date starts a new block with its own headings; the flag gives the first reading its
      // heading whatever its date.
      if (first || date != block) {
        first = false;
        block = date;
        ui::report_line("");
        ui::report_line("    " + ui::short_date(date) + " " + reg + std::string(24, ' ') +
                        (by_readings ? "FLIGHT---   TACHO----------  TIME"
                                     : "FLIGHT---   TACHO UNITS      TIME"));
        ui::report_line(
            by_readings
                ? "        P1              P2                UP DOWN   START      END   ENTERED"
                : "        P1              P2                UP DOWN      USED          ENTERED");
      }
      const std::string pilots_and_times = "        " + r.get_str(f.p1) + " " + r.get_str(f.p2) +
                                           " " + r.get_str(f.up) + " " + r.get_str(f.dn) + " ";
      const db::Money start = reading(r, f.start), end = reading(r, f.end);
      if (by_readings) {
        // A reading that starts at 105.30 after one that ended at 105.30 has no mark; a start at
        // 105.70 gets the "?".
        ui::report_line(pilots_and_times + start.str(8) + " " + end.str(8) + "  " +
                        r.get_str(f.time) + (start != previous_end ? " ?" : ""));
      } else {
        // In this mode END holds the units used, and START is not printed. The amount and 11
        // blanks take 19 characters, as the two readings with their gaps do (8 + 1 + 8 + 2), so
        // the time stays in its column.
        ui::report_line(pilots_and_times + end.str(8) + std::string(11, ' ') + r.get_str(f.time));
      }
      previous_end = end;
    }
    ui::report_line("");
  }
  ui::FOOTER();
  // The report must be closed before TAC_REP shows the file.
  ui::close_report();
  return true;
}

}  // namespace tbk::flylog
