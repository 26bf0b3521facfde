#include "accounts/batch_statements.h"

#include <gtest/gtest.h>

#include "accounts/accounts_state.h"
#include "accounts/name_list.h"
#include "accounts/statements.h"
#include "statement_fixture.h"

namespace tbk::accounts {
namespace {

int count_of(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

class BatchStatements : public test::StatementTest {
 protected:
  // Two club members (one in debt), a temporary member in debt, a former member in debt, a
  // member whose class is of neither kind, and somebody in the member list without an account.
  void club_of_six() {
    member("ALEXANDER,DAN", 'A');
    member("ALEXANDER,ROBER", 'C');
    member("TRIAL,TOM", 'B');
    member("ODD,OLIVE", 'E');
    member("NOACC,NICK", 'A');
    credit("ALEXANDER,DAN", "12.00");
    debit("ALEXANDER,ROBER", "3.00");
    debit("TRIAL,TOM", "1.50");
    debit("GONE,GARY", "4.00");
    credit("ODD,OLIVE", "1.00");
    SET_ALLNAM();
  }
  std::vector<std::string> names(std::initializer_list<const char*> list) {
    std::vector<std::string> out;
    for (const char* n : list) out.push_back(name15(n));
    return out;
  }
  test::ScopedEnv lpt1_appends{"TBK_PRINT_LPT1", "cat >> OUT.PRN"};
};

TEST_F(BatchStatements, GroupsOfAccountHolders) {
  club_of_six();
  const AccountGroups g = account_groups();
  EXPECT_EQ(g.holders, 5u);
  EXPECT_EQ(g.groups[0], names({"ALEXANDER,DAN", "ALEXANDER,ROBER"}));
  EXPECT_EQ(g.groups[1], names({"ALEXANDER,ROBER"}));
  EXPECT_EQ(g.groups[2], names({"TRIAL,TOM"}));
  EXPECT_EQ(g.groups[3], names({"TRIAL,TOM"}));
  EXPECT_EQ(g.groups[4], names({"GONE,GARY"}));
  EXPECT_EQ(g.groups[5], names({"GONE,GARY"}));
}

TEST_F(BatchStatements, CountsReport) {
  club_of_six();
  keys("{ESC}");
  PRN_ACCS(PrnAccsMode::Counts);
  EXPECT_EQ(report("ACCSTATS.TXT"),
            (std::vector<std::string>{
                "", "    MEMBERS WITH ACCOUNTS", "", "    There are   5 people with accounts.", "",
                "    CLUB MEMBERS", "       2 are CLUB MEMBERS.", "       1 owe money.", "",
                "    TEMP MEMBERS", "       1 are TEMP MEMBERS.", "       1 owe money.", "",
                "    NON-MEMBERS", "       1 are no longer in the MEMBERS list.",
                "       1 owe money.", "", ui::footer_text()}));
}

TEST_F(BatchStatements, FilesOnlyForEveryoneEachInItsOwnFile) {
  club_of_six();
  // A damaged monthly file holds the run at its message (once for the run, though three
  // people have flying charges that month), and so shows whose statement is being prepared;
  // nothing else in a files-only run waits for a key.
  club.write("M0823.DBF", "damaged");
  for (int r = 10; r <= 12; ++r)
    term::console().screen().fill(r, 0, term::kCols, 'r', term::kDefaultAttr);
  const std::string rows_before = row(10) + row(11) + row(12);
  capture();
  keys("x");
  PER_STAT(ACC_NAMES(), 0);
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_NE(shots.find("Preparing Statement for ROBER ALEXANDER  2 of 5"), std::string::npos);
  EXPECT_EQ(row(10) + row(11) + row(12), rows_before);
  EXPECT_FALSE(ui::report_open());
  for (const char* file :
       {"ALEXANDE.TXT", "ALEXAND1.TXT", "GONEGARY.TXT", "ODDOLIVE.TXT", "TRIALTOM.TXT"})
    EXPECT_TRUE(club.exists(file)) << file;
  EXPECT_NE(club.read("ALEXAND1.TXT").find("Rober Alexander"), std::string::npos);
}

TEST_F(BatchStatements, ViewEachUntilEscInThePause) {
  club_of_six();
  capture();
  // View; the first statement's viewer left with Esc; the pause passes; the second viewer;
  // Esc in the pause ends the run before the third.
  keys("{ENTER}{ESC}{WAIT 2}{ESC}{ESC}");
  PER_STAT(names({"ALEXANDER,DAN", "TRIAL,TOM", "GONE,GARY"}), 1);
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_NE(shots.find("3 STATEMENTS for All Club (Esc aborts)"), std::string::npos);
  EXPECT_NE(shots.find("Preparing next statement   ESC aborts"), std::string::npos);
  EXPECT_TRUE(club.exists("ALEXANDE.TXT"));
  EXPECT_TRUE(club.exists("TRIALTOM.TXT"));
  EXPECT_FALSE(club.exists("GONEGARY.TXT"));
}

TEST_F(BatchStatements, PrintAllAfterTheQuestion) {
  club_of_six();
  capture();
  keys("{DOWN}{ENTER}N");
  PER_STAT(names({"ALEXANDER,DAN", "TRIAL,TOM"}), 2);
  EXPECT_NE(shots.find("Ready to print 2 personal statements?     y/n"), std::string::npos);
  EXPECT_FALSE(club.exists("OUT.PRN"));

  keys("{DOWN}{ENTER}Y");
  PER_STAT(names({"ALEXANDER,DAN", "TRIAL,TOM"}), 2);
  const std::string printed = club.read("OUT.PRN");
  EXPECT_EQ(count_of(printed, "Statement of Account at"), 2);
  EXPECT_NE(printed.find("Dan Alexander"), std::string::npos);
  EXPECT_NE(printed.find("Tom Trial"), std::string::npos);
}

TEST_F(BatchStatements, StatementsMenuOffersTheGroupsAndComesBack) {
  club_of_six();
  capture();
  // The club debtors, their one statement viewed, then the menu again, on that item: Esc.
  keys("{DOWN}{ENTER}{ENTER}{ESC}{WAIT 2}{ESC}");
  PRN_ACCS(PrnAccsMode::Statements);
  EXPECT_EQ(keys("").keys_left(), 0u);
  for (const char* item :
       {"PERSONAL STATEMENTS FOR?   (Esc aborts)", "All 2 Club Members", "Only the 1 Club debtors",
        "All 1 Temp Members", "Only the 1 Temp debtors", "All 1 Non Members",
        "Only the 1 Non Member debtors", "1 STATEMENTS for Club debtors (Esc aborts)"})
    EXPECT_NE(shots.find(item), std::string::npos) << item;
  EXPECT_TRUE(club.exists("ALEXAND1.TXT"));
  EXPECT_FALSE(club.exists("ALEXANDE.TXT"));
  EXPECT_EQ(accounts_state().batch_group, 2);
}

TEST_F(BatchStatements, BalanceSummariesThreeToALine) {
  for (const char* n : {"ALPHA,A", "BRAVO,B", "CHARLIE,C", "DELTA,D"}) member(n, 'A');
  credit("ALPHA,A", "12.34");
  debit("BRAVO,B", "1234.56");
  debit("CHARLIE,C", "5.00");
  credit("DELTA,D", "0.50");
  SET_ALLNAM();
  keys("{ESC}");
  SUM_BAL(names({"ALPHA,A", "BRAVO,B", "CHARLIE,C", "DELTA,D"}), "All 4 Club Members");
  const auto cell = [](const char* name, const char* balance) {
    return "  " + name15(name) + " " + balance;
  };
  EXPECT_EQ(
      report("SUMBAL.TXT"),
      (std::vector<std::string>{
          "", "   BALANCE SUMMARIES FOR All 4 Club Members    15/08/23", "",
          cell("ALPHA,A", "  12.34") + cell("BRAVO,B", "*******") + cell("CHARLIE,C", "  -5.00"),
          cell("DELTA,D", "   0.50"), "", ui::footer_text()}));

  club.write("SUMBAL.TXT", "old");
  SUM_BAL({}, "All 0 Club Members");
  EXPECT_EQ(club.read("SUMBAL.TXT"), "old");
}

}  // namespace
}  // namespace tbk::accounts
