/*
 * Shows the ITEMS table in a framed browse list and adds, edits and deletes its records from
 * there. ITEM_LIB builds the list and routes its keys to ITEM_LIB_U, which calls the add, edit or
 * delete routine and then asks for a full redraw from the first column. These routines share the
 * current record of ITEMS, so moving the record pointer changes which item the next step works on.
 * Rows 21 to 23 serve as the prompt area, although row 21 is also the last row of the list.
 */
#include "sales/item_library.h"

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "ui/guard.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::sales {

namespace {

namespace key = term::key;
using db::Money;

constexpr int kFrameTop = 1, kFrameLeft = 0, kFrameBottom = 24, kFrameRight = 55;
constexpr int kLeft = 1, kWidth = 54;  // inside the frame
constexpr int kListTop = 4, kListBottom = 21;
constexpr int kNameWidth = 20;
// The name starts at column 1, is 20 wide and is followed by 4 blanks: 1 + 20 + 4 = 25. The edit
// field and the line shown before a delete both depend on this sum.
constexpr int kPriceCol = 25;
constexpr std::string_view kTitles = "Item                 Unit Cost   Vatable   Ask Regn";
constexpr std::string_view kPrice = "99999.99";

db::Table& items() { return db::areas().require("ITEMS"); }

void say_centred(int row, std::string_view text, const std::string& colour) {
  term::say_in(row, kLeft, db::PADC(text, kWidth), colour);
}

void clear_rows(int top, int bottom) {
  for (int row = top; row <= bottom; ++row) say_centred(row, "", ui::settings().LIST_COL);
}

std::string name_of(const db::Table& t) { return t.get_str("ITEM"); }
std::string price_text(const db::Table& t) { return db::STR(t.get_money("UNIT_COST"), 8, 2); }

void paint_heads(const ItemList& list) {
  const ui::Settings& s = ui::settings();
  say_centred(2, list.message, s.HEAD_COL);
  say_centred(3, kTitles, s.HEAD_COL);
  say_centred(22, list.select ? "Cursor to Item.    Press ENTER" : "Move cursor to Item.",
              s.MENU_COL);
  say_centred(23, list.select ? "F2 adds new.  F3 edits." : "F2 adds new.  F3 edits.  F4 deletes.",
              s.MENU_COL);
}

// A field in GET_COL, read with Esc allowed; false after Esc.
bool read_form(term::EntryForm& form) {
  form.set_escape(true);
  return form.read() != term::FormExit::Escape;
}

// The comparison is exact over the stored text, so the caller must pass the name padded to
// kNameWidth, and "Maps" differs from "MAPS". Records marked deleted are not skipped.
bool name_in_library(const std::string& name20) {
  const db::Table& t = items();
  for (std::uint32_t r = 1; r <= t.reccount(); ++r)
    if (t.rec_at(r).raw("ITEM") == name20) return true;
  return false;
}

// The place in the packed table of record `recno` (or of the record that takes its place when
// it is itself deleted): one more than the live records before it.
std::uint32_t place_after_pack(const db::Table& t, std::uint32_t recno) {
  // Must be called after the delete mark is set and before the pack. With five live records and
  // record 3 just marked, the next item, 4, has two live records before it and gets place 3.
  std::uint32_t live = 0;
  for (std::uint32_t r = 1; r < recno && r <= t.reccount(); ++r)
    if (!t.rec_at(r).deleted()) ++live;
  return live + 1;
}

void delete_item(term::Browse& list) {
  db::Table& t = items();
  if (t.eof()) return;
  const std::uint32_t current = t.recno();
  // The item to show afterwards: the next one, or the one before when this is the last.
  std::uint32_t shown = current;
  // With one or two records no neighbour is looked for and shown stays on the deleted record.
  // Deleting record 2 of 2 then gives place 2, which is beyond the one record left, so go_bottom
  // below is used.
  if (t.reccount() > 2) {
    t.skip(1);
    if (t.eof()) {
      t.go_to(current);
      t.skip(-1);
    }
    shown = t.recno();
    // The flashing line, the question and delete_rec all use the current record, so the pointer
    // has to be back on the doomed item first.
    t.go_to(current);
  }
  const std::string name = name_of(t);
  term::say_in(list.screen_row(), kLeft, name + "    " + price_text(t), ui::settings().FLASH_COL);
  if (!ui::YN_BOX(21, 1, ui::settings().RED_COL, "Delete " + db::TRIM(name) + " ?  (Y/N)", false))
    return;
  t.delete_rec();
  const std::uint32_t place = place_after_pack(t, shown);
  // Packing renumbers the records, which is why the place is worked out beforehand: record numbers
  // taken earlier no longer fit.
  t.pack();
  if (place <= t.reccount())
    t.go_to(place);
  else
    t.go_bottom();
  ui::GOODTONE();
}

}  // namespace

