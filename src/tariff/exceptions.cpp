/*
 * Runs a pop-up list over the EXCEP table and the editing of its entries. EXCEPTION sets the frame
 * position, hides blank names with a filter and loops: draw, read a key, then move the list or
 * hand the key to EXCEP_UDF, which searches, adds, edits or deletes. Edits raise excep_changed in
 * the shared state, and EXCEPTION reads it once the list is closed to call record_change. The
 * other functions count on its frame position and on EXCEP's current record.
 */
#include "tariff/exceptions.h"

#include <cctype>
#include <optional>
#include <string>

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "tariff/slot_fields.h"
#include "tariff/slot_list.h"
#include "tariff/tariff_context.h"
#include "tariff/tariff_state.h"
#include "ui/field_colours.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::tariff {

namespace {

namespace key = term::key;
using db::Money;

constexpr int kTop = 5, kBottom = 24, kWidth = 47;  // inside the frame
constexpr int kListTop = 8, kListBottom = 20;
// The frame is 49 columns with its two borders, so a name of 20 leaves (49 - 20) / 2 = 14 on the
// left.
constexpr int kNameOffset = 14;  // the names stand centred in the frame
constexpr int kNameWidth = 20;

// EXCEPTION sets this before it paints; the helpers take their columns from it, so the list can
// stand anywhere across the screen.
int frame_left = 17;  // the left column of the list on show

int inner() { return frame_left + 1; }
int name_col() { return frame_left + kNameOffset; }

void say_centred(int row, std::string_view text, const std::string& colour) {
  term::say_in(row, inner(), db::PADC(text, kWidth), colour);
}

// A message of the list for a few seconds at row 22, centred on the frame.
void notice(std::string_view text, double seconds) {
  // Allows 7 columns beyond the text. With the frame at 17, a text of 23 gives 17 + (49 - 23 - 7)
  // / 2 = 26. A text of 46 makes the offset -2, so the column is held at 0 or more for a frame at
  // the left edge.
  const int col = frame_left + (kWidth + 2 - static_cast<int>(text.size()) - 7) / 2;
  ui::MSG_BOX(22, std::max(0, col), ui::settings().RED_COL, text, seconds);
}

void paint_percentages() {
  const db::Table& e = excep();
  std::string line;
  // With no current entry the line stays empty, which wipes the figures of the entry shown before.
  if (!e.eof())
    line = "Launch Fee " + db::STR(money_of(e, "L_F"), 6) + "%     Soar Fee " +
           db::STR(money_of(e, "S_F"), 6) + "%";
  say_centred(7, line, ui::settings().DATA_COL);
}

void paint_legend() {
  const std::string& col = ui::settings().LIST_COL;
  say_centred(21, "Select", col);
  say_centred(22, "(Auto Search:  Start to type it in)", col);
  say_centred(23, "F2 adds new.  F3 edits. F4 deletes.", col);
}

void clear_bottom() {
  for (int row = 21; row <= 23; ++row) say_centred(row, "", ui::settings().LIST_COL);
}

bool fixed() { return flag_of(excep(), "L2"); }

bool name_taken(std::string_view name, std::uint32_t except) {
  const db::Table& e = excep();
  const std::string wanted = folded(name);
  // Goes by record number over the whole table; except is the entry being edited, which must not
  // count as its own duplicate.
  for (std::uint32_t r = 1; r <= e.reccount(); ++r)
    if (r != except && folded(str_of(e.rec_at(r), "DETAILS")) == wanted) return true;
  return false;
}

void search(int k) {
  // The range test comes first because isalnum is defined only for unsigned char values and EOF,
  // while key codes may lie outside them.
  if (k < 0 || k > 255 || !std::isalnum(k)) return;
  std::string& text = tariff_state().excep_search;
  const std::uint32_t back = excep().recno();
  const char c = static_cast<char>(std::toupper(k));
  text += c;
  // Typed characters build up a prefix. If "AB" is followed by X and no name begins with "ABX",
  // the search starts again from "X"; if that fails too, E_SEEK returns to the record held in
  // back.
  if (E_SEEK(text, back)) return;
  text = std::string(1, c);
  E_SEEK(text, back);
}

void delete_entry(int row) {
  db::Table& e = excep();
  const std::string name = db::TRIM(str_of(e, "DETAILS"));
  term::say_in(row, name_col(), db::PADR(str_of(e, "DETAILS"), kNameWidth),
               ui::settings().FLASH_COL);
  if (ui::YN_BOX(12, frame_left + 4, ui::settings().RED_COL, " Delete " + name + " ? (Y/N)", true,
                 'N')) {
    // Deleting only blanks the name: the record stays in the table, the list's filter hides it and
    // ADD_EXCEP can fill it again.
    set_str(e, "DETAILS", "");
    tariff_state().excep_changed = true;
    ui::GOODTONE();
  }
}

}  // namespace

