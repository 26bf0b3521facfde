/*
 * Runs the screen that takes members' payments and posts them to their accounts. BANK_PAYS() keeps
 * one Visit for the whole stay and calls one_receipt() until the treasurer leaves. Each receipt
 * goes from member to debt, payment method and amount; auto_alloc() then proposes a split, which
 * settle_and_post() lets the treasurer change, post or drop. receipt_postings() turns the split
 * into ledger entries only after the last confirmation. The date taken at the start of the visit
 * serves all its postings and the report offered at the end.
 */
#include "sales/bank_pays.h"

#include "accounts/pickers.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "sales/bank_report.h"
#include "sales/sales_hooks.h"
#include "sales/vat.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::sales {

namespace {

using db::Money;

// The payment rules the screen follows, from the parameter record.
struct Rules {
  bool lvat = false;       // the club is registered for VAT
  bool pay_exact = false;  // up-front payments are not set up
  char xs_def = ' ';       // where money beyond a debt goes
};

Rules rules() {
  const db::Table& p = db::areas().require("PARMS");
  const std::string xs = p.get_str("XS_DEF");
  // Only the first character counts; DEF_ALLOC() takes anything but 'F' as no allocation.
  return {p.get_bool("LVAT"), p.get_bool("PAY_EXACT"), xs.empty() ? ' ' : xs[0]};
}

struct MemberClass {
  std::string name = "Unknown ";
  bool vatable = false;
};

// The class of the member's PILOTS record, by its code in L_FEE; "Unknown " without either.
MemberClass member_class(const std::string& name) {
  db::Table& p = accounts::pilots();
  const std::uint32_t member = accounts::find_name(p, accounts::kPilotsOrder, name);
  // Record numbers start at 1, so 0 means that the name was not found.
  if (member == 0) return {};
  const std::string_view code = p.rec_at(member).raw("MEMB_CODE");
  // A blank code is turned away here, or it could match a class whose own code is blank.
  if (db::TRIM(code).empty()) return {};
  const db::Table& classes = accounts::l_fee();
  for (std::uint32_t r = 1; r <= classes.reccount(); ++r) {
    if (!classes.visible(r)) continue;
    const db::Rec rec = classes.rec_at(r);
    if (rec.raw("CODE") == code) return {rec.get_str("MEMBER"), rec.get_bool("LTAX")};
  }
  return {};
}

// A way of paying: its menu text, the letter posted as how_paid, and the label shown beside the
// amount.
struct Method {
  const char* item;
  char letter;
  const char* label;
};
// In menu order. The menu answers from 1, so answer 2 is kMethods[1], Cash.
constexpr Method kMethods[] = {{"Cheque", 'Q', "Cheque amount "},
                               {"Cash", 'S', "Cash   amount "},
                               {"Card", 'C', "Card   amount "}};

// What lasts for one visit to the screen.
struct Visit {
  db::Date posting_date;
  // Starts as the club's VAT setting. A VAT warning turns it on and nothing turns it off, so it
  // then holds for the rest of the visit.
  bool vat_layout = false;
  int method = 1;  // the method chosen last
  // Set once a receipt has been posted; decides whether the report is offered and is what
  // BANK_PAYS() returns.
  bool posted = false;
  // The caller's member, used for the first receipt only.
  std::optional<std::string> first_name;
};

void say_red(int row, std::string_view text) {
  ui::MSG_BOX(row, 0, ui::settings().RED_COL, db::PADC(text, 73), 0);
}

void paint_heading(const Rules& r) {
  const ui::Settings& s = ui::settings();
  term::set_colour(s.DATA_COL);
  term::clear_screen();
  term::set_cursor_shape(term::CursorShape::Hidden);
  term::say_in(0, 6, " ENTER BANKING RECEIPTS ", s.HEAD_COL);
  term::say(0, 30, std::string(" Set for ") + (r.lvat ? "" : "NO ") + "VAT.");
  term::say(0, 47, std::string(" Up-Front Payments ") + (r.pay_exact ? "NOT SETUP." : ""));
  // The place for an excess is named only when an amount may go beyond the debt.
  if (!r.pay_exact)
    term::say(0, 66, std::string("to ") + (r.xs_def == 'F' ? "Flying" : "'No Alloc'"));
  term::say(1, 45, "(In SETUP\\Payment Rules .....)");
}

// The member of the next receipt; nullopt when the treasurer chose to leave, "" to start again.
std::optional<std::string> next_member(Visit& v) {
  if (v.first_name) {
    std::string name = std::move(*v.first_name);
    // An optional that has been moved from still holds a value; without the reset the next receipt
    // would not ask for a member.
    v.first_name.reset();
    return name;
  }
  const std::string name = accounts::ALLWHO_LIB("RECEIPT FROM?  (Or ESC)");
  if (term::lastkey() != term::key::Esc && !db::TRIM(name).empty()) return name;
  // Esc and a blank name both lead to this question. Any answer but yes returns "", on which
  // one_receipt() ends and the screen starts afresh.
  if (ui::YN_BOX(10, 0, ui::settings().RED_COL, db::PADC("EXIT?         Y/N", 73), false))
    return std::nullopt;
  return std::string();
}

Slots debt_slots(const DebtMakeup& debt) {
  // The debt's parts fill the slots from the first; no allocation stays at zero.
  Slots s{};
  std::copy(debt.parts.begin(), debt.parts.end(), s.begin());
  return s;
}

// The options until the receipt is posted (true) or dropped.
bool settle_and_post(Visit& v, const std::string& name, Slots slots, char method) {
  const ui::Settings& s = ui::settings();
  Comments comments = blank_comments();
  const std::vector<std::string> options = {"Re-allocate manually", "Add/Edit COMMENTS",
                                            "Post Receipt to account"};
  for (;;) {
    term::clear(6, 0, 13, term::kCols - 1);
    // Repainted on each pass, so that a new split or comment shows before the next choice.
    PAINT_HED(slots, comments, v.vat_layout, false);
    switch (ui::MENU_BOX(18, 20, 40, 4, s.MENU_COL, options, "Options  (ESC Aborts)", true, 3)) {
      case 0:
        return false;
      case 1:
        slots = RE_ALLOC(slots, v.vat_layout);
        break;
      case 2: {
        const std::string colour = term::set_colour(s.GET_COL);
        edit_comments(slots, comments);
        term::set_colour(colour);
        break;
      }
      case 3:
        // Answering no leaves the switch but not the loop: the options return with the split and
        // comments kept.
        if (!ui::YN_BOX(
                20, 0, s.RED_COL,
                db::PADC("Posting the above receipt to account, are you sure?      y/n", 73),
                false))
          break;
        accounts::post_entries(receipt_postings(name, slots, comments, method), v.posting_date);
        ui::GOODTONE();
        return true;
    }
  }
}

// One receipt, from the heading to posting or dropping it. False when the treasurer leaves.
bool one_receipt(Visit& v) {
  const ui::Settings& s = ui::settings();
  // Read again for each receipt, so changed payment rules apply from the next one.
  const Rules r = rules();
  paint_heading(r);
  const std::optional<std::string> who = next_member(v);
  if (!who) return false;
  // True only means that the visit goes on; whether anything was posted is kept in v.posted.
  if (who->empty()) return true;
  const std::string& name = *who;

  // The hook may be unset; a default DebtMakeup then takes the place of the analysis.
  const DebtMakeup debt = sales_hooks().DEBT_ANAL ? sales_hooks().DEBT_ANAL(name) : DebtMakeup{};
  const MemberClass cls = member_class(name);
  const bool vatable_debt = debt.parts[kFlyingVat] != Money() || debt.parts[kSalesVat] != Money() ||
                            debt.parts[kMembershipVat] != Money();
  if (!r.lvat && vatable_debt) {
    say_red(12, "WARNING. System set NOT VAT, yet VATABLE DEBT ITEMS FOUND. Hit a key.");
    v.vat_layout = true;
  }
  if (!r.lvat && cls.vatable) {
    say_red(10, "Warning " + cls.name + " has been setup as a VATABLE MEMBER CLASS.  Hit a key.");
    say_red(12, "This system is setup as NOT VAT REGISTERED!   Hit a key.");
    v.vat_layout = true;
  }

  const Money balance = accounts::GET_BAL(name);
  term::say(3, 10, name);
  term::say(3, 27, cls.name + " Member");
  if (cls.vatable) term::say_in(4, 33, "Attracts VAT", s.RED_COL);
  // Ends the receipt before an amount is asked for, as VALAM() could accept none: with a credit of
  // 5.00 the limit would be -5.00.
  if (r.pay_exact && balance >= Money()) {
    say_red(10, db::TRIM(name) + " owes nothing, Up-Front Payments NOT SETUP.   Hit a key");
    return true;
  }
  if (balance < Money()) {
    term::say(3, 50, "Owes " + (-balance).str());
    if (debt.found) {
      term::say(4, 50, "In debt since " + db::DTOC(debt.since));
      PAINT_HED(debt_slots(debt), blank_comments(), v.vat_layout, true);
    } else {
      term::say(4, 50, "? debt date");
    }
  } else if (balance == Money()) {
    term::say(3, 50, "Has Zero balance.");
  } else {
    term::say(3, 50, "Has credit of " + balance.str());
  }

  std::vector<std::string> methods;
  for (const Method& m : kMethods) methods.emplace_back(m.item);
  const int chosen =
      ui::MENU_BOX(15, 20, 40, 4, s.MENU_COL, methods, "Payment Method", true, v.method);
  if (chosen == 0) return true;
  // Stored only after a real choice, so leaving the menu keeps the earlier method for the next
  // receipt.
  v.method = chosen;
  const Method& method = kMethods[chosen - 1];
  term::say(4, 10, method.label);

  Money amount;
  {
    const term::CursorShape shape = term::set_cursor_shape(term::CursorShape::Block);
    const std::string colour = term::set_colour(s.GET_COL);
    term::EntryForm form;
    form.get(4, 24, amount, "99999.99").valid([&] { return VALAM(amount, balance); });
    form.set_escape(true);
    const bool read = form.read() != term::FormExit::Escape;
    // Colour and cursor shape are put back before the Esc test, so both ways out restore them.
    term::set_colour(colour);
    term::set_cursor_shape(shape);
    if (!read) return true;
  }
  // Eight characters wide like the entry picture, so the text covers the field.
  term::say_in(4, 24, db::STR(amount, 8, 2), s.HEAD_COL);

  const Allocation a = auto_alloc(amount, balance, debt, r.xs_def, cls.vatable);
  if (a.undated_debt)
    say_red(10, "Cannot auto-allocate this debt, please allocate manually. Hit a key");
  // Set on success and never cleared here, so dropping a later receipt does not lose it.
  if (settle_and_post(v, name, a.slots, method.letter)) v.posted = true;
  return true;
}

bool offer_report(std::string_view question) {
  return ui::YN_BOX(10, 5, ui::settings().RED_COL, db::PADC(question, 63), true, 'Y');
}

}  // namespace