void ITEM_ATTRI() {
  db::Table& t = items();
  if (t.eof()) return;
  const ui::Settings& s = ui::settings();
  const std::string name = db::TRIM(name_of(t));
  auto ask = [&](std::string_view field, const std::string& question) {
    const bool yes = ui::YN_BOX(19, 1, s.RED_COL, question, true, t.get_bool(field) ? 'Y' : 'N');
    // Each answer is saved before the next question is asked, so the VAT answer stands whatever is
    // answered about the registration.
    t.put_bool(field, yes);
    t.commit();
    ui::GOODTONE();
  };
  ask("VATABLE", "Is VAT payable on the sale of " + name + "?   Y/N");
  ask("ASK_REGN", "Log an AIRCRAFT REGN with the sale of " + name + "?   Y/N");
}

void ADD_NEW_IT() {
  const ui::Settings& s = ui::settings();
  const term::SavedArea below = term::save_area(22, kLeft, 23, kLeft + kWidth - 1);
  const std::string colour = term::colour();
  std::string name;
  for (;;) {
    // Row 21 is not in the saved area because it belongs to the list; ITEM_LIB_U answers
    // RefreshAll after this routine to have the list redrawn.
    clear_rows(21, 23);
    say_centred(21, "Enter new item:", s.RED_COL);
    term::set_colour(s.GET_COL);
    name.assign(kNameWidth, ' ');
    term::EntryForm form;
    form.get(22, kLeft, name).valid([&] { return !db::TRIM(name).empty(); });
    if (!read_form(form)) {
      term::set_colour(colour);
      term::restore_area(below);
      return;
    }
    // Leading blanks go and the length is brought back to 20, because name_in_library compares
    // padded text.
    name = db::PADR(db::ALLTRIM(name), kNameWidth);
    if (!name_in_library(name)) break;
    ui::WARNTONE();
    ui::MSG_BOX(22, 1, s.MESS_COL, "  ALREADY IN LIBRARY  ", 1);
  }
  ui::GOODTONE();
  say_centred(21, "Enter Unit Cost", s.RED_COL);
  Money price;
  term::set_colour(s.GET_COL);
  term::EntryForm form;
  // A price of zero is accepted; a negative one is refused.
  form.get(22, kPriceCol, price, kPrice).valid([&] { return price >= Money(); });
  const bool priced = read_form(form);
  term::set_colour(colour);
  if (priced) {
    db::Table& t = items();
    // Nothing is appended until both fields are accepted, so Esc leaves no blank record behind.
    // The puts below and ITEM_ATTRI then work on the new record as the current one.
    t.append_blank();
    t.put_str("ITEM", name);
    t.put_money("UNIT_COST", price);
    // Both flags are stored before ITEM_ATTRI runs, since its questions start on the stored
    // values: yes for VAT, no for the registration.
    t.put_bool("VATABLE", true);
    t.put_bool("ASK_REGN", false);
    t.commit();
    ITEM_ATTRI();
    ui::GOODTONE();
  }
  term::restore_area(below);
}

