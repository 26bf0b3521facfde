/*
 * Runs a menu over the archive settings and actions. ARC_MAN redraws the explanatory screen and
 * rebuilds the rows on each turn, because an action may have changed the parameter record or the
 * files on which both depend. The rows point to small functions without arguments, which pass the
 * fixed box places or the current settings on to the real work. Both number questions go through
 * ask_number, which alone writes to the parameter record here.
 */
#include "accounts/archive_manager.h"

#include <string>

#include "accounts/archive_files.h"
#include "accounts/archive_run.h"
#include "accounts/archive_search.h"
#include "accounts/archive_visibility.h"
#include "accounts/tables.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "store/parms_record.h"
#include "ui/field_colours.h"
#include "ui/guard.h"
#include "ui/menu_box.h"
#include "ui/settings.h"
#include "ui/tones.h"

namespace tbk::accounts {

namespace {

// Read from the record at each call, so a value just changed by ask_number is seen at once.
int parm(std::string_view field) { return static_cast<int>(store::parms_record().get_int(field)); }
std::string number(std::int64_t n) { return std::to_string(n); }

// One number of the parameter record in a framed box, refused until the rule holds.
void ask_number(int top, int left, int bottom, int right, int row, int col, std::string_view text,
                int text_col, std::string_view field, std::string_view picture, bool (*rule)(int)) {
  const auto& s = ui::settings();
  term::ScreenGuard guard(top, left, bottom, right);
  term::set_colour(s.MENU_COL);
  term::clear(top, left, bottom, right);
  term::box(top, left, bottom, right, term::kFrameSingle);
  term::say(row, text_col, text);
  // The form edits this local copy; the record is touched only after the rule has passed, and
  // Escape leaves it as it was.
  int value = parm(field);
  const ui::FieldColours fc = ui::field_colours(s.GET_COL);
  term::set_cursor_shape(term::CursorShape::Normal);
  term::EntryForm form;
  form.get(row, col, value, picture).colours(fc.enhanced, fc.unselected).valid([&] {
    return rule(value);
  });
  if (form.read() == term::FormExit::Escape) return;
  db::Table& p = store::parms_record();
  p.put_int(field, value);
  p.commit();
}

void search() { FINDARC1(); }
void period() { ARC_PERIOD(16, 10, 18, 70); }
// VISARCS is read again after the question, so the new limit is applied straight away. After
// Escape the old limit is applied instead, which can still rename archives if someone had shown
// more than it allows.
void visible_number() {
  VIS_NUMB(17, 10, 19, 70);
  LIMITVIS(parm("VISARCS"));
  ui::GOODTONE();
}
void show_hidden() { UNHIDE(hidden_archives()); }
void restore_visible() { LIMITVIS(parm("VISARCS")); }
// A new archive gets a visible name, which can bring the visible ones above the limit, so the
// limit is applied again afterwards. It is applied even when the archiving was declined.
void archive_by_hand() {
  MANPURGE();
  LIMITVIS(parm("VISARCS"));
}

void draw_screen(std::uint32_t active) {
  const auto& s = ui::settings();
  const int days = parm("ARC_DAYS");
  const int visible = parm("VISARCS");
  term::clear_screen();
  term::say_in(0, 1, db::PADC("ACCOUNT ARCHIVE MANAGER", 78), s.HEAD_COL);
  term::say(2, 1, "* Archives prevent the main ACCOUNT becoming too large, say > 1000 records");
  term::say(3, 1, db::PADC("Currently it contains " + number(active) + " active records", 78));
  term::say(4, 1, "* They may be browsed to trace member's accounts.");
  term::say(5, 1,
            days == 0
                ? "* Setup is: MANUAL ARCHIVE ONLY.   (Auto-prompting is OFF.)"
                : "* The period between making archives is set at " + number(days) + " days.");
  term::say(6, 1, "* Some reports search all visible archives, and so a method of limiting");
  term::say(7, 1, "     is needed.");
  term::say(8, 1,
            "* Currently the latest " + number(visible) +
                " archives are always kept VISIBLE, earlier ones");
  // The days covered are the visible archives times the period: 4 archives at 30 days give about
  // 120. With a period of 0 the product would say nothing, so the line ends early.
  term::say(9, 1,
            days == 0 ? "     are HIDDEN."
                      : "     are HIDDEN, this provides about " +
                            number(static_cast<std::int64_t>(visible) * days) +
                            " days of VISIBLE accounts.");
  term::say(10, 1, "* HIDDEN archives can however be made VISIBLE and vice-versa.");
  // The counts come from the folder at each redraw, so hiding, showing or archiving is reflected
  // on the next turn.
  term::say_in(11, 1,
               db::PADC("There are currently " + number(visible_archives().size()) + " visible & " +
                            number(hidden_archives().size()) + " hidden archives.",
                        78),
               s.MESS_COL);
}

}  // namespace

void ARC_PERIOD(int top, int left, int bottom, int right) {
  // The field sits in the gap of the text. With left 10 the text starts at column 15 and "days."
  // ends at 46, the three digits take 48 to 50, and the bracket opens at 54. A change of wording
  // must keep that gap.
  ask_number(top, left, bottom, right, top + 1, left + 38,
             "Enter reqd archive period, days.       (0 turns OFF)", left + 5, "ARC_DAYS", "999",
             [](int v) { return v >= 0; });
  ui::GOODTONE();
}

void VIS_NUMB(int top, int left, int bottom, int right) {
  const std::string text = "Enter maximum visible archives reqd";
  // The field follows the text by one blank: with left 10 the 35 characters take columns 20 to 54
  // and the number starts at 56. Zero is refused, so at least one archive may stay visible.
  ask_number(top, left, bottom, right, top + 1, left + 11 + static_cast<int>(text.size()), text,
             left + 10, "VISARCS", "99", [](int v) { return v > 0; });
}

// The order of the rows is the order of the menu numbers, and ARC_MAN looks a choice up by its
// place. Blank rows carry no action, which is how ARC_MAN knows to pass over them.
std::vector<ArchiveManagerRow> archive_manager_menu() {
  const int days = parm("ARC_DAYS");
  const ArchiveManagerRow blank{" "};
  return {
      {"Search archives (VISIBLE & HIDDEN) for someone", search},
      blank,
      {days == 0 ? "Switch to 'Auto-Prompt Archiving'"
                 : "Change archive PERIOD from " + number(days) + " days. (Or turn OFF)",
       period, true},
      {"Alter max number of VISIBLE archives (currently " + number(parm("VISARCS")) + ")",
       visible_number, true},
      blank,
      {"Make all HIDDEN archives VISIBLE", show_hidden, true},
      {"Restore to " + number(parm("VISARCS")) + " VISIBLE archives", restore_visible, true},
      blank,
      {"ARCHIVE ACCOUNT NOW (Manual Archive)", archive_by_hand, true},
  };
}

void ARC_MAN() {
  const auto& s = ui::settings();
  term::ScreenGuard screen(0, 0, term::kRows - 1, term::kCols - 1);
  // Removed before the first drawing, or the copy would be counted among the visible archives.
  delete_temp_copy();
  const std::uint32_t active = acc().count_visible();
  int last_choice = 1;
  for (;;) {
    draw_screen(active);
    const std::vector<ArchiveManagerRow> rows = archive_manager_menu();
    const int n = static_cast<int>(rows.size());
    const int choice = ui::MENU_BOX(14, 10, 60, n, s.MENU_COL, ui::menu_texts(rows),
                                    "Select option.  (ESC exits)", true, last_choice);
    if (choice == 0) return;
    last_choice = choice;
    const ArchiveManagerRow& row = rows[static_cast<std::size_t>(choice) - 1];
    // ui::OK() is called only for a guarded row, and a false answer returns to the menu. The
    // action is tested as well, since calling the null one of a blank row would crash.
    if ((row.guarded && !ui::OK()) || !row.action) continue;
    row.action();
  }
}

}  // namespace tbk::accounts
