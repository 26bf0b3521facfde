/*
 * Checks how DEBT_ANAL dates a member's present debt and splits it into parts by kind of charge.
 * The tests fill a live ledger and, where needed, numbered archive files, then compare the debt
 * date, the credit standing before it and the parts. The walk runs back from the newest entry,
 * through the live ledger and then the archives from the highest number down, until the balance
 * before an entry is no longer a debt. What was read from an archive is remembered between calls,
 * so the order of writing files and analysing matters. The last two tests compare the report text.
 */
#include "debts/debt_anal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "debts/debt_report.h"
#include "debts/debts_state.h"
#include "debts_fixture.h"
#include "ui/report_file.h"

namespace tbk::debts {
namespace {

using test::E;
using test::gbp;

class DebtAnal : public test::DebtsTest {
 protected:
  // Smith's debt of 50.00: a charge of 20.00 yesterday and one of 40.00 ten days ago, after a
  // credit balance of 10.00.
  void smith_in_debt() {
    add(E("SMITH,JOHN").cr("10.00").c('x').how('Q').on(ago(30)));
    add(charge("SMITH,JOHN", "40.00", ago(10)));
    add(charge("SMITH,JOHN", "20.00", ago(1)));
  }
  // Brown's history over the live ledger and one archive: the live ledger opens with the
  // brought-forward debt of 30.00 and adds a charge; the archive holds a credit, an old
  // "refundable debit" that is really a sale, and a VATable membership fee.
  void brown_over_an_archive() {
    archive(1, {E("BROWN,ANN").cr("10.00").c('x').how('Q').on(ago(300)),
                charge("BROWN,ANN", "25.00", ago(200), 'X').det("Old refund"),
                charge("BROWN,ANN", "15.00", ago(150), 'M').dtax("2.50")});
    add(bfwd("BROWN,ANN", "-30.00", ago(100)).st('A'));
    add(charge("BROWN,ANN", "20.00", ago(5)));
  }
  // Looks through all the screens gathered in shots since capture(), so a message that has already
  // been cleared from the screen is still found.
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }
};

// Going back from -50.00, the balance before the 20.00 charge is -30.00, still a debt, and before
// the 40.00 charge it is +10.00. The 40.00 charge therefore sets the date. The charges from then
// on come to 60.00, and the 10.00 of earlier credit brings the flying part down to 50.00.
TEST_F(DebtAnal, DebtDateFoundTenDaysBackAfterACredit) {
  smith_in_debt();
  const DebtAnalysis a = DEBT_ANAL("SMITH,JOHN", false);
  EXPECT_TRUE(a.found);
  EXPECT_EQ(a.since, ago(10));
  EXPECT_EQ(a.credit_before, gbp("10.00"));
  EXPECT_EQ(a.parts, (std::array<Money, kParts>{gbp("50.00")}));
}

// Asks for the report as well, to show that a member in credit gets neither a screen nor a
// DEBT.TXT. A name with no entries at all is treated the same way.
TEST_F(DebtAnal, NotInDebtGivesNothingAndShowsNothing) {
  add(E("SMITH,JOHN").cr("5.00").c('x').how('Q'));
  const std::string before = screen();
  const DebtAnalysis a = DEBT_ANAL("SMITH,JOHN", true);
  EXPECT_FALSE(a.found);
  EXPECT_TRUE(a.since.empty());
  EXPECT_EQ(a.credit_before, Money());
  EXPECT_EQ(a.parts, (std::array<Money, kParts>{}));
  EXPECT_EQ(screen(), before);
  EXPECT_FALSE(club.exists("DEBT.TXT"));
  EXPECT_FALSE(DEBT_ANAL("NOBODY", false).found);
}

// The brought-forward -30.00 stands for the whole archive, so it gives no date itself and the walk
// goes on into the file. There -30.00 becomes -15.00 before the membership fee and +10.00 before
// the sale, which puts the debt date 200 days back.
TEST_F(DebtAnal, WalksIntoTheArchiveAndRecodesOldRefundsThere) {
  brown_over_an_archive();
  const DebtAnalysis a = DEBT_ANAL("BROWN,ANN", false);
  EXPECT_TRUE(a.found);
  EXPECT_EQ(a.since, ago(200));
  EXPECT_EQ(a.credit_before, gbp("10.00"));
  // Flying 20.00 and the sale 25.00 stand; the credit before the debt date takes 10.00 off
  // the VATable membership fee.
  EXPECT_EQ(a.parts,
            (std::array<Money, kParts>{gbp("20.00"), {}, gbp("25.00"), {}, {}, gbp("5.00")}));
  // The new codes are written into the archive file itself, so the table is opened afresh to see
  // them. Record 2 turns from X to S, while the membership fee in record 3 keeps its M. No
  // _A999999.DBF may remain after the recoding.
  auto arc = db::Table::open(club.path("_A000001.DBF"), db::Table::Mode::ReadOnly);
  EXPECT_EQ(arc->rec_at(2).get_str("CODE"), "S");
  EXPECT_EQ(arc->rec_at(2).get_str("ENTRY_ID"), "D");
  EXPECT_EQ(arc->rec_at(3).get_str("CODE"), "M");
  EXPECT_FALSE(club.exists("_A999999.DBF"));
}

// In the live ledger an X debit counts as a sale for the figures alone. The stored CODE stays X,
// unlike in an archive, where the recoding is saved.
TEST_F(DebtAnal, TheLiveLedgerIsReadAsIfRecodedAndLeftAsItIs) {
  const std::uint32_t n = add(charge("JONES,AL", "12.00", ago(3), 'X').det("Old debit"));
  const DebtAnalysis a = DEBT_ANAL("JONES,AL", false);
  EXPECT_EQ(a.since, ago(3));
  EXPECT_EQ(a.parts[kSalesNoVat], gbp("12.00"));
  EXPECT_EQ(str(n, "CODE"), "X");
}

// Archive 2 is met before archive 1 and has nothing for Brown, so the walk ends there without a
// date. Only the 20.00 of flying is known by kind, and the other 30.00 of the debt is put under
// flying too, giving 50.00 in the first part.
TEST_F(DebtAnal, TheWalkStopsAtAnArchiveWithoutTheMember) {
  brown_over_an_archive();
  archive(2, {charge("OTHER,ONE", "1.00", ago(120))});
  const DebtAnalysis a = DEBT_ANAL("BROWN,ANN", false);
  EXPECT_FALSE(a.found);
  EXPECT_EQ(a.parts, (std::array<Money, kParts>{gbp("50.00")}));
  // Nothing of the member was read there, so nothing was recoded in the older one either.
  auto arc = db::Table::open(club.path("_A000001.DBF"), db::Table::Mode::ReadOnly);
  EXPECT_EQ(arc->rec_at(2).get_str("CODE"), "X");
}

// With the only real archive renamed to the _H prefix, the one _A file left has the number kept
// for the temporary copy. It must be neither read as an archive nor overwritten, hence the
// comparison of its bytes.
TEST_F(DebtAnal, TheTemporaryCopyAndHiddenArchivesAreNotArchives) {
  brown_over_an_archive();
  std::filesystem::rename(club.path("_A000001.DBF"), club.path("_H000001.DBF"));
  archive(999999, {charge("BROWN,ANN", "99.00", ago(50))});
  const std::string stale = club.read("_A999999.DBF");
  EXPECT_FALSE(DEBT_ANAL("BROWN,ANN", false).found);
  EXPECT_EQ(club.read("_A999999.DBF"), stale);
}

// Archive 1 holds the true start of the debt, but the walk must not skip past the damaged archive
// 2 to reach it, so no date is found.
TEST_F(DebtAnal, ADamagedArchiveEndsTheWalkAndIsReportedOnceByName) {
  struct Damage {
    const char* what;
    void (*make)(test::TempClub& club);
  } damages[] = {
      {"not a table", [](test::TempClub& c) { c.write("_A000002.DBF", "not a table at all"); }},
      {"cut short",
       [](test::TempClub& c) {
         const std::string whole = c.read("_A000002.DBF");
         c.write("_A000002.DBF", whole.substr(0, whole.size() - 40));
       }},
  };
  // Both files are written again on each round, so each kind of damage starts from a whole archive
  // 2. The ledger is emptied first because brown_over_an_archive() adds Brown's live entries
  // again.
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    reset_debts_state();  // forgets what was read in the last case
    acc().zap();
    brown_over_an_archive();
    archive(2, {charge("BROWN,ANN", "1.00", ago(130)), charge("BROWN,ANN", "1.00", ago(120))});
    d.make(club);
    const std::string damaged = club.read("_A000002.DBF");
    shots.clear();
    capture();
    // One key for two analyses: the first call uses it to end the message, and the second must
    // stay silent, as there is no key left to answer with.
    keys("{ENTER}");
    const std::string before = screen();
    EXPECT_FALSE(DEBT_ANAL("BROWN,ANN", false).found);
    EXPECT_FALSE(DEBT_ANAL("BROWN,ANN", false).found);
    EXPECT_EQ(term::console().headless()->keys_left(), 0u);
    EXPECT_TRUE(shown("Archive _A000002.DBF is damaged and cannot be read.  Hit a key"));
    EXPECT_TRUE(shown("Preparing Debt Analysis for BROWN,ANN"));
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(club.read("_A000002.DBF"), damaged);
  }
}

