/*
 * Runs the memo screens: a menu leads to writing a memo or to the pending ones, and a separate
 * check offers the inbox memos from or about one member. The member's name picks the file, MEMO_TL
 * for the outbox and MEMO_LT for the inbox. Writing, editing and replying share one editor
 * routine, and reading goes through one view file. The list screens work on names gathered
 * beforehand, so they return after a deletion instead of showing a name whose memo is gone.
 */
#include "link/memo_screen.h"

#include <optional>

#include "accounts/pickers.h"
#include "link/link_files.h"
#include "link/memos.h"
#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/os/text_file.h"
#include "platform/term/console.h"
#include "platform/term/memo_editor.h"
#include "ui/guard.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::link {

namespace {

// One file for whatever memo is being shown; each FILE_READ writes it anew.
constexpr std::string_view kViewFile = "L_MEMO.MEM";

// The NAME of the current record of the selected table; "" when it has no such field.
std::string current_name() {
  const db::Table* t = db::areas().table(db::areas().selected());
  if (!t || t->field_index("NAME") < 0) return {};
  return t->get_str("NAME");
}

// The memo editor for a member's outbox memo, starting from the text of start_file when it is
// there. What is kept replaces the outbox memo.
void edit_outbox_memo(std::string_view name, std::string_view title,
                      const std::string& start_file) {
  const ui::Settings& s = ui::settings();
  // An edit starts from the outbox memo itself, a reply from the member's inbox memo, so the
  // answer is written below the text received. The save goes to the outbox file in both cases, and
  // a reply leaves the inbox memo as it was.
  const std::optional<std::string> start = read_memo(start_file);
  term::ScreenGuard keep(10, 0, 24, 79);
  term::box(10, 0, 24, 79, term::kFrameSingle);
  term::say_in(10, 25, std::string(title) + ui::CASED(ui::TWIST(name)), s.HEAD_COL);
  term::say_in(24, 10, "Press Ctrl-W  to SAVE in Outbox.        ESC leaves unchanged.", s.MENU_COL);
  term::MemoOptions o;
  // Rows 11 to 23 and columns 1 to 78 lie just inside the frame drawn at 10, 0 to 24, 79.
  o.top = 11;
  o.left = 1;
  o.bottom = 23;
  o.right = 78;
  o.wrap_width = 70;
  o.start_at_end = start.has_value();
  // The added line end, together with start_at_end, puts the cursor on a new line below the
  // existing text.
  const std::optional<std::string> text = term::edit_memo(start ? *start + "\r\n" : "", o);
  // No text means the editor was left without saving, and that is reported only when there was a
  // memo to begin with. A blank text is not written, so an outbox memo already there stays.
  if (text && !is_blank_memo(*text)) {
    write_memo(MEMO_TL(name), *text);
    ui::MSG_BOX(15, 34, s.MESS_COL, "Saved in Outbox", 2);
  } else if (!text && start) {
    ui::MSG_BOX(15, 32, s.MESS_COL, "No change to memo", 2);
  }
}

// After a memo was shown: asks whether to delete it; true when it was erased.
bool offer_delete(const std::string& file) {
  if (!ui::YN_BOX(10, 10, ui::settings().RED_COL, db::PADC("Delete that Memo?    Y/N", 53), true))
    return false;
  return erase_memo(file);
}

// Offers an inbox memo whose text names `what`, the count-th found; true when it was erased.
bool offer_reference(const std::string& file, const std::string& what, int count) {
  // count includes this offer: 1 gives the first wording, 2 and above the "Another" one. Offers
  // that were declined count too.
  const std::string question = count == 1
                                   ? "Memo contains a reference to " + what + ".  Read it?  Y/N"
                                   : "Another Memo contains a reference to " + what + ". Read it?";
  if (!ui::YN_BOX(10, 2, ui::settings().QUE_COL, db::PADC(question, 69), true, 'Y')) return false;
  FILE_READ(file);
  return offer_delete(file);
}

}  // namespace

void MEM_MAN() {
  const ui::Settings& s = ui::settings();
  term::ScreenGuard keep(0, 0, term::kRows - 1, term::kCols - 1);
  term::clear_screen();
  const std::vector<std::string> items = {"Send a Memo", "View Inbox/Outbox"};
  // The menu opens on "View Inbox/Outbox" and after that on the entry last used.
  int choice = 2;
  for (;;) {
    choice = ui::MENU_BOX(12, 15, 50, 3, s.MENU_COL, items, "Memos", true, choice);
    if (choice == 0) return;
    if (choice == 1) {
      if (ui::OK()) MEM_WRIT(current_name());
    } else {
      MEM_PEND();
    }
  }
}

void MEM_WRIT(std::string_view name) {
  std::optional<std::string_view> start;
  // A blank name leaves start unset, so the picker opens without a suggestion.
  if (!db::TRIM(name).empty()) start = name;
  const std::string who = accounts::ALL_LIB("Memo to?", start);
  // Esc ends it even if the picker gave back a name.
  if (term::lastkey() == term::key::Esc || db::TRIM(who).empty()) return;
  MEM_WRIT1(who, "Write memo to ");
}

void MEM_WRIT1(std::string_view name, std::string_view title) {
  edit_outbox_memo(name, title, MEMO_TL(name));
}

void WRT_REPLY(std::string_view name, std::string_view title) {
  edit_outbox_memo(name, title, MEMO_LT(name));
}

