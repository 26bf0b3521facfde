/*
 * Runs the main menu as a loop over a table of rows that is rebuilt before each display from the
 * attention flags and two PARMS fields. Each row with an action points to a small adapter that
 * calls one feature and turns its outcome into a result, which tells the loop to go on, to work
 * the flags out again or to return. The flags live in the loop and are passed by reference, so an
 * adapter can refresh its own flag without a full recount. The highlighted row is kept outside the
 * loop and so outlives a return from the menu, until it is reset.
 */
#include "app/tasks.h"

#include "accounts/archive_run.h"
#include "accounts/archive_search.h"
#include "accounts/batch_statements.h"
#include "accounts/name_list.h"
#include "accounts/personal.h"
#include "accounts/warning_limits.h"
#include "app/reports_menu.h"
#include "app/setup_menu.h"
#include "debts/apply_interest.h"
#include "debts/debt_register.h"
#include "debts/debtors_browser.h"
#include "flylog/fly_logs.h"
#include "link/memo_screen.h"
#include "link/memos.h"
#include "platform/db/areas.h"
#include "sales/bank_pays.h"
#include "ui/guard.h"
#include "ui/menu_box.h"
#include "ui/settings.h"

namespace tbk::app {

namespace {

using Result = MainMenuResult;

// The row to highlight at the next display, counted from 1 like the answers of MENU_BOX. The
// answer 0 (Esc) is not stored here; the loop puts the number of "QUIT" in its place.
int last_choice = 1;

// The fields below are read again on every pass of the menu loop, not kept, so the rows follow the
// record as it stands then.
db::Table& parms() { return db::areas().require("PARMS"); }
bool interest_charging() { return parms().get_str("LINT") == "Y"; }
int arc_days() { return static_cast<int>(parms().get_int("ARC_DAYS")); }

Result banking_receipts(AttentionFlags&) {
  return sales::BANK_PAYS() ? Result::Recount : Result::Nothing;
}
Result expired_members(AttentionFlags&) {
  return accounts::NONMEMB_WA(true) ? Result::Recount : Result::Nothing;
}
Result personal_accounts(AttentionFlags&) {
  return accounts::PERSONAL() ? Result::Recount : Result::Nothing;
}
// The flag is asked for after the memo screen has closed, so the menu's wording reflects what is
// still waiting then.
Result memos(AttentionFlags& flags) {
  link::MEM_MAN();
  flags.memos_waiting = link::MEM_FROMLO();
  return Result::Nothing;
}
Result batch_statements(AttentionFlags&) {
  accounts::PRN_ACCS(accounts::PrnAccsMode::Statements);
  return Result::Nothing;
}
Result interest_charges(AttentionFlags&) {
  return debts::APPLY_INT() ? Result::Recount : Result::Nothing;
}
Result debtors_browser(AttentionFlags&) {
  return debts::offer_debtors_browser() ? Result::Recount : Result::Nothing;
}
Result flying_logs(AttentionFlags&) {
  flylog::FLY_LOGS();
  return Result::Nothing;
}
Result search_archives(AttentionFlags&) {
  accounts::FINDARC1();
  return Result::Recount;  // a reinstated account is a new name
}
Result archive_ledger(AttentionFlags&) {
  accounts::MANPURGE();
  return Result::Recount;
}
// MAXLIMITS answers the flag as well as doing the item's work, so its result is stored directly
// and no recount is needed.
Result warning_limits(AttentionFlags& flags) {
  flags.limits_exceeded = accounts::MAXLIMITS(true);
  return Result::Nothing;
}
Result reports(AttentionFlags&) {
  TACCREPS();
  return Result::Nothing;
}
Result setup(AttentionFlags&) {
  SETUPALL();
  return Result::Nothing;
}
Result quit(AttentionFlags&) { return Result::Quit; }

}  // namespace

// SET_ALLNAM gives no flag, but it runs here so that an item which may have added or removed a
// name gets the list rebuilt simply by returning Recount.
AttentionFlags compute_attention_flags() {
  AttentionFlags f;
  f.limits_exceeded = accounts::MAXLIMITS(false);
  f.interest_due = debts::INT_TOCHAR();
  f.expired_members = accounts::NONMEMB_WA(false);
  f.memos_waiting = link::MEM_FROMLO();
  accounts::SET_ALLNAM();
  return f;
}

std::string main_menu_title(const AttentionFlags& flags) {
  return flags.any() ? " MAIN MENU    !! ITEMS NEED ATTENTION !! " : " MAIN MENU ";
}

// An item that does not apply leaves a blank row instead of being dropped. The table therefore has
// 18 rows whatever the flags, the row numbers stay fixed, and kMainMenuQuit points at the last
// row. A row added or removed here needs that constant changed too.
std::vector<MainMenuRow> main_menu(const AttentionFlags& flags, bool interest_charging,
                                   int arc_days) {
  const MainMenuRow blank{" "};
  // Items 2 and 3 ask the browse-mode guard even while blank, so browse mode always says so.
  const MainMenuRow guarded_blank{" ", nullptr, true};
  // Interest that is due takes the row even when charging is off. The browser gets it only when
  // nothing is due, and stays reachable in the other case through the interest menu.
  MainMenuRow debt = guarded_blank;
  if (flags.interest_due)
    debt = {"DEBT INTEREST CHARGES READY TO APPLY      !!", interest_charges, true};
  else if (interest_charging)
    debt = {"Debtors Browser", debtors_browser, true};
  return {
      {"Enter Banking Receipts", banking_receipts, true},
      flags.expired_members
          ? MainMenuRow{"MANAGE ACCOUNTS FOR EXPIRED MEMBERS       !!", expired_members, true}
          : guarded_blank,
      debt,
      {"PERSONAL ACCOUNTS   (Statements / credit / debit etc)", personal_accounts},
      {flags.memos_waiting ? "MEMOS    (THERE ARE SOME TO READ)         !!" : "Send memo", memos},
      blank,
      {"Flying Logs", flying_logs},
      blank,
      blank,
      {"Search archives for someone / reinstate account", search_archives},
      arc_days == 0 ? MainMenuRow{"Archive the account", archive_ledger, true} : blank,
      blank,
      {"Batch Statements & Printing", batch_statements},
      blank,
      {flags.limits_exceeded ? "ACCOUNTS EXCEEDING CREDIT/DEBIT LIMITS    !!"
                             : "Credit/Debit limits (Report & Set)",
       warning_limits},
      {"Reports", reports},
      {"Setup", setup},
      {"QUIT", quit},
  };
}

void reset_main_menu() { last_choice = 1; }

void TASKS() {
  db::AreaGuard keep_area;
  const auto& s = ui::settings();
  AttentionFlags flags = compute_attention_flags();
  for (;;) {
    const std::vector<MainMenuRow> rows = main_menu(flags, interest_charging(), arc_days());
    const int n = static_cast<int>(rows.size());
    // With 18 rows the box starts at row 22 - 18 = 4.
    const int choice = ui::MENU_BOX(22 - n, 8, 63, n, s.MENU_COL, ui::menu_texts(rows),
                                    main_menu_title(flags), true, last_choice);
    if (choice == 0) {  // Esc never quits: it only points at "QUIT"
      last_choice = kMainMenuQuit;
      continue;
    }
    last_choice = choice;
    const MainMenuRow& row = rows[static_cast<std::size_t>(choice) - 1];
    // The guard is tested before the missing action. The other way round, a guarded blank row
    // would go back to the menu without ui::OK being asked.
    if ((row.guarded && !ui::OK()) || !row.action) continue;
    switch (row.action(flags)) {
      case Result::Nothing:
        break;
      case Result::Recount:
        flags = compute_attention_flags();
        break;
      case Result::Quit:
        return;
    }
  }
}

}  // namespace tbk::app
