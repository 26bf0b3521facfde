/*
 * Posts the interest held in the debt register to the ledger, and runs the small menu that leads
 * to it. Each debtor's interest is cleared in the same pass that posts it, so a second run finds
 * nothing to charge until new interest has been worked out.
 */
#include "debts/apply_interest.h"

#include <string>
#include <vector>

#include "accounts/ledger.h"
#include "debts/debt_register.h"
#include "debts/debtors_browser.h"
#include "platform/db/areas.h"
#include "platform/os/error_handler.h"
#include "ui/guard.h"
#include "ui/menu_box.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::debts {

int apply_charges() {
  os::ErrorScope scope("applying interest charges");
  db::Table& t = debts();
  const Date today = ui::today();
  int posted = 0;
  for (t.go_top(); !t.eof(); t.skip()) {
    const Money interest = t.get_money("INTEREST");
    if (t.get_str("EXCLUDE") == "Y" || interest <= Money()) continue;
    accounts::Posting p;
    p.name = t.get_str("NAME");
    p.debit = interest;
    p.details = accounts::kInterestCharge;
    p.code = 'N';
    // The entry is posted before INTEREST is cleared, so a posting that throws leaves the amount
    // on the record.
    accounts::post_entry(p);
    t.put_money("INTEREST", Money());
    t.put_date("UPTO", today);
    t.commit();
    ++posted;
  }
  t.go_top();
  accounts::flush_all_tables();
  return posted;
}

bool APPLY_INT() {
  const ui::Settings& s = ui::settings();
  const std::vector<std::string> items = {"View debt browser", "Apply the Interest charges"};
  bool looked = false;
  int choice = 1;
  for (;;) {
    choice = ui::MENU_BOX(10, 5, 70, 3, s.MENU_COL, items, "INTEREST CHARGING", true, choice);
    // A look at the browser alone also gives true, which makes the main menu work out its flags
    // again.
    if (choice == 0) return looked;
    if (choice == 1) {
      DEBT_BROWS();
      looked = true;
      continue;
    }
    // A refusal by the guard, or a No to the date, goes back to the menu with nothing posted.
    if (!ui::OK()) continue;
    const std::string check =
        "Check the date is " + db::DTOC(ui::today()) + " before saying YES!    Y/N";
    if (!ui::YN_BOX(12, 0, s.RED_COL, db::PADC(check, 73), false)) continue;
    apply_charges();
    ui::GOODTONE();
    if (ui::YN_BOX(10, 0, s.RED_COL,
                   db::PADC("Interest has been charged.  View Debt Browser?    Y/N", 73), true,
                   'Y'))
      DEBT_BROWS();
    return true;
  }
}

}  // namespace tbk::debts
