#include "app/tasks.h"

#include "app/guard.h"
#include "app/hooks.h"
#include "app/setup_menu.h"
#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::app {

namespace {

int last_choice = 1;

db::Table& parms() { return db::areas().require("PARMS"); }
bool interest_charging() { return parms().get_str("LINT") == "Y"; }
int arc_days() { return static_cast<int>(parms().get_int("ARC_DAYS")); }

}  // namespace

AttentionFlags compute_attention_flags() {
  Hooks& h = hooks();
  AttentionFlags f;
  f.interest_due = h.INT_TOCHAR();
  f.expired_members = h.NONMEMB_WA(false);
  f.memos_waiting = h.MEM_FROMLO();
  f.limits_exceeded = h.MAXLIMITS(false);
  h.SET_ALLNAM();
  return f;
}

std::string main_menu_title(const AttentionFlags& flags) {
  return flags.any() ? " MAIN MENU    !! ITEMS NEED ATTENTION !! " : " MAIN MENU ";
}

std::vector<std::string> main_menu_items(const AttentionFlags& flags, bool interest_charging,
                                         int arc_days) {
  std::string debt = " ";
  if (flags.interest_due)
    debt = "DEBT INTEREST CHARGES READY TO APPLY      !!";
  else if (interest_charging)
    debt = "Debtors Browser";
  return {
      "Enter Banking Receipts",
      flags.expired_members ? "MANAGE ACCOUNTS FOR EXPIRED MEMBERS       !!" : " ",
      debt,
      "PERSONAL ACCOUNTS   (Statements / credit / debit etc)",
      flags.memos_waiting ? "MEMOS    (THERE ARE SOME TO READ)         !!" : "Send memo",
      " ",
      "Flying Logs",
      " ",
      " ",
      "Search archives for someone / reinstate account",
      arc_days == 0 ? "Archive the account" : " ",
      " ",
      "Batch Statements & Printing",
      " ",
      flags.limits_exceeded ? "ACCOUNTS EXCEEDING CREDIT/DEBIT LIMITS    !!"
                            : "Credit/Debit limits (Report & Set)",
      "Reports",
      "Setup",
      "QUIT",
  };
}

void reset_main_menu() { last_choice = 1; }

void TASKS() {
  db::AreaGuard keep_area;
  Hooks& h = hooks();
  auto& s = ui::settings();
  AttentionFlags flags = compute_attention_flags();
  for (;;) {
    auto items = main_menu_items(flags, interest_charging(), arc_days());
    int top = 22 - static_cast<int>(items.size());
    int choice = ui::MENU_BOX(top, 8, 63, static_cast<int>(items.size()), s.MENU_COL, items,
                              main_menu_title(flags), true, last_choice);
    if (choice == 0) {  // Esc never quits: it only points at "QUIT"
      last_choice = kMainMenuQuit;
      continue;
    }
    last_choice = choice;
    bool changed = false;
    switch (choice) {
      case 1:
        if (OK()) changed = h.BANK_PAYS();
        break;
      case 2:  // asked before the flag, so browse mode always says so
        if (OK() && flags.expired_members) changed = h.NONMEMB_WA(true);
        break;
      case 3:
        if (!OK()) break;
        if (flags.interest_due) {
          changed = h.APPLY_INT();
        } else if (interest_charging()) {
          if (ui::YN_BOX(10, 0, s.QUE_COL,
                         db::PADC("No debt interest is due yet.     View Debt Browser?   Y/N", 73),
                         true, 'Y')) {
            h.DEBT_BROWS();
            changed = true;
          }
        }
        break;
      case 4:
        changed = h.PERSONAL();
        break;
      case 5:
        h.MEM_MAN();
        flags.memos_waiting = h.MEM_FROMLO();
        break;
      case 7:
        h.FLY_LOGS();
        break;
      case 10:
        h.FINDARC1();
        break;
      case 11:
        if (arc_days() == 0 && OK()) h.MANPURGE();
        break;
      case 13:
        h.PRN_ACCS(2);
        break;
      case 15:
        flags.limits_exceeded = h.MAXLIMITS(true);
        break;
      case 16:
        h.TACCREPS();
        break;
      case 17:
        SETUPALL();
        break;
      case kMainMenuQuit:
        return;
      default:  // the blank rows
        break;
    }
    if (changed) flags = compute_attention_flags();
  }
}

}  // namespace tbk::app
