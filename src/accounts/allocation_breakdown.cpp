/*
 * Builds a dated report of debits and credits from ledger-shaped files. TRACE copies the current
 * ledger in beside the archives, puts the readable files oldest first, asks for category, span and
 * form, and hands them to write_breakdown. There one Breakdown takes the entries of the files in
 * turn, so its totals and balance run on from file to file, while read_file sorts and filters a
 * single file. The files must come oldest first, since Breakdown notices a new day only by
 * comparing an entry with the one before it.
 */
#include "accounts/allocation_breakdown.h"

#include <algorithm>

#include "accounts/archive_files.h"
#include "accounts/archive_span.h"
#include "accounts/archive_table.h"
#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::accounts {

namespace fs = std::filesystem;
using db::Date;
using db::Money;
using db::STR;

namespace {

// The lines of the report as the entries come, in date order.
class Breakdown {
 public:
  explicit Breakdown(bool summary) : summary_(summary) {}

  void entry(Date date, std::string_view name, std::string_view details, Money debit,
             Money credit) {
    // The finished day is closed before the new amounts are added, because close_day prints the
    // day sums and then clears them; adding first would put this entry under the day before.
    const bool new_day = any_ && date != day_;
    if (new_day) close_day();
    any_ = true;
    day_debit_ += debit;
    day_credit_ += credit;
    total_debit_ += debit;
    total_credit_ += credit;
    if (!summary_) {
      // In the detailed form the balance moves with each entry: a debit of 10.00 and then a credit
      // of 4.00 show -10.00 and -6.00. The date stands only on a day's first line; first_ covers
      // the opening entry, for which new_day is still false.
      balance_ += credit - debit;
      const std::string when = new_day || first_ ? db::DTOC(date) : std::string(8, ' ');
      ui::report_line("   " + when + "  " + std::string(name) + " " + std::string(details) + " " +
                      STR(debit, 7, 2) + " " + STR(credit, 7, 2) + " " + STR(balance_, 10, 2));
    }
    first_ = false;
    day_ = date;
  }

  void finish() {
    // The last day has no later entry to close it, so it is closed here; with no entries only the
    // closing totals are written.
    if (any_) close_day();
    if (summary_) {
      ui::report_line(std::string(19, ' ') + std::string(22, '-'));
      ui::report_line("                     Debits       Credits");
      ui::report_line("     Totals:     " + STR(total_debit_, 10, 2) + "    " +
                      STR(total_credit_, 10, 2));
      ui::report_line("");
    } else {
      ui::report_line(std::string(50, ' ') + std::string(26, '-'));
      ui::report_line(std::string(33, ' ') + "Total debits  " + STR(total_debit_, 10, 2));
      ui::report_line(std::string(33, ' ') + "     credits          " + STR(total_credit_, 10, 2));
      ui::report_line(std::string(33, ' ') + "     BALANCE                     " +
                      STR(total_credit_ - total_debit_, 10, 2));
    }
  }

 private:
  void close_day() {
    if (summary_) {
      // In the summary form the balance moves once a day, here, and entry() leaves it alone;
      // adding in both places would count the day twice.
      balance_ += day_credit_ - day_debit_;
      ui::report_line("     " + db::DTOC(day_) + "     " + STR(day_debit_, 9, 2) + "     " +
                      STR(day_credit_, 9, 2) + "     " + STR(balance_, 10, 2));
    } else {
      ui::report_line(std::string(14, ' ') + "(" + db::DTOC(day_) + " Sub totals:   Debit " +
                      STR(day_debit_, 9, 2) + " " + "  Credit " + STR(day_credit_, 9, 2) + ")");
      ui::report_line("");
    }
    day_debit_ = day_credit_ = Money();
  }

