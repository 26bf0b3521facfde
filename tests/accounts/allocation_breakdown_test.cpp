/*
 * Checks the report files that write_breakdown and the TRACE menus produce for an allocation
 * category. The fixture writes one small archive before each test, and a test then asks for a
 * report and reads the named file back from the club folder. The first two tests compare the whole
 * file, so every blank and empty line counts, while the menu test looks for fragments and adds
 * ledger entries and a damaged archive of its own.
 */
#include "accounts/allocation_breakdown.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "ui/report_file.h"

namespace tbk::accounts {
namespace {

using test::E;

// The data members are set before the constructor body runs, so files already names archive 1 when
// archive() creates it. A change to the entries below shifts the amounts expected in the tests.
class Breakdown : public test::ArchiveTest {
 protected:
  Breakdown() {
    ui::settings().CLUB_NAME = "DOWNLAND GLIDING CLUB";
    // Two debits carry code X, but only one has the details of a refundable debit. The credit from
    // JONES belongs in the report and the brought-forward credit does not: 3.00 - 10.00 gives the
    // expected -7.00, whereas counting BROWN,BOB's 7.00 would give 0.00.
    archive(
        1,
        {E("SMITH,JOHN").dr("10.00").c('X').det("Refundable debit").on(ymd(2023, 3, 1)),
         E("JONES,AMY").dr("5.00").c('X').det("Winch cable").on(ymd(2023, 3, 1)),
         E("SMITH,JOHN").cr("3.00").c('x').how('Q').det("Transfer from JONES").on(ymd(2023, 3, 2)),
         bfwd("BROWN,BOB", "7.00", ymd(2023, 3, 2)),
         E("SMITH,JOHN").dr("2.00").c('F').det("Flying").on(ymd(2023, 3, 3))});
  }
  // Each line is led by CR LF rather than ended by it, so a first element of "" gives the empty
  // line at the top of the file. A last CR LF and the footer close it.
  static std::string report(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += "\r\n" + l;
    return out + "\r\n" + ui::footer_text();
  }
  const std::vector<std::filesystem::path> files{club.path("_A000001.DBF")};
  // The categories are picked by position, so a reordered table would silently change what is
  // reported.
  const AllocationCategory& refundable = kAllocationCategories[5];
  const AllocationCategory& sundry = kAllocationCategories[8];
};

TEST_F(Breakdown, RefundableDebitsAndSundryCreditsWithoutBroughtForwardEntries) {
  // Stops the test at once if position 5 no longer holds this category, since every later
  // expectation depends on it.
  ASSERT_EQ(refundable.letter, 'X');
  const std::string name =
      write_breakdown(files, refundable, ymd(2023, 3, 1), ymd(2023, 3, 31), false);
  EXPECT_EQ(name, "TRACE_X.TXT");
  // Sub totals start afresh each day but the balance runs on: -10.00 after 1 March, then -10.00 +
  // 3.00 = -7.00.
  EXPECT_EQ(
      club.read(name),
      report({"", "   Period from 01/03/23 to 31/03/23 inclusive.",
              "   Refundable Debits & sundry credits.",
              "                             Details                Debit  Credit    Balance",
              "   01/03/23  SMITH,JOHN      Refundable debit       10.00    0.00     -10.00",
              "              (01/03/23 Sub totals:   Debit     10.00   Credit      0.00)", "",
              "   02/03/23  SMITH,JOHN      Transfer from JONES     0.00    3.00      -7.00",
              "              (02/03/23 Sub totals:   Debit      0.00   Credit      3.00)", "",
              std::string(50, ' ') + std::string(26, '-'),
              "                                 Total debits       10.00",
              "                                      credits                3.00",
              "                                      BALANCE                          -7.00"}));
  // The old "X" entry that is no refundable debit was recoded in the archive: a sundry sale.
  auto t = db::Table::open(club.path("_A000001.DBF"), db::Table::Mode::ReadOnly);
  // Record 2 is JONES,AMY's winch cable, the second entry the fixture wrote; the report has
  // changed the archive file itself.
  EXPECT_EQ(t->rec_at(2).get_str("CODE"), "S");
  const std::string sales =
      write_breakdown(files, sundry, ymd(2023, 1, 1), ymd(2023, 12, 31), false);
  // The name is padded to 16 columns, hence seven blanks after the nine letters of JONES,AMY.
  EXPECT_NE(club.read(sales).find("JONES,AMY       Winch cable"), std::string::npos);
}

TEST_F(Breakdown, TheDailySummaryGivesADayALine) {
  // The last argument asks for the summary. The period ends on the day of the last expected line,
  // which shows that the end date is included.
  const std::string name =
      write_breakdown(files, refundable, ymd(2023, 3, 1), ymd(2023, 3, 2), true);
  EXPECT_EQ(club.read(name), report({"", "   Period from 01/03/23 to 02/03/23 inclusive.",
                                     "   Refundable Debits & sundry credits.", "   Daily Summary.",
                                     "                     Debits       Credits        Balance",
                                     "     01/03/23         10.00          0.00         -10.00",
                                     "     02/03/23          0.00          3.00          -7.00",
                                     "                   ----------------------",
                                     "                     Debits       Credits",
                                     "     Totals:          10.00          3.00", ""}));
}

TEST_F(Breakdown, TheMenusCoverTheArchivesAndTheCurrentLedger) {
  // This date becomes the end of the span offered on the menu; the start, 01/03/23, comes from the
  // archive.
  add(E("SMITH,JOHN").dr("4.00").c('F').det("Flying today").on(ymd(2023, 8, 15)));
  add(E("GONE,GARY").dr("9.00").c('F').det("Archived").st('D').on(ymd(2023, 8, 15)));
  // The name has the form of an archive but the content is no table, so the trace must report it
  // and still finish with the readable files.
  club.write("_A000002.DBF", "not a table");
  capture();
  // The damaged archive; all entries; all the span; the full form; the report left with Esc.
  keys("x{ENTER}{ENTER}N{ESC}");
  TRACE();
  // No key left over means that the menus asked just the questions the script answers.
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_NE(shots.find("Select when.  Visible Archives span 01/03/23 to 15/08/23"),
            std::string::npos);
  const std::string text = club.read("TRACE_A.TXT");
  EXPECT_NE(text.find("Flying today"), std::string::npos);
  EXPECT_NE(text.find("Winch cable"), std::string::npos);
  EXPECT_EQ(text.find("Archived"), std::string::npos);  // hidden in the ledger
  EXPECT_EQ(text.find("Balance B/fwd"), std::string::npos);
  EXPECT_FALSE(club.exists(std::string(kTempCopy)));
  EXPECT_NE(shots.find("_A000002.DBF is damaged and cannot be read.  Hit a key"),
            std::string::npos);
}

}  // namespace
}  // namespace tbk::accounts