void EDIT_ITEM(int row) {
  db::Table& t = items();
  if (t.eof()) return;
  const ui::Settings& s = ui::settings();
  const term::CursorShape shape = term::set_cursor_shape(term::CursorShape::Block);
  const std::string colour = term::colour();
  clear_rows(21, 23);
  say_centred(22, "Edit", s.RED_COL);
  term::set_colour(s.GET_COL);
  Money price = t.get_money("UNIT_COST");
  term::EntryForm price_form;
  price_form.get(row, kPriceCol, price, kPrice).valid([&] { return price >= Money(); });
  // Price and name are two forms saved separately. Esc at the price still leads on to the name,
  // and Esc at the name does not undo a price already saved.
  if (read_form(price_form)) {
    t.put_money("UNIT_COST", price);
    t.commit();
  }
  std::string name = name_of(t);
  term::EntryForm name_form;
  name_form.get(row, kLeft, name).valid([&] { return !db::TRIM(name).empty(); });
  if (read_form(name_form)) {
    t.put_str("ITEM", name);
    t.commit();
  }
  term::set_colour(colour);
  ITEM_ATTRI();
  term::set_cursor_shape(shape);
}

term::BrowseAnswer ITEM_LIB_U(ItemList& list, term::BrowseMode mode, int column) {
  paint_heads(list);
  db::Table& t = items();
  const bool on_item = !t.eof();
  const auto back_to_names = [&] {
    if (column != 0) list.browse.set_column(0);
    return term::BrowseAnswer::Continue;
  };
  // Without a new key, lastkey() could only tell of an older one, so these calls do no more than
  // keep the highlight on the name.
  if (mode != term::BrowseMode::Key) return back_to_names();
  switch (term::lastkey()) {
    case key::CtrlEnter:
      list.browse.set_column(0);
      return term::BrowseAnswer::RefreshAll;
    case key::Enter:
      if (list.select) return term::BrowseAnswer::End;
      return back_to_names();
    case key::Esc:
      return term::BrowseAnswer::End;
    case key::F2:
      // Adding needs no current item and so works on an empty table, unlike F3 and F4, which also
      // test on_item.
      if (!ui::OK()) return back_to_names();
      ADD_NEW_IT();
      t.go_top();
      list.browse.set_column(0);
      return term::BrowseAnswer::RefreshAll;
    case key::F3:
      if (!on_item || !ui::OK()) return back_to_names();
      EDIT_ITEM(list.browse.screen_row());
      list.browse.set_column(0);
      return term::BrowseAnswer::RefreshAll;
    case key::F4:
      if (list.select || !on_item || !ui::OK()) return back_to_names();
      delete_item(list.browse);
      list.browse.set_column(0);
      return term::BrowseAnswer::RefreshAll;
    default:
      return back_to_names();
  }
}

void ITEM_LIB(bool select, std::string_view message) {
  // The guards come before the first selection and drawing, so that they hold the caller's state.
  const db::AreaGuard area;
  const term::ScreenGuard screen(kFrameTop, kFrameLeft, kFrameBottom, kFrameRight);
  const ui::Settings& s = ui::settings();
  db::areas().select("ITEMS");
  db::Table& t = items();
  t.go_top();
  term::set_cursor_shape(term::CursorShape::Hidden);
  term::set_colour(s.HILITE_COL);
  term::clear(kFrameTop, kFrameLeft, kFrameBottom, kFrameRight);
  term::box(kFrameTop, kFrameLeft, kFrameBottom, kFrameRight, term::kFrameDouble);
  term::set_colour(s.LIST_COL);
  // The message and the titles stand where the list's own headings would.
  term::Browse browse(t, kListTop, kLeft, kListBottom, kLeft + kWidth - 1);
  browse.set_headings(false);
  browse.add_field("ITEM");
  browse.add_column("Unit Cost", 11, [](const db::Table& r) { return "   " + price_text(r); });
  browse.add_column("Vatable", 8, [](const db::Table& r) {
    return "    " + term::field_text(r, r.field_index("VATABLE"));
  });
  browse.add_column("Ask Regn", 10, [](const db::Table& r) {
    return "     " + term::field_text(r, r.field_index("ASK_REGN"));
  });
  // list refers to browse, and the key function refers to list, so both must stay alive until
  // run() returns.
  ItemList list{browse, select, std::string(message)};
  paint_heads(list);
  browse.set_key_function(
      [&](term::BrowseMode mode, int column) { return ITEM_LIB_U(list, mode, column); });
  browse.run();
}

}  // namespace tbk::sales
