/*
 * Lets the user pick a past month and then a day, and makes that day the working one. Months and
 * days come from both the monthly flight files and the ledger, so a day with entries but no
 * flights can be chosen. The day list shows the fees of each day with a running total, read
 * through a temporary date index. Only after both picks is the working date changed and the day's
 * flights appended to the current log.
 */
#include "flylog/day_choice.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounts/tables.h"
#include "flylog/flights.h"
#include "flylog/monthly_logs.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "store/monthly_files.h"
#include "ui/menu_box.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"

namespace tbk::flylog {

namespace {

// The months that can be reviewed, oldest first: every monthly file, and every month of the
// ledger's entries that has no file (so its days can still be looked at).
std::vector<MonthlyFile> review_months(const std::set<db::Date>& entry_dates) {
  std::vector<MonthlyFile> months = monthly_files_newest_first();
  for (db::Date d : entry_dates) {
    // Months are compared by their first day. The search also sees months added by this loop, so
    // several entries in one month add it once.
    const db::Date first = db::Date::from_ymd(d.year(), d.month(), 1);
    if (std::none_of(months.begin(), months.end(),
                     [&](const MonthlyFile& m) { return m.month == first; }))
      months.push_back({store::monthly_file_name(d), first});
  }
  // Oldest first puts the newest month last, which is where the menu in GET_REVIEW starts.
  std::sort(months.begin(), months.end(),
            [](const MonthlyFile& a, const MonthlyFile& b) { return a.month < b.month; });
  return months;
}

}  // namespace

std::set<db::Date> ledger_dates() {
  db::Table& acc = accounts::acc();
  const int date = acc.field_index("DATE");
  std::set<db::Date> dates;
  // Reads by record number, so the ledger's current record is not used. The set sorts the dates
  // and drops repeats.
  for (std::uint32_t n = 1, last = acc.reccount(); n <= last; ++n)
    if (acc.visible(n)) dates.insert(acc.rec_at(n).get_date(date));
  // Entries without a date would otherwise produce a month of their own in the menu.
  dates.erase(db::Date());
  return dates;
}

// The table must already be ordered by DATE, as the seek and the loop rely on it, and its current
// record is moved. Entries whose code starts with "V" are left out, and a day with no entries
// gives zero.
db::Money fees_taken(db::Table& q_lst, db::Date day) {
  const int amount = q_lst.field_index("AMOUNT");
  const int code = q_lst.field_index("CODE");
  const int date = q_lst.field_index("DATE");
  db::Money sum;
  if (!q_lst.seek(db::DTOS(day), false)) return sum;
  for (; !q_lst.eof() && q_lst.get_date(date) == day; q_lst.skip())
    if (!q_lst.rec().raw(code).starts_with('V')) sum += q_lst.get_money(amount);
  return sum;
}

// Appends to whatever the current log already holds, then goes to its top for the next reader.
void load_day(db::Table& monthly, db::Date day) {
  const FlightReader reader(monthly);
  db::append_from(c_log(), monthly,
                  [&reader, day](const db::Rec& r) { return reader.date(r) == day; });
  c_log().go_top();
}

bool GET_REVIEW() {
  const ui::Settings& s = ui::settings();
  const std::set<db::Date> entry_dates = ledger_dates();
  const std::vector<MonthlyFile> months = review_months(entry_dates);
  std::vector<std::string> month_items;
  month_items.reserve(months.size());
  for (const MonthlyFile& m : months)
    month_items.push_back(fmt::format(" {:04}  {}", m.month.year(), db::CMONTH(m.month)));
  // The item count is passed as the starting choice, so the newest month is selected.
  const int month_choice =
      ui::MENU_BOX(0, 0, 40, 23, s.MENU_COL, month_items, " Review Log when?    (ESC exits) ", true,
                   static_cast<int>(month_items.size()), false);
  if (month_choice == 0) return false;
  const MonthlyFile& month = months[static_cast<std::size_t>(month_choice - 1)];

  const std::unique_ptr<db::Table> file = open_monthly(month.name);
  std::set<db::Date> days;
  std::uint32_t flights = 0;
  // A month known only from the ledger may have no file; its days then come from the entries alone
  // and the flight count stays 0.
  if (file) {
    flights = file->reccount();
    const FlightReader reader(*file);
    for (std::uint32_t n = 1; n <= flights; ++n) {
      const db::Date d = reader.date(file->rec_at(n));
      // Records dated outside the chosen month are kept out of the day list.
      if (same_month(d, month.month)) days.insert(d);
    }
  }
  for (db::Date d : entry_dates)
    if (same_month(d, month.month)) days.insert(d);

  std::vector<db::Date> day_list(days.begin(), days.end());
  std::vector<std::string> day_items;
  {
    db::Table& q = db::areas().require("Q_LST");
    const db::FilterGuard keep_order(q);
    const db::PosGuard keep_record(q);
    // Gives fees_taken the date order it needs; it is closed again before the guards go.
    q.index_on("QDATE", db::field_key(q, "DATE"));
    db::Money running;
    for (db::Date d : day_list) {
      const db::Money fees = fees_taken(q, d);
      // Fees of 20.00, 0.00 and 15.50 show running totals of 20.00, 20.00 and 35.50.
      running += fees;
      day_items.push_back(ui::short_date(d) + "    " + db::PADR(db::CDOW(d), 10) +
                          std::string(11, ' ') + fees.str(8) + std::string(13, ' ') +
                          running.str(8));
    }
    q.close_index("QDATE");
  }
  const std::string title = " " + db::STR(static_cast<double>(flights), 4) + " flts in " +
                            db::PADR(db::CMONTH(month.month), 9) +
                            "   Fees taken        Running total";
  const int day_choice = ui::MENU_BOX(0, 0, 70, 23, s.MENU_COL, day_items, title, true,
                                      static_cast<int>(day_items.size()));
  if (day_choice == 0) return false;
  const db::Date day = day_list[static_cast<std::size_t>(day_choice - 1)];
  // Set only now, so Esc in either menu leaves the date as it was. Other reports read it, such as
  // the cash box receipts in the charges breakdown.
  ui::settings().SYS_DATE = day;
  // Without a file no flights are loaded, yet the day still counts as chosen.
  if (file) load_day(*file, day);
  return true;
}

}  // namespace tbk::flylog
