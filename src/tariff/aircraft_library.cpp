/*
 * Runs the aircraft-list screen as a loop that draws the list and the current aircraft's panel,
 * waits for a key and hands it to aircraft_key. The current record of GLIDERS ties the parts
 * together: moving and searching set it, editing and deleting act on it. The aircraft_changed flag
 * is cleared on entry, set by the changes, and read once the screen has been put back.
 */
#include "tariff/aircraft_library.h"

#include <cctype>
#include <optional>
#include <string>

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "tariff/aircraft_edit.h"
#include "tariff/aircraft_screen.h"
#include "tariff/class_library.h"
#include "tariff/slot_fields.h"
#include "tariff/slot_list.h"
#include "tariff/soaring_unit.h"
#include "tariff/tariff_context.h"
#include "tariff/tariff_state.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::tariff {

namespace {

namespace key = term::key;

constexpr std::size_t kSearchMax = 3;
constexpr int kLineWidth = 21;  // type, three blanks, registration

// Makes current the first aircraft in the table's order (registration order) whose
// registration begins with text; true when there is one, else back to record `back`.
bool seek_registration(std::string_view text, std::uint32_t back) {
  // Walks from the top, since several registrations may share a beginning and the first in order
  // is wanted.
  db::Table& g = gliders();
  for (g.go_top(); !g.eof(); g.skip())
    if (str_of(g, "G_NUM").starts_with(text)) return true;
  g.go_to(back);
  return false;
}

// With "K7" typed, X looks for "K7X"; if that fails the text becomes "X" and is looked for alone.
// With three characters already there, the key just replaces the text and the cursor stays. The
// range test comes first because isalnum is undefined for values outside unsigned char.
void search(int k) {
  if (k < 0 || k > 255 || !std::isalnum(k)) return;
  const std::string c(1, static_cast<char>(std::toupper(k)));
  std::string& text = tariff_state().aircraft_search;
  if (text.size() >= kSearchMax) {
    text = c;
    return;
  }
  text += c;
  const std::uint32_t back = gliders().recno();
  if (seek_registration(text, back)) return;
  text = c;
  seek_registration(text, back);
}

// The place of the current aircraft in the list, and how many the list has.
std::pair<int, int> place_in_list() {
  // Places count from 0 in list order, and the walk ends by going back to the record it started
  // from.
  db::Table& g = gliders();
  const std::uint32_t at = g.recno();
  int place = 0, count = 0;
  for (g.go_top(); !g.eof(); g.skip(), ++count)
    if (g.recno() == at) place = count;
  g.go_to(at);
  return {place, count};
}

// Removed for good; the cursor then goes to the aircraft that followed it, or, for the last
// one, to the one before it.
void delete_aircraft(int row) {
  db::Table& g = gliders();
  const ui::Settings& s = ui::settings();
  term::say_in(row, ac_type_col(), ac_list_line(g.rec()), s.FLASH_COL);
  if (!ui::YN_BOX(12, tariff_state().aircraft_left + 5, s.RED_COL,
                  "Delete " + str_of(g, "G_NUM") + " ?  (Y/N)", true, 'N'))
    return;
  // Has to be worked out before the pack, which renumbers the records.
  const auto [place, count] = place_in_list();
  g.delete_rec();
  g.pack();
  g.go_top();
  // After the pack the last place is count - 2. Of 5 aircraft, deleting place 2 lands on place 2,
  // the one that followed; deleting place 4 lands on place 3. Place 0 needs no skip, which also
  // covers a list that is now empty.
  if (place > 0) g.skip(std::min(place, count - 2));
  tariff_state().aircraft_changed = true;
  ui::GOODTONE();
}

LibraryAnswer aircraft_key(int k, SlotList& list) {
  // F3 and F4 need an aircraft, while F2 and F5 also work on an empty list.
  const bool on_aircraft = !gliders().eof();
  switch (k) {
    case key::Esc:
      return LibraryAnswer::Leave;
    case key::Up:
      list.up();
      break;
    case key::Down:
      list.down();
      break;
    case key::PgUp:
      list.page_up();
      break;
    case key::PgDn:
      list.page_down();
      break;
    case key::Home:
      list.home();
      break;
    case key::End:
      list.end();
      break;
    case key::F2:
      if (guard()) ADD_NEW_AC();
      break;
    case key::F3:
      if (on_aircraft && guard()) EDIT_AC(list.current_row());
      break;
    case key::F4:
      if (on_aircraft && guard()) delete_aircraft(list.current_row());
      break;
    case key::F5:
      if (guard()) SET_SOARBA();
      paint_unit_notice();
      break;
    default:
      search(k);
      break;
  }
  return LibraryAnswer::Stay;
}

}  // namespace

void AC_LIB(bool pick, std::string_view title, int left) {
  db::Table& g = gliders();
  TariffState& state = tariff_state();
  state.aircraft_changed = false;
  state.aircraft_left = left;
  {
    // With pick no position guard is made, so the aircraft chosen stays current after the block.
    std::optional<db::PosGuard> record;
    if (!pick) record.emplace(g);
    const db::AreaGuard area;
    db::areas().select("GLIDERS");
    // Saves a range wide enough for the list frame wherever it stands: left 1 gives columns 1 to
    // 78, left 41 gives 40 to 79.
    const term::ScreenGuard screen(1, std::min(left, 40), 23, std::max(left + 38, 78));
    term::set_cursor_shape(term::CursorShape::Hidden);
    paint_ac_frames(title);
    g.go_top();
    SlotList list(g, kAcListTop, ac_type_col(), kLineWidth, kAcListBottom, ui::settings().LIST_COL,
                  ac_list_line);
    for (;;) {
      list.draw();
      paint_aircraft();
      const int k = term::inkey(0);
      if (pick && k == key::Enter) break;
      if (aircraft_key(k, list) == LibraryAnswer::Leave) break;
    }
  }
  // Outside the block on purpose: the guards have put back screen and work area before the
  // question appears.
  if (state.aircraft_changed) record_change("G");
}

}  // namespace tbk::tariff