bool E_SEEK(std::string_view text, std::uint32_t back) {
  db::Table& e = excep();
  for (e.go_top(); !e.eof(); e.skip()) {
    const std::string name = str_of(e, "DETAILS");
    // Only the name is upper-cased here, so text must already be in capitals, as search makes it.
    // Blank names are passed over, or an empty text would stop on a free entry.
    if (!db::ALLTRIM(name).empty() && db::UPPER(name).starts_with(text)) return true;
  }
  e.go_to(back);
  return false;
}

void EDIT_EXCEP(int row, bool adding) {
  db::Table& e = excep();
  if (e.eof()) return;
  const ui::Settings& s = ui::settings();
  const ui::FieldColours fc = ui::field_colours(s.GET_COL);
  const term::CursorShape shape = term::set_cursor_shape(term::CursorShape::Normal);
  std::string name;
  for (;;) {
    clear_bottom();
    say_centred(21, adding ? "Enter the New Details." : "Edit the Details.", s.LIST_COL);
    // The name is read again on each pass, so after a refused duplicate the field starts from the
    // stored name, not from what was typed.
    const std::string stored = str_of(e, "DETAILS");
    name = db::PADR(stored, kNameWidth);
    term::EntryForm form;
    form.get(row, name_col(), name).colours(fc.enhanced, fc.unselected).valid([&] {
      return !db::ALLTRIM(name).empty();
    });
    // Esc leaves before anything is written, so the entry keeps its name and percentages; the
    // cursor shape has to be put back here as well as at the end.
    if (form.read() == term::FormExit::Escape) {
      term::set_cursor_shape(shape);
      return;
    }
    name = db::PADR(db::ALLTRIM(name), kNameWidth);
    // The library is searched only when the name differs once folded, so keeping the same name is
    // not refused.
    if (folded(name) != folded(stored) && name_taken(name, e.recno())) {
      notice("      ALREADY IN LIBRARY      ", 1);
      continue;
    }
    if (form.updated()) tariff_state().excep_changed = true;
    break;
  }
  set_str(e, "DETAILS", name);
  // 10000 pence is 100.00, that is, 100 percent of the normal fee. Both are stored before painting
  // so that the line on row 7 shows the values the fields open with.
  set_money(e, "L_F", Money::from_pence(10000));
  set_money(e, "S_F", Money::from_pence(10000));
  paint_percentages();
  Money launch_pc = money_of(e, "L_F"), soaring_pc = money_of(e, "S_F");
  term::EntryForm form;
  // The columns follow the line painted on row 7. It is 39 characters centred in 47, so it starts
  // at frame_left + 5; "Launch Fee " takes 11, giving 16, and the second figure comes 21 further
  // on, at 37.
  form.get(7, frame_left + 16, launch_pc, "999.99").colours(fc.enhanced, fc.unselected).valid([&] {
    return launch_pc >= Money();
  });
  form.get(7, frame_left + 37, soaring_pc, "999.99").colours(fc.enhanced, fc.unselected).valid([&] {
    return soaring_pc >= Money();
  });
  form.read();
  if (form.updated()) tariff_state().excep_changed = true;
  set_money(e, "L_F", launch_pc);
  set_money(e, "S_F", soaring_pc);
  term::set_cursor_shape(shape);
  ui::GOODTONE();
}