void MEM_PEND() {
  const ui::Settings& s = ui::settings();
  // Both lists are taken once here and handed on; the list screens do not read them again.
  const PendingMemos memos = pending_memos();
  if (memos.outbox.empty() && memos.inbox.empty()) {
    ui::MSG_BOX(12, 25, s.RED_COL, "Inbox and Outbox are both empty", 3);
  } else if (memos.outbox.empty()) {
    MEM_REPLY(memos.inbox);
  } else if (memos.inbox.empty()) {
    MEM_WROTE(memos.outbox);
  } else {
    const std::vector<std::string> items = {"Outbox   (To be sent on next data link)", "Inbox"};
    switch (ui::MENU_BOX(12, 15, 50, 3, s.MENU_COL, items, "View Pending Memos", true)) {
      case 1:
        MEM_WROTE(memos.outbox);
        break;
      case 2:
        MEM_REPLY(memos.inbox);
        break;
      default:
        break;
    }
  }
}

void MEM_WROTE(const std::vector<std::string>& names) {
  const ui::Settings& s = ui::settings();
  const std::vector<std::string> actions = {"Edit/View", "Delete"};
  int last = 1;
  for (;;) {
    last = ui::MENU_BOX(12, 10, 60, 10, s.MENU_COL, names, "Outbox  (To be sent on next data link)",
                        true, last, false);
    if (last == 0) return;
    // The menu counts from 1 and the list from 0, so choice 1 is names[0]; 0 has already returned
    // above.
    const std::string& name = names[static_cast<std::size_t>(last - 1)];
    switch (ui::MENU_BOX(13, 15, 50, 3, s.MENU_COL, actions, "Memo to " + name, true)) {
      case 1:
        MEM_WRIT1(name, "Edit memo to ");
        break;
      case 2:
        if (ui::YN_BOX(14, 10, s.QUE_COL, "Delete memo to " + db::TRIM(name) + "?    Y/N", true)) {
          erase_memo(MEMO_TL(name));
          // names still holds the erased memo, so the list is left and not shown again.
          return;
        }
        break;
      default:
        // Leaving the action menu closes the whole outbox, while in MEM_REPLY it goes back to the
        // list.
        return;
    }
  }
}

void MEM_REPLY(const std::vector<std::string>& names) {
  const ui::Settings& s = ui::settings();
  int last = 1;
  for (;;) {
    last = ui::MENU_BOX(12, 15, 50, 10, s.MENU_COL, names, "Inbox", true, last, false);
    if (last == 0) return;
    const std::string& name = names[static_cast<std::size_t>(last - 1)];
    const std::vector<std::string> actions = {"Read", "Reply to " + name, "Delete"};
    int action = 1;
    // Stays on the chosen memo until a reply or leaving the menu returns to the list; a deletion
    // leaves the inbox altogether.
    for (bool back = false; !back;) {
      action = ui::MENU_BOX(13, 15, 50, 4, s.MENU_COL, actions, "From " + name, true, action);
      switch (action) {
        case 1:
          MEM_READ(name);
          // After reading, the menu comes back with the bar on Delete.
          action = 3;
          break;
        case 2:
          WRT_REPLY(name, "Reply to ");
          ui::GOODTONE();
          back = true;
          break;
        case 3:
          if (ui::YN_BOX(14, 10, s.QUE_COL, "Delete memo from " + db::TRIM(name) + "?    Y/N",
                         true)) {
            erase_memo(MEMO_LT(name));
            ui::GOODTONE();
            return;
          }
          break;
        default:
          back = true;
          break;
      }
    }
  }
}

void MEM_READ(std::string_view name) { FILE_READ(MEMO_LT(name)); }

void FILE_READ(std::string_view file) {
  const std::optional<std::string> text = read_memo(file);
  // A memo that cannot be read shows nothing, and the view file keeps its former text.
  if (!text) return;
  os::write_text_file(local_file(kViewFile), memo_view_text(*text));
  ui::DISPLAY_IT(kViewFile);
}

// Offers the memo from this member first, then the inbox memos that mention the full name or the
// surname, and returns true when at least one was erased. The memo texts are put in upper case but
// the name is compared as given, so it has to come in upper case to be found.
bool MEMO_CHECK(std::string_view name) {
  const ui::Settings& s = ui::settings();
  // Listed before the member's own memo is offered, so that memo can still be in the list after it
  // was erased; the loop below skips it then. If it was kept, it is searched like the others.
  const std::vector<std::string> files = inbox_files();
  const std::string who = db::TRIM(name);
  const std::string own = MEMO_LT(name);
  bool erased = false;
  if (memo_exists(own) &&
      ui::YN_BOX(10, 5, s.QUE_COL, db::PADC("Memo from " + who + ".  Read it?      Y/N", 63), true,
                 'Y')) {
    MEM_READ(name);
    erased = offer_delete(own);
  }
  // An empty name or surname would be found in every memo.
  if (who.empty()) return erased;
  const std::size_t comma = who.find(',');
  // "BROWN, J" gives BROWN; a name without a comma gives no surname, and only the full name is
  // searched for.
  const std::string surname = comma == std::string::npos ? "" : who.substr(0, comma);
  int named = 0, by_surname = 0;
  for (const std::string& file : files) {
    const std::optional<std::string> text = read_memo(file);
    if (!text) continue;  // erased since the list was made
    const std::string upper = db::UPPER(*text);
    // The counter moves only when the name is found, as the offer is not evaluated otherwise. A
    // memo naming "BROWN, J" also contains BROWN, so when it is not erased at this offer it comes
    // up again under the surname, which has its own counter.
    bool gone = upper.find(who) != std::string::npos && offer_reference(file, who, ++named);
    // A memo erased at its first offer is not offered again.
    if (!gone && !surname.empty() && upper.find(surname) != std::string::npos)
      gone = offer_reference(file, surname, ++by_surname);
    erased = erased || gone;
  }
  return erased;
}

}  // namespace tbk::link
