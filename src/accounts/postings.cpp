/*
 * Posts the ledger entries a user types or confirms: credits, debits, transfers between two
 * accounts, and the entry that cancels a balance. The functions settle who and how much, ask for
 * confirmation where they have a question, and only then fill a Posting and call post_entry, so
 * leaving a form or refusing a question posts nothing. A positive balance is a credit and a
 * negative one a debt throughout. Credits are posted with how_paid 'Q' and code 'x', debits with a
 * blank how_paid and a code that depends on the kind of debit.
 */
#include "accounts/postings.h"

#include "accounts/accounts_state.h"
#include "accounts/ledger.h"
#include "accounts/pickers.h"
#include "platform/db/areas.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::accounts {

namespace {

constexpr std::string_view kPound = "\x9C";

void entry_aborted() {
  ui::MSG_BOX(10, 10, ui::settings().RED_COL, "Entry aborted.  Hit a key", 0);
}

std::string trimmed(std::string_view name) { return db::TRIM(name); }
std::string amount_text(Money m) { return m.str(); }  // left-trimmed, 2 decimals

// The single-framed box the credit and debit forms are drawn in.
class FormBox {
 public:
  FormBox(int top, int left, int bottom, int right) : guard_(top, left, bottom, right) {
    term::clear(top, left, bottom, right);
    term::box(top, left, bottom, right, term::kFrameSingle);
    term::set_cursor_shape(term::CursorShape::Normal);
  }

 private:
  term::ScreenGuard guard_;
};

// An amount after a label at (row, col), one blank between them as a SAY ... GET gives.
bool read_amount(int row, int col, std::string_view label, Money& amount, std::string_view picture,
                 Money most) {
  term::say(row, col, label);
  term::EntryForm form;
  // Zero and negative amounts are refused along with those above `most`, so the form can be left
  // only with a usable amount or by Esc.
  form.get(row, col + static_cast<int>(label.size()) + 1, amount, picture).valid([&] {
    return amount > Money() && amount <= most;
  });
  form.set_escape(true);
  return form.read() != term::FormExit::Escape;
}

bool read_reason(std::string_view label, std::string& reason) {
  term::say(11, 15, label);
  term::EntryForm form;
  form.get(11, 15 + static_cast<int>(label.size()) + 1, reason, {}, 20).valid([&] {
    return !db::TRIM(reason).empty();
  });
  form.set_escape(true);
  return form.read() != term::FormExit::Escape;
}

// Each limit is the largest amount its picture can show, 99999.99 or 9999.99, so a wider picture
// needs a higher limit too.
constexpr Money kMostEntered = Money::from_pence(9999999);  // 99999.99
constexpr Money kMostMoved = Money::from_pence(999999);     // 9999.99

// Who, when the caller did not say: picked from the name list; nullopt after Esc.
std::optional<std::string> who(std::optional<std::string_view> name, std::string_view prompt) {
  // A name given by the caller is used as it stands, without a look-up; the tests below apply to a
  // picked one.
  if (name) return std::string(*name);
  std::string picked = ALL_LIB(prompt);
  if (term::lastkey() == term::key::Esc || db::TRIM(picked).empty()) return std::nullopt;
  return picked;
}

// The other side of a transfer; nullopt after Esc or when the list had nobody to pick.
std::optional<std::string> target() {
  std::string to = ALL_LIB("Transfer to who?");
  if (term::lastkey() == term::key::Esc || db::TRIM(to).empty()) return std::nullopt;
  return to;
}

// The two entries of a transfer of a credit (amount > 0) or a debt (amount < 0) from one
// account to another, each with its own stamp.
void post_transfer(std::string_view from, std::string_view to, Money amount) {
  const std::string from15 = db::PADR(from, 15), to15 = db::PADR(to, 15);
  Posting a, b;
  // One account is debited and the other credited with the same amount, so the sum of the two does
  // not change. For 12.50, `from` is debited and `to` credited; for -3.00, `from` is credited 3.00
  // and `to` debited 3.00, which moves the debt. Zero would land in the second branch, but both
  // callers rule it out. The initialisers are positional and depend on the order of Posting's
  // fields.
  if (amount > Money()) {
    a = {from15, amount, {}, {}, {}, "To " + to15, ' ', 'F'};
    b = {to15, {}, {}, amount, {}, "From " + from15, 'Q', 'x'};
  } else {
    a = {from15, {}, {}, -amount, {}, "From " + to15, 'Q', 'x'};
    b = {to15, -amount, {}, {}, {}, "To " + from15, ' ', 'F'};
  }
  post_entry(a);
  post_entry(b);
  ui::GOODTONE();
}

bool ask_transfer(std::string_view from, std::string_view to, Money amount) {
  const std::string text = amount > Money()
                               ? "Transfer credit of " + std::string(kPound) + amount_text(amount) +
                                     " from " + trimmed(from) + " to " + trimmed(to) + "?"
                               : "Transfer debt of " + std::string(kPound) + amount_text(-amount) +
                                     " from " + trimmed(from) + " to " + trimmed(to) + "?";
  return ui::YN_BOX(10, 0, ui::settings().RED_COL, db::PADC(text, 73), false);
}

}  // namespace

bool CREDPAY(std::optional<std::string_view> given) {
  auto name = who(given, "Credit who?");
  if (!name) return false;
  db::AreaGuard keep_area;
  FormBox box(9, 9, 12, 71);
  Money amount;
  if (!read_amount(10, 10, " Credit " + ui::TWIST(*name) + " " + std::string(kPound), amount,
                   "99999.99", kMostEntered)) {
    entry_aborted();
    return false;
  }
  // The reason starts as 20 blanks, which read_reason refuses, so something has to be typed.
  std::string reason(20, ' ');
  if (!read_reason("Enter Reason for Credit", reason)) {
    entry_aborted();
    return false;
  }
  Posting p;
  p.name = *name;
  p.credit = amount;
  p.details = reason;
  p.how_paid = 'Q';
  p.code = 'x';
  post_entry(p);
  flush_all_tables();
  ui::GOODTONE();
  return true;
}

