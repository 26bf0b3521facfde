/*
 * Shows and edits the private-glider increase in a box. SET_PRIV_L works straight on the parameter
 * record: each answer is put and committed at once, and the next turn of the loop reads the record
 * again to word the box. The loop ends only when the edit question is not answered yes.
 */
#include "tariff/private_launch.h"

#include <string>

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "store/parms_record.h"
#include "tariff/form_reading.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::tariff {

namespace {

constexpr int kTop = 10, kLeft = 1, kBottom = 16, kRight = 79;
constexpr int kAskRow = 13;

std::string increase_text(int percent, bool winch_only) {
  // At 0 percent the winch flag has no bearing on the text.
  if (percent == 0) return "Private gliders are charged the same launch fee as Club gliders";
  return "Private Gliders are charged " + db::STR(percent, 3) + "% increase for " +
         (winch_only ? "WINCH" : "ALL") + " Launch Fees";
}

bool ask(std::string_view prompt) {
  // Centres the prompt with six columns allowed beyond its text: on an 80-column screen the 12
  // characters of "Edit?    Y/N" start at column 31.
  const int col = (term::kCols - static_cast<int>(prompt.size()) - 6) / 2;
  return ui::YN_BOX(kAskRow, col, ui::settings().QUE_COL, prompt, true);
}

}  // namespace

bool SET_PRIV_L() {
  db::Table& p = store::parms_record();
  const int percent_before = static_cast<int>(p.get_int("PRIV_LNCH"));
  const bool winch_before = p.get_bool("PRIV_W_ONL");
  const ui::Settings& s = ui::settings();
  const term::ScreenGuard screen(kTop, kLeft, kBottom, kRight);
  for (;;) {
    term::set_colour(s.MENU_COL);
    term::clear(kTop, kLeft, kBottom, kRight);
    term::box(kTop, kLeft, kBottom, kRight, term::kFrameDouble);
    term::say(
        11, 6,
        db::PADC(increase_text(static_cast<int>(p.get_int("PRIV_LNCH")), p.get_bool("PRIV_W_ONL")),
                 68));
    if (!ask("Edit?    Y/N")) break;

    const std::string prompt = "Enter % increase for Private Gliders";
    // The four columns are a blank and the three-digit field, so prompt and field are centred
    // together.
    const int col = (term::kCols - static_cast<int>(prompt.size()) - 4) / 2;
    term::say(kAskRow, col, prompt);
    int percent = static_cast<int>(p.get_int("PRIV_LNCH"));
    term::EntryForm form;
    form.get(kAskRow, col + static_cast<int>(prompt.size()) + 1, percent, "999").valid([&] {
      return percent >= 0;
    });
    read_form(form);
    p.put_int("PRIV_LNCH", percent);
    p.commit();
    // Wipes the percentage prompt inside the frame, since the next question uses the same row.
    term::clear(kAskRow, kLeft + 1, kAskRow, kRight - 1);

    p.put_bool("PRIV_W_ONL", ask("Apply to Winch (or Motor) Launches only?    Y/N"));
    p.commit();
  }
  // Compares with the values on entry, so 10 changed to 15 and back to 10 counts as no change.
  return p.get_int("PRIV_LNCH") != percent_before || p.get_bool("PRIV_W_ONL") != winch_before;
}

}  // namespace tbk::tariff
