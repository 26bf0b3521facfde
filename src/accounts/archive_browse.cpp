/*
 * Shows archived periods in a browse window, one archive per turn of a loop. ACC_ARC loads the
 * archive of the current level into ACC_ARC's work area, runs the browse, and then reads from
 * `end` whether to leave or to move one level up or down. ACC_ARC_UDF handles the keys during the
 * browse and reports back through that shared variable, so it must set `end` before it returns
 * End.
 */
#include "accounts/archive_browse.h"

#include <string>
#include <vector>

#include "accounts/accounts_state.h"
#include "accounts/archive_files.h"
#include "accounts/archive_reports.h"
#include "accounts/archive_table.h"
#include "accounts/pickers.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/term/console.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::accounts {

using db::Date;

term::BrowseAnswer ACC_ARC_UDF(term::Browse& browse, term::BrowseMode mode, Date start,
                               Date end_date, int level, ArchiveBrowseEnd& end) {
  const auto& s = ui::settings();
  term::say_in(
      23, 1,
      db::PADC("TYPE NAME To SEEK   ENTER for STATEMENT  F2 earlier  F8 later   (ESC exits)", 78),
      s.MENU_COL);
  if (browse.column() != 0) browse.set_column(0);
  // Calls in other modes only repaint the key line and put the bar back in the first column; the
  // last key is looked at in Key mode alone.
  if (mode != term::BrowseMode::Key) return term::BrowseAnswer::Continue;
  db::Table& t = acc_arc();
  const int k = term::lastkey();
  switch (k) {
    case term::key::F2:
      end = ArchiveBrowseEnd::Earlier;
      return term::BrowseAnswer::End;
    case term::key::F8:
      end = ArchiveBrowseEnd::Later;
      return term::BrowseAnswer::End;
    case term::key::Enter: {
      if (t.eof()) return term::BrowseAnswer::Continue;
      // The record number is taken before the statement and gone back to afterwards, so the bar
      // stays on the same entry whatever records the statement visited.
      const std::uint32_t at = t.recno();
      ARC_STAT(t.get_str("NAME"), start, end_date, level, true);
      t.go_to(at);
      return term::BrowseAnswer::RefreshAll;
    }
    case term::key::Esc:
      if (ui::YN_BOX(10, 10, s.RED_COL, db::PADC("Exit Browser?         Y/N", 53), true, 'Y')) {
        end = ArchiveBrowseEnd::Exit;
        return term::BrowseAnswer::End;
      }
      return term::BrowseAnswer::Continue;
    default:
      break;
  }
  // The search text lives in accounts_state, so it carries over from one key to the next. The
  // window is redrawn only when type_ahead returns true.
  if (is_letter_key(k))
    return type_ahead(t, accounts_state().arc_search, k) ? term::BrowseAnswer::RefreshAll
                                                         : term::BrowseAnswer::Continue;
  return term::BrowseAnswer::Continue;
}

void ACC_ARC(std::string_view name) {
  const auto& s = ui::settings();
  // The temporary copy must go before the listing, or it would be shown as level 1.
  delete_temp_copy();
  const std::vector<ArchiveFile> archives = visible_archives();
  if (archives.empty()) {
    ui::MSG_BOX(10, 10, s.RED_COL, "No Account Archives yet.   Hit a key.", 0);
    return;
  }
  db::AreaGuard keep_area;
  term::ScreenGuard screen(0, 0, term::kRows - 1, term::kCols - 1);
  const int oldest = static_cast<int>(archives.size());
  int level = 1;
  for (;;) {
    ui::BUSY_MESS();
    const ArchivePeriod period = fill_acc_arc(archives[static_cast<std::size_t>(level) - 1].path);
    db::areas().select("ACC_ARC");
    db::Table& t = acc_arc();
    // Each archive is opened at the name passed in, not at the person last under the bar.
    if (!seek_name(t, kArcNameOrder, name)) t.go_top();

    term::set_colour(s.HILITE_COL);
    term::clear(0, 0, term::kRows - 1, term::kCols - 1);
    term::box(0, 0, term::kRows - 1, term::kCols - 1, term::kFrameDouble);
    term::say_in(0, 10,
                 db::PADC(db::DTOC(period.start) + " to " + db::DTOC(period.end) +
                              "   (Archive Level " + std::to_string(level) + ")",
                          58),
                 s.RED_COL);
    ui::GOODTONE();
    term::set_colour(s.LIST_COL);
    term::Browse b(t, 1, 1, 21, term::kCols - 2);
    b.add_field("NAME").add_field("DATE").add_field("DEBIT").add_field("CREDIT").add_field(
        "DETAILS");
    // Exit is the starting value, so a browse that ends without the key function setting `end`
    // leaves the loop.
    ArchiveBrowseEnd end = ArchiveBrowseEnd::Exit;
    b.set_key_function([&](term::BrowseMode mode, int) {
      return ACC_ARC_UDF(b, mode, period.start, period.end, level, end);
    });
    b.run();
    switch (end) {
      case ArchiveBrowseEnd::Exit:
        return;
      case ArchiveBrowseEnd::Earlier:
        // With three archives F2 goes from level 1 to 2 to 3; at 3 the message comes up and the
        // same archive is loaded again.
        if (level < oldest)
          ++level;
        else
          ui::MSG_BOX(10, 10, s.RED_COL, "No earlier archives", 3);
        break;
      case ArchiveBrowseEnd::Later:
        if (level == 1) return;
        --level;
        break;
    }
  }
}

}  // namespace tbk::accounts
