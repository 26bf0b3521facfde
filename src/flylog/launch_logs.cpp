/*
 * Writes the launch-type and aerotow reports from the working log and lets the user pick between
 * them. LAUNCHLOG gathers the types and leads to LNCH_LOG or ATOWS, each of which first writes its
 * text file and then displays it. The pick list and the aerotow log are built from complete
 * flights, while a launch-type log takes in incomplete ones as well. The last pick is kept in the
 * shared flying-log state.
 */
#include "flylog/launch_logs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "flylog/flights.h"
#include "flylog/flylog_state.h"
#include "ui/menu_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/time_formats.h"

namespace tbk::flylog {

namespace {

constexpr std::string_view kAllAerotows = "All Aerotows";
constexpr std::string_view kLegend = "* = paid status:  On (A)ccount. Che(Q)ue. Ca(S)h. (V)oucher";

bool has_tug(const Flight& f) { return !db::TRIM(f.tug).empty(); }

}  // namespace

void LAUNCHLOG() {
  std::vector<std::string> types;
  // One flag for the whole day: a single complete flight with a tug is enough to offer the aerotow
  // log.
  bool tug = false;
  for (const Flight& f : log_flights(true)) {
    tug = tug || has_tug(f);
    if (std::find(types.begin(), types.end(), f.launch) == types.end()) types.push_back(f.launch);
  }
  if (types.empty()) return;
  // With one type there is nothing to pick, so its log is shown once without a menu.
  if (types.size() == 1) {
    if (tug)
      ATOWS();
    else
      LNCH_LOG(types.front());
    return;
  }
  // Sorting must come before "All Aerotows" is added, because the loop below knows that entry by
  // its last position and not by its text. With three types and a tug the list has four items, and
  // choice 4 leads to ATOWS.
  std::sort(types.begin(), types.end());
  if (tug) types.emplace_back(kAllAerotows);
  // One row per item and one more, as far as the screen goes.
  const int height = std::min(static_cast<int>(types.size()) + 1, 13);
  // A reference, so storing the choice below also sets where the menu opens on the next visit.
  int& item = flylog_state().launch_item;
  for (;;) {
    // The remembered item may come from a day with more launch types. Anything outside the present
    // list goes back to the first item before it reaches the menu.
    if (item < 1 || item > static_cast<int>(types.size())) item = 1;
    const int chosen = ui::MENU_BOX(10, 20, 40, height, ui::settings().MENU_COL, types,
                                    "Select Launch type  (ESC exits)", true, item);
    if (chosen == 0) return;
    item = chosen;
    const std::string& type = types[static_cast<std::size_t>(chosen - 1)];
    if (tug && chosen == static_cast<int>(types.size()))
      ATOWS();
    else
      LNCH_LOG(type);
  }
}

void LNCH_LOG(std::string_view launch_type) {
  write_launch_type_log(launch_type);
  ui::DISPLAY_IT("L_TYPE.TXT");
}

void write_launch_type_log(std::string_view launch_type) {
  ui::SET_PRNT("L_TYPE.TXT");
  ui::report_line("");
  ui::report_line("     " + db::TRIM(launch_type) + " ONLY LOG for " + day_name() + "  " +
                  working_date());
  ui::report_line("");
  ui::report_line(std::string(17, ' ') + std::string(kLegend));
  ui::report_line("     Reg P1             P2             Class    Launch  Up  h:m  Kms    Fee *");
  ui::report_line("     " + ui::H_SLINE(72));
  Money fees;
  // Incomplete flights are included, so the total below covers them too. A flight not yet landed
  // shows a flight time of 0.
  for (const Flight& f : takeoff_flights("UP")) {
    if (!db::same_text(f.launch, launch_type)) continue;
    report_flight("     ", f, true);
    fees += f.fee();
  }
  ui::report_line("     " + ui::H_SLINE(72));
  ui::report_line("");
  ui::report_line(std::string(55, ' ') + "Total fees: " + fees.str(8));
  ui::report_line("");
  ui::FOOTER();
  ui::close_report();
}

void ATOWS() {
  write_aerotow_log();
  ui::DISPLAY_IT("ATOWS.TXT");
}

void write_aerotow_log() {
  std::vector<Flight> flights = takeoff_flights("UP", true);
  // Flights without a tug are dropped whatever their LAUNCH says: the tug field decides what
  // counts as an aerotow here.
  std::erase_if(flights, [](const Flight& f) { return !has_tug(f); });
  // Tugs are listed in the order of their first take-off, since the flights are already in
  // take-off order. If tug A flies at 1000 and 1020 and B at 1010, A's section comes first with
  // both its flights, then B's.
  std::vector<std::string> tugs;
  for (const Flight& f : flights)
    if (std::find(tugs.begin(), tugs.end(), f.tug) == tugs.end()) tugs.push_back(f.tug);

  ui::SET_PRNT("ATOWS.TXT");
  ui::report_line("");
  ui::report_line("  AEROTOW LOG.   From Flying Log for " + day_name() + "  " + working_date());
  ui::report_line("");
  ui::report_line(std::string(17, ' ') + std::string(kLegend));
  // Declared outside the tug loop, so the totals at the foot cover all tugs together and not the
  // last one.
  Money launch_fees, soaring_fees;
  for (const std::string& tug : tugs) {
    ui::report_line("  " + tug);
    ui::report_line(
        "  Reg P1             P2             Class    Height  Up  h:m    Lnch   Soar *");
    ui::report_line("  " + ui::H_SLINE(75));
    for (const Flight& f : flights) {
      if (f.tug != tug) continue;
      // Laid out like flight_line up to the flight time, but with launch and soaring fees in
      // separate columns in place of km and the joint fee. A change to the shared columns has to
      // be made in both places.
      ui::report_line("  " + f.glider + " " + db::PADR(person(f.p1), 14) + " " +
                      db::PADR(person(f.p2), 14) + " " + f.cls + " " + f.launch.substr(0, 6) + " " +
                      f.up + ui::HM5(f.minutes()) + " " + f.l_f.str(6) + " " + f.s_f.str(6) + " " +
                      paid_letter(f));
      const std::string remark = remark_line(f);
      if (!remark.empty()) ui::report_line(remark);
      launch_fees += f.l_f;
      soaring_fees += f.s_f;
    }
    ui::report_line("  " + ui::H_SLINE(75));
    ui::report_line("");
  }
  const std::string indent(47, ' ');
  ui::report_line(indent + "       Launch fees: " + launch_fees.str(8));
  ui::report_line(indent + "      Soaring fees: " + soaring_fees.str(8));
  ui::report_line(indent + "Total aerotow fees: " + (launch_fees + soaring_fees).str(8));
  ui::report_line("");
  ui::FOOTER();
  ui::close_report();
}

}  // namespace tbk::flylog
