#include "store/pay_rules.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "store/parms_record.h"
#include "ui/field_colours.h"
#include "ui/menu_box.h"
#include "ui/settings.h"
#include "ui/tones.h"

namespace tbk::store {

namespace {

using db::Money;
using db::STR;
using term::say_in;

constexpr int kValueCol = 57;

void show_values() {
  const std::string& col = ui::settings().DATA_COL;
  db::Table& p = parms_record();
  const bool no_pay = p.get_bool("NO_PAY");
  const bool exact = p.get_bool("PAY_EXACT");
  say_in(12, kValueCol, no_pay ? " No " : " Yes", col);
  if (no_pay) {
    for (int row : {13, 14, 15, 16}) say_in(row, kValueCol, "******", col);
  } else {
    say_in(13, kValueCol, STR(p.get_money("CHQ_MIN"), 6, 2), col);
    say_in(14, kValueCol, STR(p.get_money("SURCHGE"), 6, 2), col);
    say_in(15, kValueCol, p.get_bool("LCHK_NUM") ? " Yes  " : " No   ", col);
    say_in(16, kValueCol, STR(p.get_money("FINE"), 6, 2), col);
  }
  say_in(17, kValueCol, exact ? " No " : " Yes", col);
  say_in(18, kValueCol,
         exact ? " ****       " : (db::TRIM(p.get_str("XS_DEF")).empty() ? " No alloc   " : " Flying Fees"),
         col);
  say_in(19, kValueCol, p.get_bool("LVAT") ? " Yes" : " No ", col);
  say_in(20, kValueCol, p.get_bool("LVAT") ? " " + STR(p.get_money("TAX"), 5, 2) : "******", col);
  say_in(21, kValueCol, STR(static_cast<double>(p.get_int("PRIV_LNCH")), 3) + "%", col);
}

// The item's text again in GET_COL, then an entry of one money field; true when it changed.
bool edit_amount(std::string_view item, int row, int col, std::string_view field,
                 std::string_view picture) {
  const ui::Settings& s = ui::settings();
  db::Table& p = parms_record();
  say_in(row, 10, item, s.GET_COL);
  const Money before = p.get_money(field);
  Money value = before;
  const ui::FieldColours fc = ui::field_colours(s.GET_COL);
  const term::CursorShape shape = term::set_cursor_shape(term::CursorShape::Normal);
  term::EntryForm form;
  form.get(row, col, value, picture).colours(fc.enhanced, fc.unselected);
  form.read();
  term::set_cursor_shape(shape);
  p.put_money(field, value);
  p.commit();
  return value != before;
}

}  // namespace

void SET_PAYRUL() {
  term::ScreenGuard guard(0, 0, term::kRows - 1, term::kCols - 1);
  term::set_cursor_shape(term::CursorShape::Hidden);
  const ui::Settings& s = ui::settings();
  term::set_colour(s.MENU_COL);
  term::clear(8, 5, 22, 75);
  term::box(8, 5, 22, 75, term::kFrameDouble);
  say_in(9, 6, db::PADC("Payment Rules / VAT / Private Glider Launch Fee", 69), s.HEAD_COL);
  const std::vector<std::string> items{
      "Take payments at Logkeeping               >",
      "Min cheque for no surcharge      (@ Log)  >",
      "Value of Cheque Surcharge        (@ Log)  >",
      "Show Cheque numbers in Cash Box Report    >",
      "Fine for non-payment on day      (@ Log)  >",
      "Allow Up-Front Payments   (@ Log & Here)  >",
      "Allocation of Up-Front Payments   (Here)  >",
      "Setup for VAT                             >",
      "Value Added Tax  %                        >",
      "Launch Fee increase for Private Gliders   >"};
  ParmsHooks& hooks = parms_hooks();
  bool changed = false;
  int choice = 1;
  for (;;) {
    show_values();
    choice = ui::MENU_BOX(11, 7, 49, 10, s.MENU_COL, items, "Setup    (ESC exits)", true, choice);
    if (choice == 0) break;
    db::Table& p = parms_record();
    const std::string& item = items[static_cast<std::size_t>(choice) - 1];
    switch (choice) {
      case 1:
        if (hooks.OK()) {
          p.put_bool("NO_PAY", !p.get_bool("NO_PAY"));
          ui::GOODTONE();
          changed = true;
        }
        break;
      case 2:
        if (hooks.OK()) changed |= edit_amount(item, 13, kValueCol, "CHQ_MIN", "999.99");
        break;
      case 3:
        if (hooks.OK()) changed |= edit_amount(item, 14, kValueCol, "SURCHGE", "999.99");
        break;
      case 4:  // only this program's cash box report: allowed in browse mode, not for the link
        p.put_bool("LCHK_NUM", !p.get_bool("LCHK_NUM"));
        ui::GOODTONE();
        break;
      case 5:
        if (hooks.OK()) changed |= edit_amount(item, 16, kValueCol, "FINE", "999.99");
        break;
      case 6:
        if (hooks.OK()) {
          p.put_bool("PAY_EXACT", !p.get_bool("PAY_EXACT"));
          ui::GOODTONE();
          changed = true;
        }
        break;
      case 7:
        if (hooks.OK() && !p.get_bool("PAY_EXACT")) {
          p.put_str("XS_DEF", db::TRIM(p.get_str("XS_DEF")).empty() ? "F" : " ");
          ui::GOODTONE();
          changed = true;
        }
        break;
      case 8:
        if (hooks.OK()) {
          p.put_bool("LVAT", !p.get_bool("LVAT"));
          ui::GOODTONE();
        }
        break;
      case 9:
        if (hooks.OK()) changed |= edit_amount(item, 20, kValueCol + 1, "TAX", "99.99");
        break;
      case 10:
        if (hooks.OK()) changed |= hooks.SET_PRIV_L();
        break;
      default: break;
    }
    p.commit();
  }
  if (changed) hooks.APPLY_CHG_("P");
}

}  // namespace tbk::store