// A remembered archive may be used again only while the file is unchanged. Moving the sale from
// 200 to 210 days back must move the debt date with it.
TEST_F(DebtAnal, AnArchiveWrittenAgainIsReadAgain) {
  brown_over_an_archive();
  EXPECT_EQ(DEBT_ANAL("BROWN,ANN", false).since, ago(200));
  // The same size, another day for the sale: only the modification time tells.
  const auto path = club.path("_A000001.DBF");
  // Taken after the first analysis, since that run recodes the old refund and so writes to the
  // file itself.
  const auto written = std::filesystem::last_write_time(path);
  archive(1, {E("BROWN,ANN").cr("10.00").c('x').how('Q').on(ago(300)),
              charge("BROWN,ANN", "25.00", ago(210), 'X').det("Old refund"),
              charge("BROWN,ANN", "15.00", ago(150), 'M').dtax("2.50")});
  // Sets the time a full second later, because two quick writes could otherwise carry the same
  // time and the change would go unseen.
  std::filesystem::last_write_time(path, written + std::chrono::seconds(1));
  EXPECT_EQ(DEBT_ANAL("BROWN,ANN", false).since, ago(210));
}

// The balance column is a running one: 60.00 of flying takes it to -60.00, the empty kinds leave
// it there, and the 10.00 of earlier credit brings it to -50.00. Negative figures are printed in
// brackets.
TEST_F(DebtAnal, TheReportWholeText) {
  smith_in_debt();
  keys("{ESC}");
  DEBT_ANAL("SMITH,JOHN", true);
  const std::string dashes = "     " + std::string(61, '-');
  const std::string minus60 = "        (   60.00)";
  const std::vector<std::string> lines = {
      "     SMITH,JOHN has been in debt since 05/08/23 (DEBT-DATE)",
      "     CURRENT DEBT IS 50.00",
      dashes,
      "     POST DEBT-DATE ITEMS      DEBITS    CREDITS          BALANCE",
      "     Flying       (no vat)      60.00       0.00" + minus60,
      "       \"          (vatable)      0.00       0.00" + minus60,
      "     Sales        (no vat)       0.00       0.00" + minus60,
      "       \"          (vatable)      0.00       0.00" + minus60,
      "     Membership   (no vat)       0.00       0.00" + minus60,
      "         \"        (Vatable)      0.00       0.00" + minus60,
      "     Unallocated credits                    0.00" + minus60,
      dashes,
      "     PRE DEBT-DATE CREDIT                  10.00        (   50.00)",
      dashes,
      "",
      "     DEBT ALLOCATION:",
      "     Flying       (no vat)      50.00",
      "       \"          (vatable)      0.00",
      "     Sales        (no vat)       0.00",
      "       \"          (vatable)      0.00",
      "     Membership   (no vat)       0.00",
      "         \"        (vatable)      0.00",
      dashes,
      "",
      ui::footer_text(),
  };
  std::string expected;
  // The line break comes before each line, so the file begins with one and has none after the
  // footer.
  for (const std::string& l : lines) expected += "\r\n" + l;
  EXPECT_EQ(text_of("DEBT.TXT"), expected);
}

