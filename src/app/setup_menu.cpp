#include "app/setup_menu.h"

#include "app/hooks.h"
#include "platform/db/xbase.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::app {

namespace {

int last_choice = 1;

}  // namespace

std::vector<std::string> setup_menu_items() {
  auto bracket = [](const char* text, const char* mark) { return db::PADR(text, 42) + mark; };
  return {
      bracket("Glider Soaring Fees", "\xBF"),
      bracket("Membership Classes & Launch Fees", "\xB3"),
      bracket("Flying Fee Exceptions", "\xC3\xC4 CLUB DATA SETTINGS"),
      bracket("Payment Rules / VAT / Private Launch Fees", "\xB3"),
      bracket("Sundry Sale Items", "\xD9"),
      " ",
      "Account Archive system",
      " ",
      "Interest Charging for Debtors",
      " ",
      "Maximum Credit/Debit Flags",
      " ",
      "System Setup",
  };
}

void reset_setup_menu() { last_choice = 1; }

void SETUPALL() {
  Hooks& h = hooks();
  auto items = setup_menu_items();
  int n = static_cast<int>(items.size());
  for (;;) {
    int choice = ui::MENU_BOX(25 - n - 4, 5, 70, n + 1, ui::settings().MENU_COL, items,
                              "SETUP MENU", true, last_choice);
    if (choice == 0) return;
    last_choice = choice;
    switch (choice) {
      case 1:
        h.AC_LIB(false, "GLIDER LIST   (ESC exits)", 1);
        break;
      case 2:
        h.L_F();
        break;
      case 3:
        h.EXCEPTION(false, "Flying Fee Rate Exceptions   (ESC exits)", 17);
        break;
      case 4:
        h.SET_PAYRUL();
        break;
      case 5:
        h.ITEM_LIB(false, "Sundry Sales Setup  (Esc exits)");
        h.APPLY_CHG_("S");
        break;
      case 7:
        h.ARC_MAN();
        break;
      case 9:
        h.INT_RULES();
        break;
      case 11:
        h.SETLIMITS();
        break;
      case 13:
        h.SET_SYSTEM();
        break;
      default:
        break;
    }
  }
}

}  // namespace tbk::app
