/*
 * Edits the launch settings of the class on the current L_FEE record, directly on the
 * class-library screen. Each editor copies fields into local variables, binds them to an entry
 * form, reads the form and hands the values to the slot_fields setters, which write and commit
 * only what differs. GET_L_FEES is the menu in front of GLF1, the fee groups and the
 * private-glider increase. The free minutes are the exception to the class record: they lie in the
 * launch table, in a column chosen by the class's record number.
 */
#include "tariff/launch_fees.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "tariff/class_panels.h"
#include "tariff/fee_groups.h"
#include "tariff/form_reading.h"
#include "tariff/launch_types.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"
#include "ui/menu_box.h"
#include "ui/settings.h"
#include "ui/tones.h"

namespace tbk::tariff {

namespace {

using db::Money;

bool flip(std::string_view field) {
  if (!guard()) return false;
  db::Table& c = l_fee();
  if (c.eof()) return false;
  set_flag(c, field, !flag_of(c, field));
  return true;
}

}  // namespace

void GET_L_FEES() {
  db::Table& c = l_fee();
  if (c.eof()) return;
  const std::vector<std::string> items{"Edit Launch fees for " + db::TRIM(str_of(c, "MEMBER")),
                                       "Automatically edit Member-classes with similar Launch Fees",
                                       "Set % increase of Launch fees for Private Gliders"};
  const int chosen =
      ui::MENU_BOX(6, 10, 64, 3, ui::settings().MENU_COL, items, "Select?    (or ESC)", true, 2);
  switch (chosen) {
    case 1:
      GLF1();
      break;
    case 2:
      SET_MODELS();
      break;
    case 3:
      // The order matters: the guard comes before the private-glider box can write, and the change
      // is recorded only when that call returns true.
      if (guard() && private_launch_fees()) record_change("P");
      break;
    default:
      break;
  }
}

void GLF1() {
  if (!guard()) return;
  db::Table& c = l_fee();
  if (c.eof()) return;
  std::array<Money, kSlots> fees;
  term::EntryForm form;
  for (int k = 1; k <= kSlots; ++k) {
    fees[static_cast<std::size_t>(k - 1)] = money_of(c, fee_field(k));
    form.get(launch_row(k), kFeeCol, fees[static_cast<std::size_t>(k - 1)], "9999.99");
  }
  read_form(form);
  // The form's exit is not looked at, so whatever the array holds goes to F1 ... F20; set_money
  // passes over the fees that are unchanged.
  for (int k = 1; k <= kSlots; ++k)
    set_money(c, fee_field(k), fees[static_cast<std::size_t>(k - 1)]);
  PAINT_L_FE();
}

void GET_FREE_M() {
  db::Table& c = l_fee();
  if (c.eof() || !flag_of(c, "SOAR") || !guard()) return;
  // The class's record number picks the column: record 7 edits FREEM_07 on every launch record.
  // Past record 20 the name is empty and the edit ends below.
  const std::string field = free_minutes_field(static_cast<int>(c.recno()));
  db::Table& l = launch();
  const int slots = launch_slots();
  if (field.empty() || slots == 0 || field_of(l, field, 'N') < 0) return;
  const db::PosGuard keep(l);
  int slot = 1;
  // Tested again after each move: with types in slots 1 to 5 and slot 6 blank, Enter on slot 5
  // leads to slot 6 and ends the walk. The wrap to slot 1 is reached only when every slot has a
  // type.
  while (!db::ALLTRIM(launch_type(slot)).empty()) {
    l.go_to(static_cast<std::uint32_t>(slot));
    int minutes = int_of(l, field);
    term::EntryForm form;
    form.get(launch_row(slot), kMinutesCol, minutes, "99").valid([&] { return minutes >= 0; });
    form.set_exit_arrows(true);
    const term::FormExit how = read_form(form);
    set_int(l, field, minutes);
    if (how == term::FormExit::Escape) break;
    if (how == term::FormExit::Up)
      slot = std::max(1, slot - 1);
    else
      slot = slot == slots ? 1 : slot + 1;
  }
  PAINT_L_FE();
}

bool GET_SOAR() { return flip("SOAR"); }
bool GET_TAX() { return flip("LTAX"); }
bool flip_offpeak() { return flip("OFFPEAK"); }

void EDIT_DISCN() {
  db::Table& c = l_fee();
  if (c.eof() || !flag_of(c, "SOAR") || !guard()) return;
  int discount = int_of(c, "DISCNT");
  term::EntryForm form;
  form.get(1, discount_col(), discount, "999").valid([&] { return discount >= 0; });
  read_form(form);
  // Leaves before the tone, so GOODTONE sounds only for a changed discount.
  if (discount == int_of(c, "DISCNT")) return;
  set_int(c, "DISCNT", discount);
  ui::GOODTONE();
}

bool EDIT_OFFPE() {
  if (!guard()) return false;
  db::Table& c = l_fee();
  if (c.eof()) return false;
  int launch_pc = int_of(c, "OPL"), soaring_pc = int_of(c, "OPS");
  term::EntryForm form;
  form.get(24, 25, launch_pc, "999").valid([&] { return launch_pc >= 0; });
  form.get(24, 38, soaring_pc, "999").valid([&] { return soaring_pc >= 0; });
  read_form(form);
  set_int(c, "OPL", launch_pc);
  set_int(c, "OPS", soaring_pc);
  return true;
}

}  // namespace tbk::tariff
