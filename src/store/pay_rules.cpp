/*
 * Shows and edits the payment settings held in the parameter record. SET_PAYRUL loops: show_values
 * redraws the figures, MENU_BOX returns an item number, and that row's action changes the record.
 * The action's result says whether the launch point must hear of it; the loop gathers these
 * results and calls APPLY_CHG_ once on leaving. Menu order, the rows written by show_values and
 * the rows given to edit_amount must stay in step.
 */
#include "store/pay_rules.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "store/parms_record.h"
#include "ui/field_colours.h"
#include "ui/guard.h"
#include "ui/menu_box.h"
#include "ui/settings.h"
#include "ui/tones.h"

namespace tbk::store {

namespace {

using db::Money;
using db::STR;
using term::say_in;

constexpr int kValueCol = 57;

// Item n of the menu has its value on row 11 + n: item 1 on row 12, item 10 on row 21. Moving an
// item means moving its row here too.
void show_values() {
  const std::string& col = ui::settings().DATA_COL;
  db::Table& p = parms_record();
  const bool no_pay = p.get_bool("NO_PAY");
  const bool exact = p.get_bool("PAY_EXACT");
  // The flag is stored in the negative: NO_PAY true shows " No" beside "Take payments". Rows 13 to
  // 16 are then masked, though their stored values stay as they are.
  say_in(12, kValueCol, no_pay ? " No " : " Yes", col);
  if (no_pay) {
    for (int row : {13, 14, 15, 16}) say_in(row, kValueCol, "******", col);
  } else {
    say_in(13, kValueCol, STR(p.get_money("CHQ_MIN"), 6, 2), col);
    say_in(14, kValueCol, STR(p.get_money("SURCHGE"), 6, 2), col);
    // Padded to six characters so that it fully covers the asterisks when payments are switched
    // back on.
    say_in(15, kValueCol, p.get_bool("LCHK_NUM") ? " Yes  " : " No   ", col);
    say_in(16, kValueCol, STR(p.get_money("FINE"), 6, 2), col);
  }
  say_in(17, kValueCol, exact ? " No " : " Yes", col);
  say_in(18, kValueCol,
         exact ? " ****       "
               : (db::TRIM(p.get_str("XS_DEF")).empty() ? " No alloc   " : " Flying Fees"),
         col);
  say_in(19, kValueCol, p.get_bool("LVAT") ? " Yes" : " No ", col);
  // The leading blank puts the figures at column 58, where vat_rate places its entry; 20.00 shows
  // as " 20.00".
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
  // The form edits value in place, so the check sees the figure just entered: 0.00 passes, -1.00
  // is refused.
  form.get(row, col, value, picture).colours(fc.enhanced, fc.unselected).valid([&] {
    return value >= Money();  // amounts and a rate: never below nought
  });
  form.read();
  term::set_cursor_shape(shape);
  p.put_money(field, value);
  p.commit();
  // Entering the same figure again gives false, so it does not by itself cause a record for the
  // link.
  return value != before;
}

// The result is true because a flip is a change by definition. Nothing is committed here; the loop
// in SET_PAYRUL does that after the action.
bool toggle(std::string_view field) {
  db::Table& p = parms_record();
  p.put_bool(field, !p.get_bool(field));
  ui::GOODTONE();
  return true;
}

bool take_payments(std::string_view) { return toggle("NO_PAY"); }
bool min_cheque(std::string_view item) {
  return edit_amount(item, 13, kValueCol, "CHQ_MIN", "999.99");
}
bool surcharge(std::string_view item) {
  return edit_amount(item, 14, kValueCol, "SURCHGE", "999.99");
}
// Only this program's cash box report reads it: allowed in browse mode, nothing for the link.
bool cheque_numbers(std::string_view) {
  toggle("LCHK_NUM");
  return false;
}
bool fine(std::string_view item) { return edit_amount(item, 16, kValueCol, "FINE", "999.99"); }
bool up_front(std::string_view) { return toggle("PAY_EXACT"); }
bool allocation(std::string_view) {
  db::Table& p = parms_record();
  // The allocation has no meaning while up-front payments are off, shown as "****", so the choice
  // is ignored without a tone.
  if (p.get_bool("PAY_EXACT")) return false;
  // XS_DEF has two states here: blank for no allocation, "F" for flying fees.
  p.put_str("XS_DEF", db::TRIM(p.get_str("XS_DEF")).empty() ? "F" : " ");
  ui::GOODTONE();
  return true;
}
bool vat_setup(std::string_view) {
  toggle("LVAT");
  return false;
}
bool vat_rate(std::string_view item) {
  return edit_amount(item, 20, kValueCol + 1, "TAX", "99.99");
}
bool private_launch_fee(std::string_view) { return parms_hooks().SET_PRIV_L(); }

}  // namespace

std::vector<PayRulesRow> pay_rules_menu() {
  // private_launch_fee calls its hook without a test, so it may enter the table only when the hook
  // is set.
  const PayRulesAction private_fee =
      parms_hooks().SET_PRIV_L ? private_launch_fee : ui::not_built<PayRulesAction>;
  return {
      {"Take payments at Logkeeping               >", take_payments, true},
      {"Min cheque for no surcharge      (@ Log)  >", min_cheque, true},
      {"Value of Cheque Surcharge        (@ Log)  >", surcharge, true},
      {"Show Cheque numbers in Cash Box Report    >", cheque_numbers, false},
      {"Fine for non-payment on day      (@ Log)  >", fine, true},
      {"Allow Up-Front Payments   (@ Log & Here)  >", up_front, true},
      {"Allocation of Up-Front Payments   (Here)  >", allocation, true},
      {"Setup for VAT                             >", vat_setup, true},
      {"Value Added Tax  %                        >", vat_rate, true},
      {"Launch Fee increase for Private Gliders   >", private_fee, true},
  };
}

void SET_PAYRUL() {
  term::ScreenGuard guard(0, 0, term::kRows - 1, term::kCols - 1);
  term::set_cursor_shape(term::CursorShape::Hidden);
  const ui::Settings& s = ui::settings();
  term::set_colour(s.MENU_COL);
  term::clear(8, 5, 22, 75);
  term::box(8, 5, 22, 75, term::kFrameDouble);
  say_in(9, 6, db::PADC("Payment Rules / VAT / Private Glider Launch Fee", 69), s.HEAD_COL);
  const std::vector<PayRulesRow> rows = pay_rules_menu();
  const std::vector<std::string> items = ui::menu_texts(rows);
  bool changed = false;
  int choice = 1;
  for (;;) {
    show_values();
    choice = ui::MENU_BOX(11, 7, 49, 10, s.MENU_COL, items, "Setup    (ESC exits)", true, choice);
    if (choice == 0) break;
    const PayRulesRow& row = rows[static_cast<std::size_t>(choice) - 1];
    // The order matters: a guarded row asks OK() first, and a refusal skips the action. Once true,
    // changed stays true, even if a later choice puts the old value back.
    if ((!row.guarded || ui::OK()) && row.action(row.text)) changed = true;
    parms_record().commit();
  }
  if (changed && parms_hooks().APPLY_CHG_) parms_hooks().APPLY_CHG_("P");
}

}  // namespace tbk::store
