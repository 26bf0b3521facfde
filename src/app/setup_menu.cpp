/*
 * Builds the setup menu and runs the chosen row until Esc. The rows do not depend on any file, so
 * they are built once before the loop. Small wrappers supply the arguments some screens need, and
 * two do more: the sale items record a change afterwards, and the warning limits ask the
 * browse-mode guard first.
 */
#include "app/setup_menu.h"

#include <string>

#include "accounts/archive_manager.h"
#include "accounts/warning_limits.h"
#include "debts/interest_setup.h"
#include "link/change_list.h"
#include "platform/db/xbase.h"
#include "sales/item_library.h"
#include "store/pay_rules.h"
#include "store/system_setup.h"
#include "tariff/aircraft_library.h"
#include "tariff/class_library.h"
#include "tariff/exceptions.h"
#include "ui/guard.h"
#include "ui/menu_box.h"
#include "ui/settings.h"

namespace tbk::app {

namespace {

int last_choice = 1;

// Padding to 42 puts the marks in one column. The longest label, the payment rules one, has 41
// characters; PADR would cut one longer than 42.
std::string bracket(const char* text, const char* mark) { return db::PADR(text, 42) + mark; }

void glider_soaring_fees() { tariff::AC_LIB(false, "GLIDER LIST   (ESC exits)", 0); }

void sundry_sale_items() {
  sales::ITEM_LIB(false, "Sundry Sales Setup  (Esc exits)");
  // Runs whenever ITEM_LIB returns, with no test of whether an item was altered.
  link::APPLY_CHG_("S");
}

void flying_fee_exceptions() {
  tariff::EXCEPTION(false, "Flying Fee Rate Exceptions   (ESC exits)", 17);
}

// The limits are written straight into the parameter record, which browse mode keeps as it is.
void warning_limits() {
  if (ui::OK()) accounts::SETLIMITS();
}

}  // namespace

std::vector<SetupMenuRow> setup_menu() {
  const SetupMenuRow blank{" "};
  // The marks of the first five rows join into one bracket, with its corners on rows 1 and 5 and
  // the heading on row 3. A mark belongs to the position, so reordering these rows means handing
  // the marks out again.
  return {
      {bracket("Glider Soaring Fees", "\xBF"), glider_soaring_fees},
      {bracket("Membership Classes & Launch Fees", "\xB3"), tariff::L_F},
      {bracket("Flying Fee Exceptions", "\xC3\xC4 CLUB DATA SETTINGS"), flying_fee_exceptions},
      {bracket("Payment Rules / VAT / Private Launch Fees", "\xB3"), store::SET_PAYRUL},
      {bracket("Sundry Sale Items", "\xD9"), sundry_sale_items},
      blank,
      {"Account Archive system", accounts::ARC_MAN},
      blank,
      {"Interest Charging for Debtors", debts::INT_RULES},
      blank,
      {"Maximum Credit/Debit Flags", warning_limits},
      blank,
      {"System Setup", store::SET_SYSTEM},
  };
}

void reset_setup_menu() { last_choice = 1; }

void SETUPALL() {
  const std::vector<SetupMenuRow> rows = setup_menu();
  const std::vector<std::string> items = ui::menu_texts(rows);
  const int n = static_cast<int>(rows.size());
  for (;;) {
    const int choice = ui::MENU_BOX(25 - n - 4, 5, 70, n + 1, ui::settings().MENU_COL, items,
                                    "SETUP MENU", true, last_choice);
    if (choice == 0) return;
    last_choice = choice;
    // Choice 13 runs rows[12], System Setup; a blank row has no action and only moves the
    // highlight.
    if (SetupMenuAction action = rows[static_cast<std::size_t>(choice) - 1].action) action();
  }
}

}  // namespace tbk::app
