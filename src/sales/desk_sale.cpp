/*
 * Sells an item from the item list to a member and charges it to the member's account. SALES
 * settles who is buying and calls sell_item, which takes the item, the quantity, the amount and a
 * confirmation in turn and returns a Step telling SALES to finish or go round again. Nothing is
 * posted until the last question is answered yes, so leaving earlier keeps the account as it was.
 * term::lastkey is read straight after a picker, before another key can replace it.
 */
#include "sales/desk_sale.h"

#include <string>

#include "accounts/ledger.h"
#include "accounts/pickers.h"
#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "sales/item_library.h"
#include "sales/vat.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::sales {

namespace {

using db::Money;

// The frame's corners. kInner and kWidth cover the columns between the side lines, 6 to 74, so
// centred text leaves the frame whole.
constexpr int kTop = 10, kLeft = 5, kBottom = 20, kRight = 75;
constexpr int kInner = kLeft + 1, kWidth = kRight - kLeft - 1;  // 69
// What a ledger amount field (N 8.2) holds.
constexpr Money kMostDue = Money::from_pence(9999999);

void say_centred(int row, std::string_view text, const std::string& colour) {
  term::say_in(row, kInner, db::PADC(text, kWidth), colour);
}

// How many at what price, rounded to the penny (quantity in hundredths).
Money amount_due(Money quantity, Money price) {
  // Hundredths times pence is 100 times too large. Division drops the remainder, so half the
  // divisor is added first, with the sign of the product: 1.50 at 3.33 is 150 * 333 = 49950, plus
  // 50 is 50000, giving 500 pence.
  const std::int64_t hundredths = quantity.pence() * price.pence();
  return Money::from_pence((hundredths + (hundredths < 0 ? -50 : 50)) / 100);
}

// A number field read with Esc allowed; false after Esc.
bool read_number(int row, int col, Money& value, std::string_view picture, Money most) {
  term::set_colour(ui::settings().GET_COL);
  term::EntryForm form;
  // Zero and negative numbers are refused, as is anything above `most`. The upper limit matters
  // for the amount due, whose picture has room for 999999.99 while the ledger field ends at
  // 99999.99.
  form.get(row, col, value, picture).valid([&] { return value > Money() && value <= most; });
  form.set_escape(true);
  const bool read = form.read() != term::FormExit::Escape;
  term::set_colour(ui::settings().DATA_COL);
  return read;
}

enum class Step { Posted, Again, Aborted };

// One sale of an item to the member, from the item list to the last question.
Step sell_item(const std::string& name) {
  const ui::Settings& s = ui::settings();
  ITEM_LIB(true, "Sell to " + db::TRIM(name) + "  (or ESC)");
  db::Table& items = db::areas().require("ITEMS");
  // The chosen item is the current record of ITEMS, so being at the end of the table means there
  // is nothing to sell.
  if (term::lastkey() == term::key::Esc || items.eof()) return Step::Aborted;
  const std::string item = items.get_str("ITEM");
  const Money price = items.get_money("UNIT_COST");
  const bool vatable = items.get_bool("VATABLE");

  term::set_colour(s.DATA_COL);
  term::clear(kTop, kLeft, kBottom, kRight);
  term::box(kTop, kLeft, kBottom, kRight, term::kFrameSingle);
  say_centred(11, "Sundry Sale", s.HEAD_COL);
  say_centred(12, db::TRIM(item), s.DATA_COL);
  say_centred(13, "for " + ui::CASED(ui::TWIST(name)), s.DATA_COL);
  term::set_cursor_shape(term::CursorShape::Block);

  term::say(15, 25, " How many              at " + price.str());
  Money quantity = Money::from_pence(100);
  if (!read_number(15, 35, quantity, "999.99", Money::from_pence(99999))) return Step::Aborted;
  say_centred(15, quantity.str() + " at " + price.str(), s.DATA_COL);

  // The computed amount is only a suggestion that can be overtyped. One above kMostDue, possible
  // with a large quantity, has to be lowered before the form accepts it.
  Money amount = amount_due(quantity, price);
  term::say(16, 25, "Amount due?            (Press ENTER or overtype)");
  if (!read_number(16, 38, amount, "999999.99", kMostDue)) return Step::Aborted;
  // Worked out from the amount as finally entered, so an overtyped amount carries its own VAT. The
  // amount already includes it; nothing is added on top.
  const Money vat = vatable ? VAT_BIT(amount) : Money();
  say_centred(16,
              vatable ? "Amount due " + db::STR(amount, 8, 2) + " (Includes " + vat.str() + " vat.)"
                      : "Amount due " + db::STR(amount, 8, 2),
              s.DATA_COL);

  // A no discards the quantity and amount; the next round starts again from the item list.
  if (!ui::YN_BOX(17, 28, s.RED_COL, " Details OK?     Y/N  ", false)) return Step::Again;
  // The full amount goes in as the debit, with d_tax holding the VAT part contained in it.
  accounts::Posting p;
  p.name = name;
  p.debit = amount;
  p.d_tax = vat;
  p.details = item;
  p.code = 'S';
  accounts::post_entry(p, s.SYS_DATE);
  ui::GOODTONE();
  return Step::Posted;
}

}  // namespace

void SALE_ABORT() { ui::MSG_BOX(17, 27, ui::settings().RED_COL, "     Sale aborted      ", 2); }

bool SALES(std::optional<std::string_view> given) {
  const db::AreaGuard area;
  const term::ScreenGuard rectangle(kTop, kLeft, kBottom, kRight);
  for (;;) {
    std::string name;
    if (given) {
      name = std::string(*given);
    } else {
      name = accounts::ALL_LIB("Sell to?");
      if (term::lastkey() == term::key::Esc || db::TRIM(name).empty()) {
        SALE_ABORT();
        return false;
      }
    }
    // Repeats for a given name only. Without one, the break below leaves this loop after
    // Step::Again and the outer loop asks for the member anew.
    for (;;) {
      switch (sell_item(name)) {
        case Step::Posted:
          return true;
        case Step::Aborted:
          SALE_ABORT();
          return false;
        // This break leaves only the switch, so control reaches the test of `given` below.
        case Step::Again:
          break;
      }
      if (!given) break;  // from the member again
    }
  }
}

}  // namespace tbk::sales
