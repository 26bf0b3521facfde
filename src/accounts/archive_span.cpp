/*
 * Turns one menu choice into the start and end dates of a report. Only the dates that the choice
 * leaves open are asked, with an end of the record range as the default; the others are taken from
 * the range or from today.
 */
#include "accounts/archive_span.h"

#include <string>
#include <string_view>
#include <vector>

#include "ui/date_box.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::accounts {

using db::Date;

ArchiveSpan ask_archive_span(Date earliest, Date latest) {
  const auto& s = ui::settings();
  const std::vector<std::string> items = {"All Visible Archives", "From", "Upto", "Between", "On"};
  const int choice = ui::MENU_BOX(
      10, 5, 70, 6, s.MENU_COL, items,
      "Select when.  Visible Archives span " + db::DTOC(earliest) + " to " + db::DTOC(latest),
      false);
  auto date = [&](std::string_view prompt, Date def, int rule) {
    return ui::DATE_BOX(12, 20, s.GET_COL, prompt, false, def, rule);
  };
  switch (choice) {
    case 2:
      // The end is today, not the date of the latest entry.
      return {date("From", earliest, ui::DATE_NOT_EARLIER), ui::today()};
    case 3:
      return {earliest, date("Upto", latest, ui::DATE_NOT_LATER)};
    case 4: {
      // Asked in a statement of its own, because the second prompt shows this answer.
      const Date from = date("From", earliest, ui::DATE_NOT_EARLIER);
      return {from, date("From " + db::DTOC(from) + " Upto", latest, ui::DATE_NOT_LATER)};
    }
    case 5:
      // Left only by an accepted date: with records from 1 March to 31 May, 2 June is refused and
      // asked again.
      for (;;) {
        const Date on = date("On", latest, ui::DATE_ANY);
        // With no entries at all there is no range to be out of.
        if (latest.empty() || (on >= earliest && on <= latest)) return {on, on};
        ui::MSG_BOX(12, 10, s.RED_COL, "Date is out of record range. Hit a key.", 0);
      }
    default:
      return {earliest, latest};
  }
}

}  // namespace tbk::accounts
