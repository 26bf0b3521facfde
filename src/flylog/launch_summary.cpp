/*
 * Writes the day's launch summary from all the flights in the working log, complete or not.
 * LCH_SUMMAR displays the file when write_launch_summary reports that it wrote one. The counts,
 * times and longest flights come as plain lines from summary_lines, which the writer indents,
 * while FIRST_LNCH and LAST_LNCH read the log again for themselves.
 */
#include "flylog/launch_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "flylog/flights.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/time_formats.h"

namespace tbk::flylog {

namespace {

constexpr std::string_view kReport = "LAUNCH.TXT";

// Restores the leading zeros that a number loses: 905 becomes "0905".
std::string four_digits(int hhmm) { return fmt::format("{:04}", hhmm); }

std::string pilots_of(const Flight& f) {
  std::string who = " " + db::TRIM(person(f.p1));
  if (!f.solo()) who += " & " + db::TRIM(person(f.p2));
  return who + " in " + f.glider + "  " + f.launch;
}

// The summary's own lines, before the 10-blank indent.
std::vector<std::string> summary_lines(const std::vector<Flight>& flights) {
  const std::vector<std::pair<std::string, int>> types = launch_type_counts(flights);
  // Two passes: the first finds the greatest flight time among flights with a landing time, the
  // second collects every flight that equals it. Flights of 35, 52 and 52 minutes give 52 and two
  // entries.
  int longest = 0;
  for (const Flight& f : flights)
    if (!db::TRIM(f.dn).empty()) longest = std::max(longest, f.minutes());
  // Points into the caller's vector, which must stay unchanged until the lines are built.
  // pilots_of copies what it needs into text.
  std::vector<const Flight*> longest_flights;
  for (const Flight& f : flights)
    if (!db::TRIM(f.dn).empty() && f.minutes() == longest) longest_flights.push_back(&f);

  std::vector<std::string> lines;
  lines.reserve(types.size() + 8);
  for (const auto& [type, count] : types) lines.push_back(type + "  " + db::STR(count, 4));
  lines.push_back("");
  lines.push_back("First launch " + FIRST_LNCH() + "          Last launch " + LAST_LNCH());
  lines.push_back("");
  const std::string time = ui::HM7(longest);
  // One flight is named alone and up to five joint ones are named line by line. Six or more give
  // just their number, which limits the length of the list.
  if (longest_flights.size() == 1) {
    lines.push_back("Longest flight was " + db::ALLTRIM(time) + " by:");
    lines.push_back(pilots_of(*longest_flights.front()));
  } else if (longest_flights.size() > 5) {
    lines.push_back(" " + db::STR(static_cast<double>(longest_flights.size()), 3) +
                    " joint longest flights of " + db::ALLTRIM(time));
  } else {
    lines.push_back("Joint longest flights of " + time + " by:");
    for (const Flight* f : longest_flights) lines.push_back(pilots_of(*f));
  }
  return lines;
}

}  // namespace

std::string FIRST_LNCH() {
  // Starts from the latest time of day, which therefore also stands for no take-off found. Values
  // of 0 are skipped so that they cannot win as the earliest: 0, 1105 and 930 give 930, returned
  // as "0930".
  int first = 2359;
  for (const Flight& f : log_flights()) {
    const int up = clock_value(f.up);
    if (up > 0 && up < first) first = up;
  }
  return four_digits(first);
}

std::string LAST_LNCH() {
  // Needs no test for 0, since a zero can never exceed the starting value.
  int last = 0;
  for (const Flight& f : log_flights()) last = std::max(last, clock_value(f.up));
  return four_digits(last);
}

void LCH_SUMMAR() {
  if (write_launch_summary()) ui::DISPLAY_IT(kReport);
}

bool write_launch_summary() {
  const std::vector<Flight> flights = log_flights();
  // Returns before SET_PRNT, so an empty log opens no report, and the false result keeps
  // LCH_SUMMAR from displaying a LAUNCH.TXT left from before.
  if (flights.empty()) return false;
  const std::string indent(10, ' ');
  ui::SET_PRNT(kReport);
  ui::report_line("");
  ui::report_line(indent + "Launch Summary for " + db::TRIM(ui::settings().CLUB_NAME) + " on " +
                  day_name() + "  " + working_date());
  ui::report_line(indent + ui::H_SLINE(68));
  ui::report_line("");
  for (const std::string& line : summary_lines(flights)) ui::report_line(indent + line);
  ui::report_line("");
  ui::report_line(indent + ui::H_SLINE(68));
  ui::report_line("");
  ui::report_line(indent + "Runway(s) used:");
  ui::report_line(indent + ui::H_SLINE(15));
  ui::report_line("");
  ui::report_line("");
  ui::report_line(indent + "Incidents:");
  ui::report_line(indent + ui::H_SLINE(10));
  for (int i = 0; i < 6; ++i) ui::report_line("");
  ui::report_line(indent + "Reported by:");
  ui::report_line(indent + ui::H_SLINE(12));
  ui::report_line("");
  ui::FOOTER();
  ui::close_report();
  return true;
}

}  // namespace tbk::flylog
