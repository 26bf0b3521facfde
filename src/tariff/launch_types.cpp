/*
 * Pairs launch types with class fees and free minutes, and lets the type names be edited. A slot
 * is a record number of the launch table, and the same number makes the field names Fk in the
 * class table; a class's record number likewise makes FREEM_nn in the launch table. The lookups
 * read a record through rec_at and give an empty or zero answer outside the table, so callers need
 * not check first. GET_L_TYPE moves the table's own pointer as it walks the slots, under a
 * position guard.
 */
#include "tariff/launch_types.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/db/areas.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "tariff/class_panels.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"
#include "ui/anykey.h"
#include "ui/field_colours.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::tariff {

int launch_slots() {
  return static_cast<int>(std::min<std::uint32_t>(launch().reccount(), kSlots));
}

std::string launch_type(int slot) {
  db::Table& t = launch();
  // The bound is the table's record count, not kSlots, so a record beyond the twentieth still
  // gives its name here.
  if (slot < 1 || static_cast<std::uint32_t>(slot) > t.reccount()) return {};
  return str_of(t.rec_at(static_cast<std::uint32_t>(slot)), "TYPE");
}

bool launch_atow(int slot) {
  db::Table& t = launch();
  if (slot < 1 || static_cast<std::uint32_t>(slot) > t.reccount()) return false;
  return flag_of(t.rec_at(static_cast<std::uint32_t>(slot)), "ATOW");
}

std::string fee_field(int slot) {
  return slot >= 1 && slot <= kSlots ? "F" + std::to_string(slot) : std::string();
}

// A usable F_CODE overrides the position. If slot 3 holds "f7" and the class table has a numeric
// F7, the answer is "F7"; a blank code, "F07" or "F21" matches none of the twenty names, and slot
// 3 falls back to "F3".
std::string launch_fee_field(int slot) {
  db::Table& t = launch();
  if (slot >= 1 && static_cast<std::uint32_t>(slot) <= t.reccount()) {
    const std::string named =
        db::ALLTRIM(str_of(t.rec_at(static_cast<std::uint32_t>(slot)), "F_CODE"));
    for (int k = 1; k <= kSlots; ++k)
      if (db::UPPER(named) == fee_field(k) && field_of(l_fee(), named, 'N') >= 0)
        return fee_field(k);
  }
  return fee_field(slot);
}

// The number is padded to two digits, unlike that of fee_field: class slot 3 gives "FREEM_03",
// launch slot 3 gives "F3".
std::string free_minutes_field(int class_slot) {
  return class_slot >= 1 && class_slot <= kSlots ? fmt::format("FREEM_{:02}", class_slot)
                                                 : std::string();
}

int free_minutes(int launch_slot, int class_slot) {
  const std::string field = free_minutes_field(class_slot);
  db::Table& t = launch();
  if (field.empty() || launch_slot < 1 || static_cast<std::uint32_t>(launch_slot) > t.reccount())
    return 0;
  // A FREEM column that is absent or not numeric reads as 0 through int_of.
  return int_of(t.rec_at(static_cast<std::uint32_t>(launch_slot)), field);
}

void GET_L_TYPE() {
  if (!guard()) return;
  const int slots = launch_slots();
  if (slots == 0) return;
  db::Table& t = launch();
  const db::PosGuard keep(t);
  const ui::Settings& s = ui::settings();
  const ui::FieldColours fc = ui::field_colours(s.GET_COL);
  // The shape is set once for the whole walk and put back after the loop, so the form is read
  // directly and not through read_form.
  const term::CursorShape shape = term::set_cursor_shape(term::CursorShape::Normal);
  int slot = 1;
  for (;;) {
    t.go_to(static_cast<std::uint32_t>(slot));
    const std::string before = str_of(t, "TYPE");
    // The field edits eight characters; the stored text is kept in before to tell whether the name
    // was changed.
    std::string name = db::PADR(before, 8);
    term::EntryForm form;
    form.get(launch_row(slot), 41, name, "@!").colours(fc.enhanced, fc.unselected);
    form.set_exit_arrows(true);
    const term::FormExit how = form.read();
    // Esc leaves before the name is stored, so what was typed in this slot is dropped; slots
    // already passed have been committed.
    if (how == term::FormExit::Escape) break;
    if (!db::same_text(name, before)) {
      const std::string trimmed = db::ALLTRIM(name);
      // Only a name with text settles ATOW. A blanked name skips this step but is still stored
      // below, leaving the flag as it was.
      if (!trimmed.empty()) {
        // Three letters decide: "SLMG" is cut to "SLM" and clears the flag without a question,
        // while "A/T 1000" is cut to "A/T" and is asked about.
        const std::string head = trimmed.substr(0, 3);
        const bool atow = head == "SLM" || head == "TUG"
                              ? false
                              : ui::YN_BOX(12, 20, s.QUE_COL, "Is a tow plane needed? Y/N");
        set_flag(t, "ATOW", atow);
      }
      set_str(t, "TYPE", name);
      PAINT_L_TY();
    }
    // Up stops at slot 1, but moving down wraps: with 12 slots, Enter on slot 12 goes to slot 1.
    if (how == term::FormExit::Up)
      slot = std::max(1, slot - 1);
    else
      slot = slot == slots ? 1 : slot + 1;
  }
  term::set_cursor_shape(shape);
  PAINT_L_TY();
}

void L_TYPE_HEL() {
  static constexpr std::string_view kLines[] = {
      "The launch types which your club uses need to entered in this list.",
      "Typically these will be WINCH (or MOTOR), A/T 1000, A/T 1500, etc.",
      "This list is then used against each membership class for the fees.",
      "",
      "After the launch types are entered, their respective fees can be",
      "entered using key F7 against each membership class.",
      "There are some exceptions which if used must be spelt as follows:",
      "TUG   This enables a tug aircraft to be charged to a member. The",
      "corresponding fee entered is the hourly rate, & the tug aircraft",
      "needs to be added to the GLIDER list, as well as in the tug list.",
      "SLMG  This controls motor glider fees. The fee is either taken as",
      "an hourly rate, or a fixed fee, according to how the particular",
      "motor glider is setup in the GLIDERS list.",
      "ATOW/MIN  This allows aerotow fees to be charged by tug airborn",
      "time. The minute rate should be entered in the F7 list.",
      "In the log, key A enters tug landing times against such flights.",
  };
  term::ScreenGuard keep(0, 0, term::kRows - 1, term::kCols - 1);
  const ui::Settings& s = ui::settings();
  term::set_cursor_shape(term::CursorShape::Hidden);
  term::set_colour(s.HELP_COL);
  term::clear(0, 0, term::kRows - 1, term::kCols - 1);
  term::box(0, 0, term::kRows - 1, term::kCols - 1, term::kFrameDouble);
  term::say_in(2, 1, db::PADC("LAUNCH TYPES LIST", 78), s.HEAD_COL);
  int row = 4;
  for (std::string_view line : kLines) term::say(row++, 6, line);
  // The sixteen text lines fill rows 4 to 19, which puts this prompt on row 21. Every line added
  // above moves it down by one, towards the frame.
  term::say(row + 1, 1, db::PADC("Hit a key to exit", 78));
  ui::ANYKEY(0);
}

}  // namespace tbk::tariff
