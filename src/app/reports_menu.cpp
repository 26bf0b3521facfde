/*
 * Builds the reports menu as rows that pair a text with a function, and runs the function at the
 * chosen position. TACCREPS shows the rows, calls the action and returns to the menu until the
 * choice is 0. The highlight is kept in last_choice, outside the loop, so reopening the menu finds
 * it where it was.
 */
#include "app/reports_menu.h"

#include "accounts/account_summary.h"
#include "accounts/allocation_breakdown.h"
#include "accounts/batch_statements.h"
#include "accounts/mail_merge.h"
#include "accounts/pickers.h"
#include "flylog/tacho_report.h"
#include "maint/sys_reps.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "sales/bank_report.h"
#include "sales/sundry_sales.h"
#include "ui/menu_box.h"
#include "ui/report_list.h"
#include "ui/settings.h"

namespace tbk::app {

namespace {

int last_choice = 1;

void counts() { accounts::PRN_ACCS(accounts::PrnAccsMode::Counts); }
void balances() { accounts::PRN_ACCS(accounts::PrnAccsMode::Balances); }
void contact_details() { accounts::NAD_LIB(true); }
void banked_receipts() { sales::BANK(); }
void sundry_sales() { sales::SALES_REP(); }

}  // namespace

std::vector<ReportsMenuRow> reports_menu(bool tacho_file) {
  const ReportsMenuRow blank{" "};
  // Without TACHO.DBF row 11 turns blank instead of dropping out, so rows 12 to 15 keep their
  // numbers and last_choice still means the same report.
  return {
      {"Account Summary", accounts::ACC_STATMT},
      {"Create Account Balance MAILMERGE file", accounts::MERGE},
      {"Club/Temp (numbers of accounts)", counts},
      {"Personal Balances Summary", balances},
      blank,
      {"Allocation Breakdown", accounts::TRACE},
      blank,
      {"Banked Receipts", banked_receipts},
      blank,
      {"Sundry Sales from Logkeeping", sundry_sales},
      tacho_file ? ReportsMenuRow{"Motor Glider Engine Tacho", flylog::TACHO_REP} : blank,
      blank,
      {"Member's contact details (browser)", contact_details},
      {"Program Version Details & System Setup", maint::SYS_REPS},
      {"Review previous reports", ui::VIEW_TXT},
  };
}

void reset_reports_menu() { last_choice = 1; }

void TACCREPS() {
  for (;;) {
    // Looked up on each pass, so a TACHO.DBF that appears while a report is open shows when the
    // menu returns.
    const std::vector<ReportsMenuRow> rows =
        reports_menu(os::find_nocase(os::program_folder(), "TACHO.DBF").has_value());
    const int choice = ui::MENU_BOX(6, 5, 70, 16, ui::settings().MENU_COL, ui::menu_texts(rows),
                                    "REPORTS", true, last_choice);
    if (choice == 0) return;
    last_choice = choice;
    // Choices count from 1 and the vector from 0: choice 8 runs rows[7], Banked Receipts. A blank
    // row has no action and just brings the menu back.
    if (ReportsMenuAction action = rows[static_cast<std::size_t>(choice) - 1].action) action();
  }
}

}  // namespace tbk::app