std::vector<accounts::Posting> receipt_postings(const std::string& name, const Slots& slots,
                                                const Comments& comments, char method) {
  std::vector<accounts::Posting> out;
  for (int slot = 0; slot < kSlots; ++slot) {
    const Money amount = slots[static_cast<std::size_t>(slot)];
    // Slots of 0 or less make no entry: 30.00 in kFlying and 20.00 in kMembership give two
    // postings, with codes d and h.
    if (amount <= Money()) continue;
    accounts::Posting p;
    p.name = name;
    p.credit = amount;
    p.c_tax = vatable_slot(slot) ? VAT_BIT(amount) : Money();
    // Comments are indexed like the slots, so each stays with its own category.
    p.details = comments[static_cast<std::size_t>(slot)];
    p.how_paid = method;
    p.code = kSlotCodes[static_cast<std::size_t>(slot)];
    out.push_back(std::move(p));
  }
  return out;
}

bool BANK_PAYS(std::optional<std::string_view> name) {
  Visit v;
  v.posting_date = ui::today();
  v.vat_layout = rules().lvat;
  if (name) v.first_name = std::string(*name);
  {
    // The inner block ends both guards before the report is offered.
    const db::AreaGuard area;
    const term::ScreenGuard screen(0, 0, term::kRows - 1, term::kCols - 1);
    // The body is empty because one_receipt() does the work and its result decides whether another
    // follows.
    while (one_receipt(v)) {
    }
  }
  if (v.posted && offer_report("Produce BANKED RECEIPTS report?     Y/N")) {
    do {
      BANK(v.posting_date);
    } while (offer_report("Produce BANKED RECEIPTS report AGAIN?     Y/N"));
  }
  return v.posted;
}

}  // namespace tbk::sales
