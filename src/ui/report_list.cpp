/*
 * Lists the report files in a pick list and acts on the key that closed it. Each turn of the loop
 * in VIEW_TXT reads the folder, builds one entry per file in the same order, and runs the list
 * with VIEW_TXT_U as key function. VIEW_TXT_U merely ends the list; VIEW_TXT then looks at
 * term::lastkey() to tell Enter, F9 and F10 apart, so no other key may be read in between.
 */
#include "ui/report_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/term/console.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/yn_box.h"

namespace tbk::ui {

namespace {

// Pads with a zero, 7 as "07", so that the times line up.
std::string two(int n) { return fmt::format("{:02d}", n); }

void draw_list_frame(int count) {
  term::clear(0, 0, 24, 59);
  term::box(0, 0, 24, 59, term::kFrameDouble);
  term::say(1, 20, " " + db::STR(count, 3) + " EXISTING REPORTS ");
  term::say(2, 17, "(listed in production order)");
  // The headings stand over the fields of report_entry, with the list starting in column 2: date
  // at 2, time at 12, size ending at 26, name at 29. A change of a width there needs one here.
  term::say(4, 1, " Date      Time       Size  Filename                ");
  term::box(5, 1, 22, 58, term::kFrameSingle);
  term::say(23, 2, "ENTER: view.  F9: delete.  F10: delete all.  ESC to exit.");
}

}  // namespace

std::vector<os::DirEntry> report_files() {
  std::vector<os::DirEntry> files = os::list_folder(os::program_folder(), "*.TXT");
  auto when = [](const os::DirEntry& e) {
    return std::make_tuple(e.date.year, e.date.month, e.date.day, e.hour, e.minute, e.second);
  };
  // Tuples compare from the year down to the second. The test must stay a strict ">", as sorting
  // needs; files of the same second keep the order list_folder gave them.
  std::stable_sort(files.begin(), files.end(),
                   [&](const os::DirEntry& a, const os::DirEntry& b) { return when(a) > when(b); });
  return files;
}

std::string report_entry(const os::DirEntry& file) {
  const db::Date date = db::Date::from_ymd(file.date.year, file.date.month, file.date.day);
  return short_date(date) + "  " + two(file.hour) + ":" + two(file.minute) + ":" +
         two(file.second) + " " + db::STR(static_cast<double>(file.size), 6) + "  " + file.name +
         "  ";
}

term::PickAnswer VIEW_TXT_U(term::PickMode mode, int /*current*/) {
  switch (mode) {
    case term::PickMode::Top:
    case term::PickMode::Bottom:
      term::play("BELL", {});
      return term::PickAnswer::Continue;
    case term::PickMode::Key:
      switch (term::lastkey()) {
        case term::key::Esc:
          return term::PickAnswer::Abandon;
        case term::key::Enter:
        case term::key::F9:
        case term::key::F10:
          return term::PickAnswer::Select;
        default:
          return term::PickAnswer::Continue;
      }
    default:
      return term::PickAnswer::Continue;
  }
}

void VIEW_TXT() {
  const Settings& s = settings();
  term::ScreenGuard guard(0, 0, term::kRows - 1, term::kCols - 1);
  int start = 1;
  for (;;) {
    term::set_colour(s.MENU_COL);
    // Read again after each action, so deleted files disappear and deleting the last one ends the
    // loop with the message below.
    const std::vector<os::DirEntry> files = report_files();
    if (files.empty()) {
      MSG_BOX(10, 27, s.MESS_COL, "NO REPORTS EXIST", 1);
      return;
    }
    draw_list_frame(static_cast<int>(files.size()));
    std::vector<std::string> entries;
    for (const os::DirEntry& f : files) entries.push_back(report_entry(f));
    // Start can lie past the end: after Enter on entry 5 of 5 it is 6 and becomes 5, and after
    // deleting entry 5 it becomes 4. The check for no files above keeps the upper limit at 1 or
    // more.
    start = std::clamp(start, 1, static_cast<int>(entries.size()));

    term::PickList list(6, 2, 21, 57, entries);
    list.set_initial(start, 1);
    list.set_key_function(VIEW_TXT_U);
    const int chosen = list.run();
    if (chosen == 0) return;
    start = chosen;
    // The list counts from 1, the vector from 0; a choice of 0 has already returned.
    const std::string& name = files[static_cast<std::size_t>(chosen) - 1].name;
    switch (term::lastkey()) {
      case term::key::Enter:
        DISPLAY_IT(name);
        // Moves the highlight to the next report, so pressing Enter again walks down the list.
        start = chosen + 1;
        break;
      case term::key::F9:
        if (YN_BOX(10, 2, s.RED_COL, "DELETE FILE " + fit_name(name, 40) + "?  Y/N", false)) {
          try {
            os::erase_file(os::program_folder() / name);
          } catch (const os::OsError&) {
            MSG_BOX(10, 2, s.MESS_COL, "Cannot delete " + fit_name(name, 40), 3);
          }
        }
        break;
      case term::key::F10:
        if (YN_BOX(10, 2, s.RED_COL, "DELETE ALL REPORT FILES? Y/N", false)) {
          BUSY_MESS();
          // The count is not needed: the next turn lists whatever could not be deleted.
          DEL_TXT();
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace tbk::ui
