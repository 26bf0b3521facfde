/*
 * Writes a person's statement from the archive loaded in ACC_ARC to a report file, then shows or
 * prints it. ARC_STAT and PRN_ARC share write_statement and differ only in what they do with the
 * closed file. ACC_TRACE chooses the archive first, loads it with fill_acc_arc and then calls one
 * of them; other callers must have loaded the archive themselves.
 */
#include "accounts/archive_reports.h"

#include <string>
#include <vector>

#include "accounts/archive_files.h"
#include "accounts/archive_table.h"
#include "accounts/statements.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "ui/busy.h"
#include "ui/msg_box.h"
#include "ui/printing.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"

namespace tbk::accounts {

using db::Date;
using db::Money;

namespace {

// Writes the statement file and returns its balance; the file's name in `file`.
Money write_statement(std::string_view name, Date start, Date end, int level, std::string& file) {
  // Puts the caller's area and record back on return, so a browse standing in ACC_ARC keeps its
  // place.
  db::AreaPosGuard keep;
  db::areas().select("ACC_ARC");
  db::Table& t = acc_arc();
  file = statement_file(name);
  ui::SET_PRNT(file);
  Money balance;
  if (seek_name(t, kArcNameOrder, name)) {
    balance = STATEMENTA(name, start, end, level);
  } else {
    ui::report_line("");
    ui::report_line("        Statement");
    period_lines(start, end, level);
    ui::report_line("");
    ui::report_line("        Nothing this period for " + ui::TWIST(name));
    ui::report_line("");
  }
  ui::FOOTER();
  // The report is closed before the callers show or print it by its file name.
  ui::close_report();
  return balance;
}

}  // namespace

Money ARC_STAT(std::string_view name, Date start, Date end, int level, bool show) {
  std::string file;
  const Money balance = write_statement(name, start, end, level, file);
  // With show false the file is still written and the balance returned.
  if (show) ui::DISPLAY_IT(file);
  return balance;
}

Money PRN_ARC(std::string_view name, Date start, Date end, int level) {
  std::string file;
  const Money balance = write_statement(name, start, end, level, file);
  ui::PRINTIT(file);
  return balance;
}

bool ACC_TRACE(std::string_view name, bool print, bool show) {
  const auto& s = ui::settings();
  delete_temp_copy();
  const std::vector<ArchiveFile> archives = visible_archives();
  const int oldest = static_cast<int>(archives.size());
  if (oldest == 0) {
    ui::MSG_BOX(10, 10, s.RED_COL, "No Account Archives yet.   Hit a key.", 0);
    return false;
  }
  // Older while an archive holds only the brought-forward entry; back to the newer one when
  // an archive does not hold the person at all.
  int level = 1;
  bool found = false;
  ui::BUSY_BAR(ui::BUSY_OPEN, oldest);
  for (;;) {
    const int presence = archive_presence(archives[static_cast<std::size_t>(level) - 1].path, name);
    ui::BUSY_BAR(ui::BUSY_SHOW, level);
    // Presence 1 means only a brought-forward entry, so the search goes one archive older.
    // Presences of 1, 1 and 2 stop at level 3; when the oldest archive also gives 1, the search
    // stops there and counts as found.
    if (presence == 1 && level < oldest) {
      ++level;
      continue;
    }
    if (presence == 0) {
      // Presences of 1 and then 0 step back from level 2 to level 1, which is used. A 0 in the
      // newest archive gives level 0, which is no archive, so nothing is found.
      --level;
      found = level > 0;
    } else {
      found = true;
    }
    break;
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  if (!found) {
    ui::MSG_BOX(10, 0, s.MESS_COL,
                db::PADC("Not found. Try searching account archives for " + ui::TWIST(name) +
                             "  Hit a key.",
                         73),
                0);
    // True here too, because false is kept for having no archives.
    return true;
  }
  const ArchivePeriod period = fill_acc_arc(archives[static_cast<std::size_t>(level) - 1].path);
  if (print)
    PRN_ARC(name, period.start, period.end, level);
  else
    ARC_STAT(name, period.start, period.end, level, show);
  return true;
}

}  // namespace tbk::accounts
