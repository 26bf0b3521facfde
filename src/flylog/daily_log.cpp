/*
 * Writes the day's complete flights as a numbered list, followed by the fees, the launches and the
 * logkeepers' duty times. The flights are fetched once and feed the list, the fee sums and the
 * launch counts, so those three agree. The day itself is taken from the first flight, and that
 * date also selects the duty periods. With no flights the date is empty and the duty section has
 * nothing to look up.
 */
#include "flylog/daily_log.h"

#include <string>
#include <utility>
#include <vector>

#include "accounts/flight_time.h"
#include "flylog/flights.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/time_formats.h"

namespace tbk::flylog {

namespace {

constexpr std::string_view kReport = "DLS.TXT";

// The day's fees by how they were paid on the spot.
struct FeeSums {
  // Cheque, cash and other make up the printed total; voucher and account are reported apart from
  // it.
  Money cheque, cash, voucher, account, other;
  void add(const Flight& f) {
    switch (f.paid) {
      case 'Q':
        cheque += f.fee();
        break;
      case 'S':
        cash += f.fee();
        break;
      case 'V':
        voucher += f.fee();
        break;
      // A blank mark and "A" both count as posted to account.
      case ' ':
      case 'A':
        account += f.fee();
        break;
      default:  // "F" among them: what the launch point means by it is its own
        other += f.fee();
    }
  }
};

// "hh:mm" (or "hhmm") of a duty period's clock time as hhmm, for FLT_MINS.
std::string hhmm(std::string_view clock) {
  // Padding to five characters keeps the second substr within the string for a short or blank
  // time. "09:30" becomes "0930".
  const std::string c = db::PADR(clock, 5);
  return c.substr(0, 2) + c.substr(3, 2);
}

// Cheque 20.00, cash 15.00 and account 40.00 give a TOTAL of 35.00, with the 40.00 on its own
// line. The TOTAL is printed even when it is zero; the other sums appear only above zero.
void report_fees(const FeeSums& s) {
  ui::report_line("");
  ui::report_line("   Todays Flying Fees ");
  if (s.cheque > Money()) ui::report_line("                paid by cheque  " + s.cheque.str(8));
  if (s.cash > Money()) ui::report_line("                paid by cash    " + s.cash.str(8));
  if (s.other > Money()) ui::report_line("                        ?       " + s.other.str(8));
  ui::report_line("                          TOTAL " + (s.cheque + s.cash + s.other).str(8));
  if (s.account > Money()) ui::report_text("   Fees Posted to account " + s.account.str(8));
  if (s.voucher > Money())
    ui::report_line(std::string(45, ' ') + "Pre-paid voucher(s)  " + s.voucher.str(8));
}

void report_launches(const std::vector<std::pair<std::string, int>>& types, std::size_t total) {
  ui::report_line("");
  ui::report_line("   Launch Summary");
  std::string line;
  // Four types go on a line, and the last type writes out whatever is pending: six types give a
  // line of four and a line of two. An empty list writes no line.
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (i % 4 == 0) line = "    ";
    line += db::STR(types[i].second, 3) + " " + types[i].first;
    if (i % 4 == 3 || i + 1 == types.size()) ui::report_line(line);
  }
  ui::report_line("   Total launches " + std::to_string(total));
}

// The duty periods of the logkeeper table on that day.
void report_logkeepers(db::Date day) {
  ui::report_line("");
  ui::report_line("      Logkeeping " + ui::short_date(day) + "     From    To         Duration");
  ui::report_line("      " + ui::H_SLINE(19) + "     " + ui::H_SLINE(5) + "   " + ui::H_SLINE(5) +
                  "      " + ui::H_SLINE(8));
  bool any = false;
  // Without the table each field number becomes -1, so the test below fails before k is ever used.
  db::Table* k = db::areas().table("KEEPER");
  const int name = k ? k->field_index("NAME") : -1;
  const int login = k ? k->field_index("LOGIN") : -1;
  const int logoff = k ? k->field_index("LOGOFF") : -1;
  const int date = k ? k->field_index("DATE") : -1;
  // The duty log comes from the launch point as it stands: one without these fields has no
  // period to show.
  if (!day.empty() && name >= 0 && login >= 0 && logoff >= 0 && date >= 0 &&
      k->field(date).type == 'D') {
    // Both guards are taken before the index and the seek disturb the table's order and current
    // record, and they outlive the closing of the index.
    const db::FilterGuard keep_order(*k);
    const db::PosGuard keep_record(*k);
    k->index_on("KEEPER", db::field_key(*k, "DATE"));
    // The index is on DATE, so a day's periods lie together. The seek finds the first and the loop
    // stops at the first record of another date.
    if (k->seek(db::DTOS(day), false)) {
      for (; !k->eof() && k->get_date(date) == day; k->skip()) {
        any = true;
        const db::Rec r = k->rec();
        const std::string on = db::PADR(r.get_str(login), 5).substr(0, 5);
        const std::string off = db::PADR(r.get_str(logoff), 5).substr(0, 5);
        std::string line = "      " + db::PADR(r.get_str(name), 15) + std::string(9, ' ') + on +
                           "   " + off + "     ";
        // A period with no log-off time is still listed, but its duration is left blank.
        if (!db::TRIM(r.get_str(logoff)).empty())
          line += ui::HM7(accounts::FLT_MINS(hhmm(r.get_str(login)), hhmm(r.get_str(logoff))));
        ui::report_line(line);
      }
    }
    k->close_index("KEEPER");
  }
  // Printed whenever no period was listed, whether for want of a date, a table, a field or a
  // matching record.
  if (!any) ui::report_line("      ???");
}

}  // namespace

void PRN_DLS() {
  write_daily_log();
  ui::DISPLAY_IT(kReport);
}

void write_daily_log() {
  const std::vector<Flight> flights = takeoff_flights("DLS", true);
  // front() must not be called on an empty list, hence the empty date in that case.
  const db::Date day = flights.empty() ? db::Date() : flights.front().date;
  ui::SET_PRNT(kReport);
  ui::report_line("");
  ui::report_line("   " + db::PADR(db::TRIM(ui::settings().CLUB_NAME), 50) + "Log for  " +
                  db::CDOW(day).substr(0, 3) + " " + ui::short_date(day));
  ui::report_line("");
  ui::report_line(std::string(15, ' ') +
                  "* = paid status:  On (A)ccount.  Che(Q)ue.  Ca(S)h. (V)oucher");
  ui::report_line("   S/n Reg P1             P2             Class    Launch  Up  h:m  Kms    Fee*");
  ui::report_line("   " + ui::H_SLINE(75));

  FeeSums sums;
  int serial = 0;
  for (const Flight& f : flights) {
    // Changed on a copy, so "EXPED" shows only in the printed line; the launch summary still
    // counts the flight under its own launch type. The text is padded to eight characters.
    Flight shown = f;
    if (f.exped) shown.launch = "EXPED   ";
    ui::report_line("   " + db::STR(++serial, 3) + " " + flight_line(shown, false));
    const std::string remark = remark_line(f);
    if (!remark.empty()) ui::report_line(remark);
    // Every listed flight is summed, so the fees match the lines above them.
    sums.add(f);
  }
  report_fees(sums);
  report_launches(launch_type_counts(flights), flights.size());
  report_logkeepers(day);
  ui::FOOTER();
  ui::close_report();
}

}  // namespace tbk::flylog
