// Account summaries, warning limits and the mail-merge export, read back from the files they
// write (the CSV and zip files by python's own readers).
#include <gtest/gtest.h>

#include "accounts/account_summary.h"
#include "accounts/mail_merge.h"
#include "accounts/merge_files.h"
#include "accounts/warning_limits.h"
#include "ledger_fixture.h"
#include "platform/os/file.h"
#include "support/run_command.h"

namespace tbk::accounts {
namespace {

using test::E;
using test::gbp;

// Lets the tests read back report files from the club folder as raw text, and sets both warning
// limits in the PARMS record, where the code under test finds them.
class AccountReports : public test::LedgerTest {
 protected:
  std::string file(std::string_view name) { return os::read_file(club.path(std::string(name))); }
  void limits(const char* credit, const char* debt) {
    db::Table& p = *db::areas().table("PARMS");
    p.put_money("MAXCRED", gbp(credit));
    p.put_money("MAXDEBT", gbp(debt));
    p.commit();
  }
};

TEST_F(AccountReports, SummaryTotalsByTypeAndTheNeverActiveFirst) {
  add(E("ACTIVE,AL").dr("20.00").c('F').on(db::Date::from_ymd(2023, 7, 1)));
  // Only a brought-forward balance and a bank payment: nothing that counts as activity.
  add(E("QUIET,QUENTIN").dr("5.00").c('x').det("Balance B/fwd"));
  // Cancels the 5.00 debit above, so this account has a zero balance as well as no activity.
  add(E("QUIET,QUENTIN").cr("5.00").c('b').how('B'));
  add(E("RICH,RITA").cr("30.00").c('f'));

  // Type 3 lists the zero balance accounts, so neither a balance line nor a total may appear.
  account_summary_report(3, 1);
  std::string t = file("ACCOUNT.TXT");
  EXPECT_NE(t.find("zero balance accounts"), std::string::npos);
  EXPECT_EQ(t.find("Account Balance"), std::string::npos);
  EXPECT_EQ(t.find("Total"), std::string::npos);

  account_summary_report(4, 1);
  t = file("ACCOUNT.TXT");
  // Only ACTIVE,AL is in debt, so the total is his 20.00 alone.
  EXPECT_NE(t.find(std::string(27, ' ') + "Total debts (   20.00)"), std::string::npos) << t;

  account_summary_report(1, 1);
  t = file("ACCOUNT.TXT");
  const auto quiet = t.find("QUIET,QUENTIN"), active = t.find("ACTIVE,AL");
  ASSERT_NE(quiet, std::string::npos);
  EXPECT_LT(quiet, active);  // "****" leads the weeks-inactive order
  EXPECT_NE(t.find("****", quiet), std::string::npos);
  // 30.00 in credit less 20.00 owed; the pair of 5.00 entries adds nothing.
  EXPECT_NE(t.find(std::string(22, ' ') + "Account Balance      10.00"), std::string::npos) << t;
}

TEST_F(AccountReports, LimitsAreOutsideOnlyBeyondThem) {
  // Each limit is tried at its exact value, which is still inside, and one penny beyond, which is
  // outside. A credit limit of 0.00 is a real limit: a balance of 0.01 already exceeds it.
  struct Case {
    const char *credit_limit, *debt_limit, *balance;
    bool outside;
  } cases[] = {{"0.00", "50.00", "0.01", true},     {"0.00", "50.00", "0.00", false},
               {"20.00", "50.00", "20.00", false},  {"20.00", "50.00", "20.01", true},
               {"20.00", "50.00", "-50.00", false}, {"20.00", "50.00", "-50.01", true}};
  for (const Case& c : cases) {
    // Entries left from the case before would add to this balance.
    acc().zap();
    limits(c.credit_limit, c.debt_limit);
    const db::Money b = gbp(c.balance);
    // The sign picks the helper, and a debit is passed as a positive amount: -50.01 becomes a
    // debit of 50.01.
    if (b < db::Money())
      debit("SOME,ONE", (-b).str());
    else
      credit("SOME,ONE", b.str());
    // The check and the report must agree on whether an account is outside.
    EXPECT_EQ(MAXLIMITS(false), c.outside) << c.credit_limit << " " << c.balance;
    EXPECT_EQ(limits_report(), c.outside) << c.balance;
  }
  // The file now holds the last case, a balance of -50.01 against limits of 20.00 and 50.00, so
  // only the RED part has an account to list. The literals are split after \x9C because a hex
  // escape would otherwise take in the digits that follow.
  const std::string t = file("LIMITS.TXT");
  EXPECT_NE(t.find("No accounts in the BLACK exceed WARNING LIMIT of \x9C"
                   "20.00"),
            std::string::npos);
  EXPECT_NE(t.find("Accounts in the RED exceeding WARNING LIMIT of \x9C"
                   "50.00"),
            std::string::npos);
}

// An address needs an @ with a dot somewhere after it, but not directly after; the dot in fred.b@x
// comes too early to count. EMAILADDR also empties an address it refuses, so later steps see none
// at all.
TEST(MailMergeRules, EmailAndPostalAddress) {
  struct Case {
    const char* email;
    bool usable;
  } cases[] = {{"", false},          {"fred@example", false}, {"fred@.com", false},
               {"fred@a.com", true}, {"fred.b@x", false},     {"fredexample.com", false}};
  for (const Case& c : cases) {
    MergeRecord r;
    r.email = c.email;
    EXPECT_EQ(EMAILADDR(r), c.usable) << c.email;
    EXPECT_EQ(r.email.empty(), !c.usable) << c.email;
  }
  // The fourth address line alone does not make a postal address; with the third filled as well it
  // does.
  MergeRecord r;
  r.addr[3] = "Only line four";
  EXPECT_FALSE(SMAILADDR(r));
  r.addr[2] = "Line three";
  EXPECT_TRUE(SMAILADDR(r));
}

// A file qualifies by a stem from the set or by a report name such as SUMBAL, which is not in the
// set. The match is case-sensitive and needs the TXT extension, so a user's own notes are left
// out.
TEST(MailMergeRules, OnlyTheProgramsOwnTextFilesGo) {
  const std::set<std::string> stems = {"BLOGGSFR"};
  EXPECT_TRUE(own_txt_file("BLOGGSFR.TXT", stems));
  EXPECT_TRUE(own_txt_file("SUMBAL.TXT", stems));
  EXPECT_TRUE(own_txt_file("ACCOUNT.TXT", stems));
  EXPECT_FALSE(own_txt_file("notes.txt", stems));
  EXPECT_FALSE(own_txt_file("Bloggsfr.TXT", stems));
  EXPECT_FALSE(own_txt_file("NOTES.TXT", stems));
  EXPECT_FALSE(own_txt_file("BLOGGSFR.DBF", stems));
  EXPECT_FALSE(own_txt_file("my long notes.TXT", stems));
}

// A comma or a quote brings on the enclosing quotes, and quotes inside are doubled.
TEST(MailMergeRules, CsvQuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(csv_field("plain"), "plain");
  EXPECT_EQ(csv_field("a,b"), "\"a,b\"");
  EXPECT_EQ(csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
}

// Each person stands for one outcome: MARY can be reached by email, PETER only by post, ROB is in
// credit, LUCY owes money but has just a fourth address line, and ODD carries quotes, a comma and
// a pound sign through every format.
TEST_F(AccountReports, MergeSortsThePeopleAndPacksTheFiles) {
  contact("MAIL,MARY", "mary@example.org", {"1 High St", "", "", "", ""}, "101");
  contact("POST,PETER", "no-at-sign", {"2 Low Rd, Flat 3", "Town", "", "", ""}, "102");
  contact("RICH,ROB", "", {"3 The Park", "", "", "", ""}, "103");
  contact("LOST,LUCY", "", {"", "", "", "Somewhere", ""}, "104");
  contact("ODD,\"Q\"", "o'd\"d,x@a.b",
          {"\x9C"
           "5 Pound Lane",
           "", "", "", ""},
          "105");
  debit("MAIL,MARY", "10.00");
  debit("POST,PETER", "12.50");
  credit("RICH,ROB", "4.00");
  debit("LOST,LUCY", "3.00");
  debit("ODD,\"Q\"", "1.00");
  std::filesystem::create_directories(club.path("sub"));
  // A lower-case name that is not the program's own; it must still be there after MERGE.
  os::write_file(club.path("notes.txt"), "mine");

  keys("N{ESC}x");
  MERGE();

  const std::string all = file("ALL.CSV");
  // The debt of 10.00 is exported as a negative balance, beside a text file name built from
  // surname and forename.
  EXPECT_NE(all.find("'101','MAILMARY.TXT',-10.00\r\n"), std::string::npos) << all;
  // The DOS end-of-file character closes the file.
  EXPECT_EQ(all.back(), '\x1A');
  EXPECT_TRUE(os::file_exists(club.path("notes.txt")));
  const std::string report = file("MERGE.TXT");
  // This is LUCY, the only debtor with neither a usable email nor a postal address.
  EXPECT_NE(report.find("The following 1 'un-contactable debtors'"), std::string::npos);
  EXPECT_NE(report.find("STATEMENT is blank as none were produced"), std::string::npos);

  // Python's dbf, csv and zipfile modules read the results, so the formats are judged by
  // independent readers and not by the program's own code.
  const std::string out =
      testing::run_python(club.path("sub"), "D = '" + club.path("").string() + "/'\n" + R"(
import csv, dbf, zipfile
def table(n):
    t = dbf.Table(D + n); t.open()
    rows = [(r.name.strip(), r.first.strip(), r.email.strip(), r.statement.strip()) for r in t]
    t.close(); return rows
print('EMAIL', table('EMAIL.DBF'))
print('SMAIL', table('SMAIL.DBF'))
for n in ('EMAIL.CSV', 'SMAIL.CSV'):
    with open(D + n, newline='', encoding='utf-8') as f:
        rows = list(csv.reader(f))
    print(n, rows[0][:3], [(r[0], r[4], r[5]) for r in rows[1:]])
print(sorted(zipfile.ZipFile(D + 'MERGE.ZIP').namelist()))
)");
  // Names come out forename first. The backslash before the apostrophe is Python's way of printing
  // a text that holds both kinds of quote; it is not in the table.
  EXPECT_NE(out.find("EMAIL [('MARY MAIL', 'MARY', 'mary@example.org', ''), "
                     "('\"Q\" ODD', '\"Q\"', 'o\\'d\"d,x@a.b', '')]"),
            std::string::npos)
      << out;
  // PETER's unusable email is blank here, and ROB, being in credit, is in neither table.
  EXPECT_NE(out.find("SMAIL [('PETER POST', 'PETER', '', '')]"), std::string::npos) << out;
  // The script opens the CSV as UTF-8, so the \x9C byte of the contact must have been converted to
  // a real pound sign on export.
  EXPECT_NE(out.find("EMAIL.CSV ['NAME', 'FIRST', 'BALANCE'] [('MARY MAIL', 'mary@example.org', "
                     "'1 High St'), ('\"Q\" ODD', 'o\\'d\"d,x@a.b', '£5 Pound Lane')]"),
            std::string::npos)
      << out;
  // The comma in the address comes back inside one field, which shows that it was quoted.
  EXPECT_NE(out.find("SMAIL.CSV ['NAME', 'FIRST', 'BALANCE'] [('PETER POST', '', "
                     "'2 Low Rd, Flat 3')]"),
            std::string::npos)
      << out;
  // The whole list is compared, so the archive holds these five files and neither MERGE.TXT nor
  // notes.txt.
  EXPECT_NE(out.find("['ALL.CSV', 'EMAIL.CSV', 'EMAIL.DBF', 'SMAIL.CSV', 'SMAIL.DBF']"),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace tbk::accounts