// Charges of 10.00 leave 30.00 of the 40.00 debt unexplained. That adds two lines ahead of the
// allocation, which moves its flying line from index 16 to 18, and the unexplained 30.00 is
// allocated to flying: 10.00 + 30.00 = 40.00.
TEST_F(DebtAnal, ReportChecksumAndUnaccountedLines) {
  DebtFigures f;
  f.balance = gbp("-40.00");
  f.charges[kFlyingNoVat] = gbp("10.00");
  f.unaccounted = gbp("-30.00");
  const std::vector<std::string> lines = debt_report_lines("BLOGGS,FRED", f, split_debt(f));
  EXPECT_EQ(lines[0], "     BLOGGS,FRED Debt since?  (Date Not Found in Archives)");
  EXPECT_EQ(lines[15], "     (Checksum ERROR) Please check figures    10.00");
  EXPECT_EQ(lines[16], "     UNACCOUNTED ITEMS AMOUNT TO   -30.00");
  EXPECT_EQ(lines[18], "     Flying       (no vat)      40.00");
  // Over-paid parts run the balance column up, printed without brackets.
  f.payments[kSalesVat] = gbp("15.00");
  EXPECT_EQ(debt_report_lines("BLOGGS,FRED", f, split_debt(f))[7],
            "       \"          (vatable)      0.00      15.00             5.00");
}

}  // namespace
}  // namespace tbk::debts
