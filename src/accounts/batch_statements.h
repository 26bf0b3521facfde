// Statements and balance summaries for groups of account holders: "Batch Statements &
// Printing" on the main menu, the counts and balance summaries of the reports menu, and the
// statement files of the mail-merge run.
//
// The groups are made from the names with visible ledger entries: the club members (the class
// of their member-list code is of kind 1), the temporary members (kind 2) and the people not in
// the member list at all, each with its debtors (balance below 0). A member whose class is of
// neither kind is in no group.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::accounts {

// The six groups in menu order: all club members, club debtors, all temporary members,
// temporary debtors, non-members, non-member debtors. Names are 15 wide, in name order.
struct AccountGroups {
  std::size_t holders = 0;  // people with accounts
  std::array<std::vector<std::string>, 6> groups;
};
// Works the groups out from the ledger and the member list, with a progress bar for each kind.
AccountGroups account_groups();

// The group names PER_STAT's menu title uses, by group number 1-6.
std::string_view group_name(int group);

// Statements for a list of people. Group 0 writes the files only (the mail-merge run), saying
// whose statement is being prepared. Groups 1-6 ask whether to view each statement (with the
// viewer's printing) or print them all, pausing a second between statements; Esc in the pause
// ends the run. Every statement is the person's latest (latest_statement).
void PER_STAT(const std::vector<std::string>& names, int group);

enum class PrnAccsMode { Counts = 1, Statements = 2, Balances = 3 };

// Counts: the report ACCSTATS.TXT of how many people are in each group. Statements and
// Balances: a menu of the six groups, opening on the last choice, whose choice runs PER_STAT or
// SUM_BAL for the group, until Esc.
void PRN_ACCS(PrnAccsMode mode);

// Balances three to a line, "  " + name + " " + balance 7 wide (asterisks when it does not
// fit), written to SUMBAL.TXT and shown. Nothing happens for an empty list.
void SUM_BAL(const std::vector<std::string>& names, std::string_view title);

}  // namespace tbk::accounts
