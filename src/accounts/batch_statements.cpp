/*
 * Sorts the account holders into six groups, then reports the group sizes or makes statements or a
 * balance list for a group picked from a menu. PRN_ACCS builds the groups once, so the sizes in
 * its menu and the names handed to PER_STAT or SUM_BAL come from the same lists until the menu is
 * left. Group numbers run from 1 to 6 in the menu, in group_name and in the remembered choice, but
 * from 0 to 5 as positions in the lists.
 */
#include "accounts/batch_statements.h"

#include <fmt/format.h>

#include "accounts/accounts_state.h"
#include "accounts/ledger.h"
#include "accounts/members.h"
#include "accounts/statements.h"
#include "platform/os/error_handler.h"
#include "platform/term/console.h"
#include "ui/busy.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/yn_box.h"

namespace tbk::accounts {

namespace {

using db::Money;
using ui::report_line;

// kGroupNames and group_items follow this same order, so a change here must be made in all three;
// otherwise a menu item would pick another group's names.
enum Group { kClub, kClubDebtors, kTemps, kTempDebtors, kNonMembers, kNonMemberDebtors };

constexpr std::array<std::string_view, 6> kGroupNames = {
    "All Club", "Club debtors", "All Temps", "Temp debtors", "Non Members", "Non Member debtors"};

// Progress is drawn now and then: redrawing for every name would cost more than the work.
constexpr std::size_t kProgressStep = 256;

// One pass over the account holders with a progress bar: those `in` the kind go to `all`, and
// those of them in debt also to `debtors`.
template <class In>
void collect(const std::vector<NameBalance>& holders, In in, std::vector<std::string>& all,
             std::vector<std::string>& debtors) {
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(holders.size()));
  for (std::size_t i = 0; i < holders.size(); ++i) {
    const NameBalance& h = holders[i];
    if (in(h.name)) {
      all.push_back(h.name);
      // A balance below zero is a debt; an account at exactly zero is not a debtor.
      if (h.balance < Money()) debtors.push_back(h.name);
    }
    // Redraws after 256, 512 and so on; with fewer than 256 holders the bar is only opened and
    // closed.
    if ((i + 1) % kProgressStep == 0) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(i + 1));
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
}

std::string count_text(std::size_t n) { return std::to_string(n); }

// The pause between statements of a batch; false when Esc was pressed in it.
bool pause_between() {
  ui::MSG_BOX(10, 20, ui::settings().RED_COL, db::PADC("Preparing next statement   ESC aborts", 40),
              1);
  return term::lastkey() != term::key::Esc;
}

void files_only(const std::vector<std::string>& names) {
  // The progress box stays up from one name to the next, so it is this guard that puts rows 10 to
  // 12 back at the end.
  const term::ScreenGuard rows(10, 0, 12, term::kCols - 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string text = "Preparing Statement for " + ui::TWIST(names[i]) + "  " +
                             count_text(i + 1) + " of " + count_text(names.size());
    ui::MSG_BOX(10, 5, ui::settings().RED_COL, db::PADC(text, 60), ui::kStay);
    latest_statement(names[i], StatementOutput::FileOnly);
  }
}

void counts_report(const AccountGroups& g) {
  auto n = [](std::size_t count) { return db::STR(static_cast<double>(count), 3); };
  const auto& all = g.groups;
  // The same file name must be given here and to DISPLAY_IT, which shows what the lines between
  // have written.
  ui::SET_PRNT("ACCSTATS.TXT");
  for (const std::string& line : {
           std::string(),
           std::string("    MEMBERS WITH ACCOUNTS"),
           std::string(),
           "    There are " + n(g.holders) + " people with accounts.",
           std::string(),
           std::string("    CLUB MEMBERS"),
           "     " + n(all[kClub].size()) + " are CLUB MEMBERS.",
           "     " + n(all[kClubDebtors].size()) + " owe money.",
           std::string(),
           std::string("    TEMP MEMBERS"),
           "     " + n(all[kTemps].size()) + " are TEMP MEMBERS.",
           "     " + n(all[kTempDebtors].size()) + " owe money.",
           std::string(),
           std::string("    NON-MEMBERS"),
           "     " + n(all[kNonMembers].size()) + " are no longer in the MEMBERS list.",
           "     " + n(all[kNonMemberDebtors].size()) + " owe money.",
           std::string(),
       })
    report_line(line);
  ui::FOOTER();
  ui::DISPLAY_IT("ACCSTATS.TXT");
}

// Item 1 stands for position 0 of the groups, and so on down. PRN_ACCS also uses these texts as
// titles for SUM_BAL.
std::vector<std::string> group_items(const AccountGroups& g) {
  auto n = [&](Group k) { return count_text(g.groups[k].size()); };
  return {"All " + n(kClub) + " Club Members",
          "Only the " + n(kClubDebtors) + " Club debtors",
          "All " + n(kTemps) + " Temp Members",
          "Only the " + n(kTempDebtors) + " Temp debtors",
          "All " + n(kNonMembers) + " Non Members",
          "Only the " + n(kNonMemberDebtors) + " Non Member debtors"};
}

}  // namespace

