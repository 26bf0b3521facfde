/*
 * Compares every balance from balances_by_name with the two limits in the parameter record,
 * reports the accounts outside them and lets the user change the limits. outside does the
 * comparing for both the quick yes-or-no check and the full report. MAXLIMITS joins the parts in a
 * loop: report, question, SETLIMITS, then the report again. The limits are not cached, so each
 * round reads them afresh.
 */
#include "accounts/warning_limits.h"

#include <string>
#include <vector>

#include "accounts/ledger.h"
#include "platform/db/table.h"
#include "platform/os/error_handler.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "store/parms_record.h"
#include "ui/field_colours.h"
#include "ui/guard.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::accounts {

namespace {

using db::Money;
using ui::report_line;

constexpr std::string_view kPound = "\x9C";

// Both limits are held as amounts of 0 or more; the debt limit is compared with the negated
// balance.
struct Limits {
  Money credit, debt;
};
Limits limits() {
  const db::Table& p = store::parms_record();
  return {p.get_money("MAXCRED"), p.get_money("MAXDEBT")};
}

struct Outside {
  std::vector<NameBalance> black, red;
  bool any() const { return !black.empty() || !red.empty(); }
};

// The accounts outside the limits; with first_only the walk stops at the first one.
Outside outside(const Limits& l, bool first_only) {
  Outside o;
  for (const NameBalance& nb : balances_by_name()) {
    // With limits of 50.00 credit and 20.00 debt, 50.00 and -20.00 are inside, 50.01 goes to black
    // and -20.01 to red.
    if (nb.balance > l.credit)
      o.black.push_back(nb);
    else if (-nb.balance > l.debt)
      o.red.push_back(nb);
    else
      continue;
    if (first_only) break;
  }
  return o;
}

std::string amount(Money m) { return db::LTRIM(m.str(10)); }

// Debts are printed without their minus sign, since the heading already says RED.
void side(std::string_view colour, Money limit, const std::vector<NameBalance>& accounts,
          bool debt) {
  if (accounts.empty()) {
    report_line("          No accounts in the " + std::string(colour) +
                " exceed WARNING LIMIT of " + std::string(kPound) + amount(limit));
    return;
  }
  report_line("          Accounts in the " + std::string(colour) + " exceeding WARNING LIMIT of " +
              std::string(kPound) + amount(limit));
  for (const NameBalance& nb : accounts)
    report_line("            " + nb.name + "     " + std::string(kPound) +
                (debt ? -nb.balance : nb.balance).str(10));
}

// With both limits at their widest the question would not fit the screen: one of the two
// blanks before "Adjust?" goes.
std::string within_text(const Limits& l) {
  // The debt limit is shown as the lowest balance allowed: debt 20.00 and credit 50.00 read
  // "-20.00 & 50.00".
  const std::string amounts = amount(-l.debt) + " & " + amount(l.credit);
  std::string text = "All accounts are within WARNING LIMITS " + amounts + "  Adjust?   Y/N";
  // The fixed text takes 54 characters and the widest amounts, "-99999.99 & 99999.99", take 20.
  // That makes 74, one more than the 73 the box text is padded to.
  if (text.size() > 73)
    text = "All accounts are within WARNING LIMITS " + amounts + " Adjust?   Y/N";
  return text;
}

}  // namespace

bool limits_report() {
  const Limits l = limits();
  const Outside o = outside(l, false);
  // Leaves before SET_PRNT, so no report is started when every account is inside.
  if (!o.any()) return false;
  ui::SET_PRNT("LIMITS.TXT");
  report_line("          MEMBERS ACCOUNTS EXCEEDING PRESET WARNING LIMITS " +
              db::DTOC(ui::settings().SYS_DATE));
  report_line("         " + std::string(65, '-'));
  report_line("");
  side("BLACK", l.credit, o.black, false);
  report_line("");
  side("RED", l.debt, o.red, true);
  report_line("");
  ui::FOOTER();
  ui::close_report();
  return true;
}

bool MAXLIMITS(bool report) {
  // The quick check stops at the first account found and writes no report.
  if (!report) return outside(limits(), true).any();
  const os::ErrorScope scope("the warning limits report");
  const auto& s = ui::settings();
  for (;;) {
    const Limits l = limits();
    const bool any = limits_report();
    bool adjust;
    if (any) {
      ui::DISPLAY_IT("LIMITS.TXT");
      adjust = ui::YN_BOX(10, 0, s.RED_COL,
                          db::PADC("Adjust the Account Warning Limits?    Y/N", 73), true, 'N');
    } else {
      adjust = ui::YN_BOX(10, 0, s.GREEN_COL, db::PADC(within_text(l), 73), true, 'N');
    }
    // OK is asked only after a yes. The loop ends here without a later change of limits, so the
    // answer matches the limits in force.
    if (!adjust || !ui::OK()) return any;
    SETLIMITS();
  }
}

void SETLIMITS() {
  const auto& s = ui::settings();
  const term::ScreenGuard keep(10, 8, 15, 64);
  term::set_colour(s.MENU_COL);
  term::clear(10, 8, 15, 64);
  term::box(10, 8, 15, 64, term::kFrameSingle);
  term::say(11, 10, "ACCOUNTS WILL BE FLAGGED WHEN OUTSIDE THESE LIMITS");
  term::say(13, 10, "In the BLACK    Warning Limit is ");
  term::say(14, 10, "In the RED      Warning Limit is ");
  db::Table& p = store::parms_record();
  // The form edits these copies, and its checks refer to them, so they must outlive it. The record
  // is changed only after the form has been read.
  Money credit = p.get_money("MAXCRED"), debt = p.get_money("MAXDEBT");
  const ui::FieldColours fc = ui::field_colours(s.DATA_COL);
  term::EntryForm form;
  form.get(13, 43, credit, "99999.99").colours(fc.enhanced, fc.unselected).valid([&] {
    return credit >= Money();
  });
  form.get(14, 43, debt, "99999.99").colours(fc.enhanced, fc.unselected).valid([&] {
    return debt >= Money();
  });
  const term::CursorShape shape = term::set_cursor_shape(term::CursorShape::Normal);
  form.read();
  term::set_cursor_shape(shape);
  p.put_money("MAXCRED", credit);
  p.put_money("MAXDEBT", debt);
  p.commit();
}

}  // namespace tbk::accounts