  bool summary_;
  bool any_ = false, first_ = true;
  Date day_;
  Money day_debit_, day_credit_, total_debit_, total_credit_, balance_;
};

// Reads one file in date order into the breakdown.
void read_file(const fs::path& file, const AllocationCategory& category, Date start, Date end,
               Breakdown& out) {
  db::AreaGuard keep_area;
  db::Table& t = db::areas().use_new(file, "TRACE");
  t.index_on("TRDATE", db::field_key(t, "DATE"));
  const AccFields f(t);
  for (t.go_top(); !t.eof(); t.skip(1)) {
    // FIX_RF can recode the entry, so it runs before the code is read for the category test.
    FIX_RF();
    const db::Rec r = t.rec();
    const Date date = r.get_date(f.DATE);
    if (date < start || date > end) continue;
    const std::string code = db::UPPER(r.get_str(f.CODE));
    // Only the first letter of the code counts. An entry with an empty code appears under the ALL
    // category alone.
    if (category.letter != 0 && (code.empty() || code[0] != category.letter)) continue;
    // A brought-forward entry repeats the sum of entries already archived, so taking it would
    // count them twice. The category test would not stop it: the archive run gives it the code x,
    // which upper-cased matches the letter X.
    if (r.raw(f.DETAILS).substr(0, kBroughtForward.size()) == kBroughtForward) continue;
    out.entry(date, r.raw(f.NAME), r.raw(f.DETAILS), money_of(r, f.DEBIT), money_of(r, f.CREDIT));
  }
  db::areas().close();
}

// The first or the last DATE of a ledger-shaped file (empty when it has no entries).
Date date_edge(const fs::path& file, bool last) {
  auto t = db::Table::open(file, db::Table::Mode::ReadOnly);
  const int f = t->field_index("DATE");
  Date edge;
  for (std::uint32_t n = 1; n <= t->reccount(); ++n) {
    const Date d = t->rec_at(n).get_date(f);
    if (d.empty()) continue;
    // An empty edge takes the first dated record whatever its date; after that only a strictly
    // later or earlier one replaces it.
    if (edge.empty() || (last ? d > edge : d < edge)) edge = d;
  }
  return edge;
}

}  // namespace

std::string write_breakdown(const std::vector<fs::path>& files, const AllocationCategory& category,
                            Date start, Date end, bool summary) {
  // No category has the letter A, so the report of all entries never shares a name with another
  // category's.
  const std::string name =
      std::string("TRACE_") + (category.letter ? category.letter : 'A') + ".TXT";
  ui::SET_PRNT(name);
  ui::report_line("");
  ui::report_line("   Period from " + db::DTOC(start) + " to " + db::DTOC(end) + " inclusive.");
  ui::report_line("   " + std::string(category.name) + ".");
  if (summary) {
    ui::report_line("   Daily Summary.");
    ui::report_line("                     Debits       Credits        Balance");
  } else {
    ui::report_line("                             Details                Debit  Credit    Balance");
  }
  Breakdown out(summary);
  for (const fs::path& f : files) read_file(f, category, start, end, out);
  out.finish();
  ui::FOOTER();
  ui::close_report();
  return name;
}

void TRACE() {
  const auto& s = ui::settings();
  // The copy is made before the archives are listed, so that visible_archives finds it as one more
  // file. Its number 999999 sorts it to the front, and the reversal below puts it last, as the
  // newest period.
  db::copy_to(acc(), temp_copy_path());
  std::vector<fs::path> files;
  for (const ArchiveFile& a : visible_archives())
    if (archive_readable(a.path)) files.push_back(a.path);
  std::reverse(files.begin(), files.end());
  const Date earliest = date_edge(files.front(), false);
  const Date latest = date_edge(files.back(), true);

  std::vector<std::string> items;
  for (const AllocationCategory& c : kAllocationCategories) items.emplace_back(c.name);
  const int item = ui::MENU_BOX(10, 5, 70, 9, s.MENU_COL, items, "Select Item", false);
  // An answer below 1 is raised to 1 and so takes the first category, ALL Account Entries.
  const AllocationCategory& category =
      kAllocationCategories[static_cast<std::size_t>(std::max(item, 1)) - 1];
  const ArchiveSpan span = ask_archive_span(earliest, latest);
  const bool summary =
      ui::YN_BOX(10, 0, s.QUE_COL, db::PADC("Daily balance summary only?  Y/N", 73), true);
  const std::string report = write_breakdown(files, category, span.start, span.end, summary);
  ui::DISPLAY_IT(report);
  // Left on disk, the copy would be listed as the newest visible archive.
  delete_temp_copy();
}

}  // namespace tbk::accounts
