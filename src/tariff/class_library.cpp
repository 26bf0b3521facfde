/*
 * Runs the key loop of the class library. Each pass paints the screen, waits for a key, offers it
 * to the type-ahead search and then to the arrows or to LF_UDF, until that answers Leave. The
 * current record of L_FEE ties the parts together: the search and the list move it, the key
 * actions and panels work on it. A filter hides nameless slots while the loop runs, so blanking a
 * name is enough to delete a class.
 */
#include "tariff/class_library.h"

#include <algorithm>
#include <string>

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "tariff/class_edit.h"
#include "tariff/class_panels.h"
#include "tariff/class_queries.h"
#include "tariff/launch_fees.h"
#include "tariff/launch_types.h"
#include "tariff/slot_fields.h"
#include "tariff/slot_list.h"
#include "tariff/tariff_context.h"
#include "tariff/tariff_state.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::tariff {

namespace {

namespace key = term::key;

constexpr std::size_t kSearchMax = 5;

// Codes below 32, such as Esc (27), as well as 127 and codes above 255, are not search text.
bool is_search_key(int k) { return k >= 32 && k < 256 && k != 127; }

// The list panel's list: name and kind of every class in use.
SlotList class_list() {
  return SlotList(l_fee(), kListTop, 1, 17, kListBottom, ui::settings().LIST_COL,
                  [](const db::Rec& r) {
                    return db::PADR(str_of(r, "MEMBER"), 8) + " " + str_of(r, "M_TYPE");
                  });
}

// The type-ahead search of the class list; never moves when it finds nothing.
void search(int k) {
  if (!is_search_key(k)) return;
  std::string& text = tariff_state().class_search;
  const std::uint32_t back = l_fee().recno();
  // A sixth character starts a new search instead of lengthening the old one.
  if (text.size() >= kSearchMax) text.clear();
  const char c = db::UPPER(std::string(1, static_cast<char>(k)))[0];
  text += c;
  // When the longer text finds nothing, the last character is tried alone: "JUN" followed by S
  // looks for "JUNS", then for "S". If that fails too, "S" remains as the text and the pointer is
  // back where it was.
  if (LF_SEEK(text, back)) return;
  text = std::string(1, c);
  LF_SEEK(text, back);
}

// At column 20, or as far left as a long question needs to keep its frame on the screen.
bool confirm(const std::string& prompt) {
  // On 80 columns the edit question with an 8-character name is 54 long, so its box starts at 79 -
  // 6 - 54 = 19 instead of 20.
  const int col = std::min(20, term::kCols - 1 - 6 - static_cast<int>(prompt.size()));
  return ui::YN_BOX(12, std::max(0, col), ui::settings().RED_COL, prompt, true, 'N');
}

void delete_class(int row) {
  db::Table& c = l_fee();
  const std::string name = db::TRIM(str_of(c, "MEMBER"));
  // The flash colour needs no undoing here, as the loop in L_F draws the list again after each
  // key.
  term::say_in(row, 1, db::PADR(str_of(c, "MEMBER"), 8) + " " + str_of(c, "M_TYPE"),
               ui::settings().FLASH_COL);
  if (confirm(" Delete " + name + " ? (Y/N)")) {
    // Only the name goes; fees and settings stay in the slot until ADD_LF takes it up again.
    set_str(c, "MEMBER", "");
    ui::GOODTONE();
  }
}

}  // namespace

// Only the stored name is upper-cased, so text has to arrive in upper case. Empty text matches the
// first record.
bool LF_SEEK(std::string_view text, std::uint32_t back) {
  db::Table& c = l_fee();
  for (c.go_top(); !c.eof(); c.skip())
    if (db::UPPER(str_of(c, "MEMBER")).starts_with(text)) return true;
  c.go_to(back);
  return false;
}

LibraryAnswer LF_UDF(int k, int row) {
  db::Table& c = l_fee();
  // With no class in the list, adding (F2) and the launch types (F6) still work; keys that need a
  // record do nothing.
  const bool on_class = !c.eof();
  switch (k) {
    case key::Esc:
    case key::PgDn:
      return LibraryAnswer::Leave;
    case key::F2:
      ADD_LF();
      break;
    case key::F3:
      // EDIT_LF passes the guard as well, but asking here stops a refused edit before the warning
      // question appears.
      if (!on_class || !guard()) break;
      if (MC_USED()) {
        ui::WARNTONE();
        if (!confirm("Edit " + db::TRIM(str_of(c, "MEMBER")) +
                     " but preserve its context. Proceed? (Y/N)"))
          break;
      }
      EDIT_LF(row, false);
      break;
    case key::F4:
      if (on_class && guard()) delete_class(row);
      break;
    case key::F5:
      if (on_class) ED_M_FEES();
      break;
    case key::F6:
      if (ui::YN_BOX(12, 20, ui::settings().QUE_COL, "Help for this?  Y/N", true))
        L_TYPE_HEL();
      else if (term::lastkey() != key::Esc)
        GET_L_TYPE();
      break;
    case key::F7:
      if (on_class) GET_L_FEES();
      break;
    case key::F8:
      if (on_class && GET_SOAR()) ui::GOODTONE();
      break;
    case key::F9:
      // Free minutes and the soaring discount are open only to a class with SOAR set, the off-peak
      // percentages only to one with OFFPEAK.
      if (on_class && flag_of(c, "SOAR")) GET_FREE_M();
      break;
    case key::F10:
      if (on_class && GET_TAX()) ui::GOODTONE();
      break;
    case key::ShiftF2:
      if (on_class && flip_offpeak()) ui::GOODTONE();
      break;
    case key::ShiftF3:
      if (on_class && flag_of(c, "OFFPEAK") && EDIT_OFFPE()) ui::GOODTONE();
      break;
    case key::ShiftF8:
      if (on_class && flag_of(c, "SOAR")) EDIT_DISCN();
      break;
    default:
      break;
  }
  return LibraryAnswer::Stay;
}

void L_F() {
  db::Table& c = l_fee();
  launch();
  const db::AreaGuard area;
  db::areas().select("L_FEE");
  // Declared outside the inner block, so the record is restored after the filter has been cleared
  // and the screen put back, and the work area last.
  const db::PosGuard record(c);
  {
    const term::ScreenGuard screen(0, 0, term::kRows - 1, term::kCols - 1);
    term::set_cursor_shape(term::CursorShape::Hidden);
    term::set_colour(ui::settings().DATA_COL);
    term::clear_screen();
    c.set_filter([](const db::Rec& r) { return !db::ALLTRIM(str_of(r, "MEMBER")).empty(); });
    c.go_top();
    SlotList list = class_list();
    for (;;) {
      paint_class_frame();
      list.draw();
      paint_class();
      const int k = term::inkey(0);
      // A search character goes on to LF_UDF as well and falls through to its default there.
      search(k);
      if (k == key::Up)
        list.up();
      else if (k == key::Down)
        list.down();
      else if (LF_UDF(k, list.current_row()) == LibraryAnswer::Leave)
        break;
    }
    record_change("L");
    c.clear_filter();
  }
}

}  // namespace tbk::tariff