AccountGroups account_groups() {
  const std::vector<NameBalance> holders = balances_by_name();
  AccountGroups g;
  g.holders = holders.size();
  auto& all = g.groups;
  // The three tests are independent: a holder joins each group whose test accepts him, so the
  // group sizes need not add up to holders, which counts each name once.
  collect(holders, IS_NOTMEMB, all[kNonMembers], all[kNonMemberDebtors]);
  collect(holders, IS_CLUBMEM, all[kClub], all[kClubDebtors]);
  collect(holders, IS_TEMPMEM, all[kTemps], all[kTempDebtors]);
  return g;
}

std::string_view group_name(int group) {
  // Accepts 1 to 6. The 0 that PER_STAT takes for files only would throw, but PER_STAT returns
  // before asking for a name.
  if (group < 1 || group > static_cast<int>(kGroupNames.size()))
    throw os::InternalError(fmt::format("no statement group {}", group));
  return kGroupNames[static_cast<std::size_t>(group - 1)];
}

void PER_STAT(const std::vector<std::string>& names, int group) {
  const os::ErrorScope scope("making statements");
  // Lives until the function returns, so it spans every statement made below, those of files_only
  // included.
  const StatementRun run;
  // Group 0 makes the files without a menu, a question or a pause between names.
  if (group == 0) {
    files_only(names);
    return;
  }
  const auto& s = ui::settings();
  const std::string count = count_text(names.size());
  const std::vector<std::string> items = {"View each statement with option to print",
                                          "Print all as a batch"};
  const int choice = ui::MENU_BOX(
      10, 3, 74, 3, s.MENU_COL, items,
      count + " STATEMENTS for " + std::string(group_name(group)) + " (Esc aborts)", true);
  if (choice == 0) return;
  const bool print = choice == 2;
  // Only printing is confirmed; viewing starts straight from the menu.
  if (print &&
      !ui::YN_BOX(10, 0, s.QUE_COL,
                  db::PADC("Ready to print " + count + " personal statements?     y/n", 73), false))
    return;
  for (const std::string& name : names) {
    latest_statement(name, print ? StatementOutput::Print : StatementOutput::Show);
    // Esc ends the batch here, and the statements already shown or printed stay as they are.
    if (!pause_between()) return;
  }
}

void PRN_ACCS(PrnAccsMode mode) {
  const os::ErrorScope scope("statements and balances by group");
  const AccountGroups g = account_groups();
  if (mode == PrnAccsMode::Counts) {
    counts_report(g);
    return;
  }
  const std::vector<std::string> items = group_items(g);
  const std::string title = mode == PrnAccsMode::Statements
                                ? "PERSONAL STATEMENTS FOR?   (Esc aborts)"
                                : "BALANCE SUMMARIES FOR?   (Esc aborts)";
  // A reference, so the choice outlives this call and the menu next opens on the group last used.
  int& last = accounts_state().batch_group;
  // After each batch or list the menu comes back; only Esc leaves it.
  for (;;) {
    const int choice =
        ui::MENU_BOX(10, 15, 50, 7, ui::settings().MENU_COL, items, title, true, last);
    if (choice == 0) return;
    last = choice;
    const std::vector<std::string>& names = g.groups[static_cast<std::size_t>(choice - 1)];
    if (mode == PrnAccsMode::Statements)
      PER_STAT(names, choice);
    else
      SUM_BAL(names, items[static_cast<std::size_t>(choice - 1)]);
  }
}

void SUM_BAL(const std::vector<std::string>& names, std::string_view title) {
  // Returns before SET_PRNT, so an empty group starts no report and PRN_ACCS goes straight back to
  // its menu.
  if (names.empty()) return;
  ui::SET_PRNT("SUMBAL.TXT");
  report_line("");
  report_line("   BALANCE SUMMARIES FOR " + std::string(title) + "    " + db::DTOC(ui::today()));
  report_line("");
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The groups hold names only, so the balance is looked up again here. A cell takes 2 + 15 + 1
    // + 7 = 25 characters, and three of them make a line of 75.
    const std::string cell = "  " + db::PADR(names[i], 15) + " " + GET_BAL(names[i]).str(7);
    // report_line starts a new line and report_text carries on along it: names 0, 1 and 2 share a
    // line, and name 3 begins the next.
    if (i % 3 == 0)
      report_line(cell);
    else
      ui::report_text(cell);
  }
  report_line("");
  ui::FOOTER();
  ui::DISPLAY_IT("SUMBAL.TXT");
}

}  // namespace tbk::accounts