void ADD_EXCEP() {
  db::Table& e = excep();
  // The list's filter hides blank names, which are the very entries wanted here, so it is lifted
  // while one is found and edited, then put back.
  const db::Pred filter = e.filter();
  e.clear_filter();
  std::uint32_t free_entry = 0;
  for (std::uint32_t r = 1; r <= e.reccount() && free_entry == 0; ++r)
    if (db::ALLTRIM(str_of(e.rec_at(r), "DETAILS")).empty()) free_entry = r;
  if (free_entry != 0) {
    e.go_to(free_entry);
    EDIT_EXCEP(22, true);
  } else {
    notice("Library full, edit or delete an existing entry", 4);
  }
  if (filter) e.set_filter(filter);
}

LibraryAnswer EXCEP_UDF(int k, int row) {
  // False when the filter leaves nothing to show; F3 and F4 then do nothing, while F2 still works
  // so that an empty library can be filled.
  const bool on_entry = !excep().eof();
  switch (k) {
    case key::Esc:
      return LibraryAnswer::Leave;
    case key::F2:
      if (guard()) ADD_EXCEP();
      break;
    case key::F3:
      if (!on_entry || !guard()) break;
      if (fixed())
        notice("Fixed entry cannot edit", 3);
      else
        EDIT_EXCEP(row, false);
      break;
    case key::F4:
      if (!on_entry || !guard()) break;
      if (fixed())
        notice("Fixed entry cannot delete", 3);
      else
        delete_entry(row);
      break;
    default:
      search(k);
      break;
  }
  return LibraryAnswer::Stay;
}

void EXCEPTION(bool pick, std::string_view title, int left) {
  db::Table& e = excep();
  frame_left = left;
  tariff_state().excep_changed = false;
  {
    // Without pick the caller's record is restored when the block ends. With pick it is left
    // alone, because the current record is how the choice reaches the caller.
    std::optional<db::PosGuard> record;
    if (!pick) record.emplace(e);
    const db::AreaGuard area;
    db::areas().select("EXCEP");
    const term::ScreenGuard screen(kTop, left, kBottom, left + kWidth + 1);
    const ui::Settings& s = ui::settings();
    term::set_cursor_shape(term::CursorShape::Hidden);
    term::set_colour(s.LIST_COL);
    term::clear(kTop, left, kBottom, left + kWidth + 1);
    term::box(kTop, left, kBottom, left + kWidth + 1, term::kFrameSingle);
    say_centred(6, title, s.HEAD_COL);
    e.set_filter([](const db::Rec& r) { return !db::ALLTRIM(str_of(r, "DETAILS")).empty(); });
    e.go_top();
    SlotList list(e, kListTop, name_col(), kNameWidth, kListBottom, s.LIST_COL,
                  [](const db::Rec& r) { return str_of(r, "DETAILS"); });
    for (;;) {
      list.draw();
      paint_percentages();
      paint_legend();
      // Enter ends the list only with pick; otherwise it goes to EXCEP_UDF, where search ignores
      // it as neither letter nor digit.
      const int k = term::inkey(0);
      if (k == key::Up)
        list.up();
      else if (k == key::Down)
        list.down();
      else if ((pick && k == key::Enter) ||
               EXCEP_UDF(k, list.current_row()) == LibraryAnswer::Leave)
        break;
    }
    e.clear_filter();
  }
  // Stands outside the block so that the screen, work area and record have been restored before
  // record_change is called.
  if (tariff_state().excep_changed) record_change("E");
}

}  // namespace tbk::tariff
