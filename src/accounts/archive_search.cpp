/*
 * Finds a person across the archive files from the first letters of a surname. FINDARC1 reads the
 * prefix, FINDARC2 lists the archives and takes over the screen, and FINDARC3 walks that list,
 * loading one archive at a time into the shared ACC_ARC table. Each load replaces the table's
 * records, so names are copied out as strings before the next one. Until a person is chosen an
 * archive is matched by prefix, and afterwards by the exact name.
 */
#include "accounts/archive_search.h"

#include <set>
#include <string>

#include "accounts/archive_reports.h"
#include "accounts/archive_table.h"
#include "accounts/ledger.h"
#include "accounts/name_list.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "ui/field_colours.h"
#include "ui/guard.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::accounts {

namespace {

// The distinct names in ACC_ARC that begin with the prefix, in name order, less those turned
// down: from where a soft look-up of the prefix lands on.
std::vector<std::string> candidates(std::string_view prefix, const std::set<std::string>& refused) {
  db::Table& t = acc_arc();
  const db::Index& ix = name_index(t, kArcNameOrder);
  const int name = t.field_index("NAME");
  std::vector<std::string> out;
  bool exact = false;
  for (std::size_t p = ix.lower_bound(prefix, &exact); p < ix.size(); ++p) {
    const std::string n(t.rec_at(ix.recno_at(p)).raw(name));
    // Names sharing the prefix lie side by side in name order, so the first mismatch ends the
    // scan.
    if (n.compare(0, prefix.size(), prefix) != 0) break;
    // A person has a record for each entry, and equal names are adjacent, so comparing with the
    // last name kept is enough to drop repeats.
    if ((out.empty() || out.back() != n) && !refused.count(n)) out.push_back(n);
  }
  return out;
}

// Offers a new account to a person the name list does not hold.
void offer_new_account(const std::string& name) {
  const auto& s = ui::settings();
  if (IN_ALLNAME(name)) return;
  if (!ui::YN_BOX(
          12, 0, s.RED_COL,
          db::PADC(db::TRIM(name) + " has no current account.  Start a NEW one?     Y/N", 73),
          true))
    return;
  // Nothing is created unless this second check passes as well.
  if (!ui::OK()) return;
  NEW_ACCNT(name);
  SET_ALLNAM();
  ui::GOODTONE();
  ui::MSG_BOX(
      13, 0, s.RED_COL,
      db::PADC("Statement for " + db::TRIM(name) + " is in PERSONAL ACCOUNTS.  Hit a key", 73), 0);
}

}  // namespace

void FINDARC1() {
  const auto& s = ui::settings();
  std::string surname(15, ' ');
  {
    // The guard's block ends before FINDARC2 is called, so the prompt box is gone when the search
    // takes the screen.
    term::ScreenGuard guard(16, 10, 19, 70);
    term::set_colour(s.MENU_COL);
    term::clear(16, 10, 19, 70);
    term::box(16, 10, 19, 70, term::kFrameSingle);
    const std::string prompt = " Enter Surname (Or first part of)";
    term::say(18, 15, prompt);
    const ui::FieldColours fc = ui::field_colours(s.GET_COL);
    term::set_cursor_shape(term::CursorShape::Normal);
    term::EntryForm form;
    form.get(18, 15 + static_cast<int>(prompt.size()), surname, "@!")
        .colours(fc.enhanced, fc.unselected);
    if (form.read() == term::FormExit::Escape) return;
  }
  // The trimming matters: "SMI" with its 12 padding blanks would match no longer name such as
  // SMITH.
  const std::string prefix = db::ALLTRIM(db::UPPER(surname));
  if (prefix.empty()) return;
  FINDARC2(prefix);
}

void FINDARC2(std::string_view prefix) {
  delete_temp_copy();
  const std::vector<ArchiveFile> archives = all_archives();
  if (archives.empty()) {
    ui::MSG_BOX(18, 10, ui::settings().MESS_COL, "No archives to search.", 3);
    return;
  }
  // Taken before the clearing, so that the caller's screen is what gets put back.
  term::ScreenGuard screen(0, 0, term::kRows - 1, term::kCols - 1);
  term::clear_screen();
  FINDARC3(archives, prefix);
}

void FINDARC3(const std::vector<ArchiveFile>& archives, std::string_view prefix_in) {
  const auto& s = ui::settings();
  db::AreaGuard keep_area;
  std::string prefix(prefix_in);
  std::string chosen;  // 15 characters once somebody is chosen
  std::set<std::string> refused;
  bool offered = false;
  // level counts from 1, the newest archive; step is 1 towards older archives and -1 towards newer
  // ones, and also carries the search past archives without the person.
  int level = 1, step = 1, last_choice = 1;
  const int oldest = static_cast<int>(archives.size());
  for (;;) {
    if (level > oldest) {
      if (!chosen.empty()) {
        ui::MSG_BOX(18, 10, s.MESS_COL, "No more to search. " + db::TRIM(chosen), 0);
      } else {
        ui::BADTONE();
        ui::MSG_BOX(18, 10, s.MESS_COL, "Nothing found for " + prefix, 0);
      }
      break;
    }
    // Only a step of -1 leads here, and that needs a chosen person, so the name is filled.
    if (level == 0) {
      ui::MSG_BOX(10, 10, s.MESS_COL, "No more to search. " + db::TRIM(chosen), 0);
      break;
    }
    ui::MSG_BOX(
        0, 0, s.MESS_COL,
        db::PADC("Searching archive level " + db::STR(level, 3) + " for " + db::TRIM(prefix), 73),
        ui::kStay);
    // A damaged file leaves the table empty, so its level is passed over like one without the
    // person.
    const ArchivePeriod period = fill_acc_arc(archives[static_cast<std::size_t>(level) - 1].path);
    if (chosen.empty()) {
      const std::vector<std::string> names = candidates(prefix, refused);
      if (names.empty()) {
        level += step;
        continue;
      }
      const int choice =
          ui::MENU_BOX(2, 15, 50, 21, s.MENU_COL, names,
                       "Select if found,  or ESC continues search", true, last_choice);
      if (choice == 0) {
        // Every name offered is remembered, so older archives offer only names not yet turned
        // down.
        refused.insert(names.begin(), names.end());
        level += step;
        continue;
      }
      last_choice = choice;
      chosen = names[static_cast<std::size_t>(choice) - 1];
      prefix = chosen;
    } else if (find_name(acc_arc(), kArcNameOrder, chosen) == 0) {
      level += step;
      continue;
    }
    ARC_STAT(chosen, period.start, period.end, level, true);
    // Offered once in a search, after the first statement, whatever the answer.
    if (!offered) offer_new_account(chosen);
    offered = true;
    const std::vector<std::string> ways = {"Earlier archive", "Later archive"};
    const int way =
        ui::MENU_BOX(18, 10, 60, 3, s.MENU_COL, ways,
                     "Continue search for " + db::TRIM(chosen) + " in next:  (ESC exits)", true);
    if (way == 0) break;
    // From level 2, "Earlier archive" goes to level 3 and "Later archive" to level 1.
    step = way == 1 ? 1 : -1;
    level += step;
  }
}

}  // namespace tbk::accounts