bool DEBTPAY(std::optional<std::string_view> given) {
  auto name = who(given, "Debit who?");
  if (!name) return false;
  db::AreaGuard keep_area;
  const auto& s = ui::settings();
  FormBox box(9, 9, 12, 71);
  Money amount;
  if (!read_amount(10, 10, " Debit " + ui::TWIST(*name) + " the amount " + std::string(kPound),
                   amount, "99999.99", kMostEntered)) {
    entry_aborted();
    return false;
  }
  std::vector<std::string> items;
  for (const DebitClass& c : kDebitClasses) items.emplace_back(c.text);
  // A reference into accounts_state(), so the class chosen now is the row the menu opens on next
  // time. It is written only after the range check, so Esc leaves the earlier choice in place.
  int& last = accounts_state().debit_class;
  const int choice = ui::MENU_BOX(10, 10, 55, 7, s.MENU_COL, items,
                                  *name + " Debt Class? (ESC exits)", true, last);
  if (choice < 1 || choice > static_cast<int>(items.size())) {
    entry_aborted();
    return false;
  }
  last = choice;
  const DebitClass& cls = kDebitClasses[choice - 1];
  std::string reason = db::PADR(cls.text, 20);
  if (!read_reason("Edit Reason for Charge", reason)) {
    entry_aborted();
    return false;
  }
  const std::string question = "Debit " + *name + " " + db::STR(amount, 8, 2) + " " +
                               std::string(cls.text) + "?  (ESC aborts)";
  if (!ui::YN_BOX(10, 0, s.RED_COL, db::PADC(question, 73), true, 'Y')) {
    entry_aborted();
    return false;
  }
  Posting p;
  p.name = *name;
  p.debit = amount;
  // The debit stays the amount typed whether or not the class is vatable; the VAT is noted beside
  // it in d_tax, not added to it.
  if (cls.vatable) p.d_tax = vat_part(amount, vat_rate());
  p.details = reason;
  p.how_paid = ' ';
  p.code = cls.code;
  post_entry(p);
  // Flushed before the tone, so the user hears it only once the flush has been done.
  flush_all_tables();
  ui::GOODTONE();
  return true;
}

// Reads the balance itself, where XFER_SOME relies on the one its caller passes. The whole balance
// moves, credit or debt, and kMostMoved does not apply because no amount is typed.
bool XFER_TO(std::string_view name) {
  const Money balance = GET_BAL(name);
  const auto& s = ui::settings();
  if (balance == Money()) {
    ui::MSG_BOX(10, 0, s.RED_COL,
                db::PADC(trimmed(name) + " has no balance to transfer.  Hit a key", 73), 0);
    return false;
  }
  const auto to = target();
  if (!to || !ask_transfer(name, *to, balance)) return false;
  post_transfer(name, *to, balance);
  return true;
}

bool XFER_SOME(std::string_view name, Money balance) {
  Money amount;
  {
    // This block ends before target() is called, so the form is off the screen and the work area
    // is back before the name picker opens.
    db::AreaGuard keep_area;
    FormBox box(10, 10, 14, 60);
    // "Transfer " and the pound sign fill columns 15 to 24, so the field starts at 25. Of the 8
    // blanks left, 7 are for the picture and one stands before "from".
    term::say(11, 15, "Transfer " + std::string(kPound) + "        from " + trimmed(name));
    term::EntryForm form;
    form.get(11, 25, amount, "9999.99").valid([&] {
      // With a balance of 12.50, an entry of 12.50 passes and 12.51 is refused. At a zero or
      // negative balance no amount can pass and only Esc leads out; PERS_ITEMS offers this item
      // only for an account in credit.
      return amount > Money() && amount <= balance && amount <= kMostMoved;
    });
    form.set_escape(true);
    if (form.read() == term::FormExit::Escape) return false;
  }
  const auto to = target();
  if (!to || !ask_transfer(name, *to, amount)) return false;
  post_transfer(name, *to, amount);
  return true;
}

bool ZERO_ACC(std::string_view name) {
  const Money balance = GET_BAL(name);
  const auto& s = ui::settings();
  if (balance == Money()) {
    ui::MSG_BOX(22, 0, s.RED_COL,
                db::PADC("Balance for " + trimmed(name) + " is already zero.    Hit a key", 73), 3);
    return false;
  }
  Posting p;
  p.name = name;
  // The entry is the opposite of the balance: 12.50 in credit is met by a debit of 12.50, and
  // -3.00 by a credit of 3.00.
  if (balance > Money()) {
    if (!ui::YN_BOX(22, 0, s.QUE_COL,
                    "Give a 'Refundable debit' of " + amount_text(balance) + " to " +
                        trimmed(name) + "?    Y/N",
                    false))
      return false;
    p.debit = balance;
    p.details = kRefundableDebit;
    p.how_paid = ' ';
    p.code = 'X';
  } else {
    if (!ui::YN_BOX(
            22, 0, s.RED_COL,
            "Write-Off debt of " + amount_text(-balance) + " for " + trimmed(name) + "?    Y/N",
            false))
      return false;
    p.credit = -balance;
    p.details = kWriteOff;
    p.how_paid = 'Q';
    p.code = 'x';
  }
  // Reached only after a yes, since a refusal in either branch has already returned false.
  post_entry(p);
  ui::GOODTONE();
  return true;
}

}  // namespace tbk::accounts
