/*
 * Runs the banked receipts report over a small ledger and checks the file it writes. Entries go in
 * through add or archive, keys queues the answers before the report asks for them, and report
 * reads the finished file, whose name carries the chosen methods (QSC for all, C for card). Where
 * a test looks at questions or messages, capture has to come before BANK, because shown searches
 * the captured screens. BANK with a day goes straight to that day, while BANK without one asks for
 * the period.
 */
#include "sales/bank_report.h"

#include <gtest/gtest.h>

#include "platform/db/utils.h"
#include "sales_fixture.h"
#include "store/layouts.h"
#include "ui/report_file.h"

namespace tbk::sales {
namespace {

using test::E;
using test::gbp;
using test::ymd;

class BankReport : public test::SalesTest {
 protected:
  const db::Date day = ymd(2023, 8, 15);

  // The day's receipts: a cheque in two parts (flying with and without VAT), cash for a sale,
  // a card payment not allocated; a general credit that is no receipt; a receipt of another day.
  void a_day_of_receipts() {
    // The shared stamp 100 makes 11.75 and 8.25 one cheque of 20.00. With 6.50 in cash and 5.00 by
    // card the day comes to 31.50. The 50.00 coded x stays out of the total, and the 12.00 counts
    // when the period takes in the 10th.
    add(E("SMITH,JOHN").cr("11.75").ctax("1.75").c('e').how('Q').on(day).sec(100));
    add(E("SMITH,JOHN").cr("8.25").c('d').how('Q').on(day).sec(100));
    add(E("BROWN,BOB").cr("6.50").c('k').how('S').on(day).sec(200).det("T-shirt"));
    add(E("GREEN,GUS").cr("5.00").c('j').how('C').on(day).sec(300));
    add(E("ADAMS,ANN").cr("50.00").c('x').how('Q').on(day).sec(400));
    add(E("ADAMS,ANN").cr("12.00").c('h').how('Q').on(ymd(2023, 8, 10)).sec(500));
  }

  // A ledger-shaped archive file in the program folder with these entries.
  void archive(std::string_view file, std::initializer_list<E> entries) {
    write_archive(club.path(file), entries);
  }

  // TRIM drops blanks at the end of a line but not at its start, so expected lines must have the
  // exact indent and need not show trailing padding.
  std::vector<std::string> trimmed(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(db::TRIM(l));
    return out;
  }
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }
};

TEST_F(BankReport, TheDaysReceiptsByCategoryAndMethodThenNewestFirst) {
  a_day_of_receipts();
  capture();
  keys("{ENTER}N{ESC}");  // All, no breakdown, leave the viewer
  BANK(day);
  EXPECT_TRUE(shown("REPORT/BANKINGS/PAYMENT METHOD"));
  EXPECT_TRUE(shown("Include breakdown for each receipt?    Y/N"));
  const std::string rule = "      " + std::string(60, '-');
  const std::string stars = "   " + std::string(74, '*');
  // The gross column adds 8.25, 11.75, 6.50 and 5.00 to 31.50, while VAT and net come from the
  // vatable row alone. The same 31.50 is then split by method into 20.00, 6.50 and 5.00. The list
  // runs from stamp 300 back to 100. The breakdown was declined, yet the sale still gets its line
  // because it carries a comment, "T-shirt"; the other receipts have none.
  const std::vector<std::string> expected = {
      "",
      "",
      "   BANKED RECEIPTS CREDITED TO MEMBER ACCOUNTS.   All.",
      "   Period from 15/08/23 to 15/08/23 inclusive.",
      "",
      rule,
      "      ALLOCATION                GROSS        VAT        NET",
      "      Flying     (no vat)        8.25",
      "                 (vatable)      11.75       1.75      10.00",
      "      Sales      (no vat)        6.50",
      "",
      "      Membership (no vat)        0.00",
      "",
      "      No Allocation              5.00",
      rule,
      "                                31.50       1.75      10.00",
      rule,
      "",
      "      TOTAL     TO BANK         31.50",
      "",
      rule,
      "            CHEQUES             20.00",
      "               CASH              6.50",
      "               CARD              5.00",
      "",
      stars,
      "   *                                                                        *",
      "   * BANKED BY             DATE            ACC              ENT             *",
      "   *          ------------      ---------       -----------     ----------- *",
      stars,
      "",
      "   15/08/23 GREEN,GUS       CARD          5.00",
      "   15/08/23 BROWN,BOB       CASH          6.50",
      "     Sale         (no vat)     6.50  T-shirt",
      "",
      "   15/08/23 SMITH,JOHN      CHEQUE       20.00",
      "",
      db::TRIM(ui::footer_text()),
  };
  EXPECT_EQ(trimmed(report("BANK_QSC.TXT")), expected);
}

TEST_F(BankReport, CardOnlyListsNoChequeOrCashReceipts) {
  a_day_of_receipts();
  // Card is the fourth choice in the list of methods, and the Y asks for the breakdown.
  keys("{DOWN*3}{ENTER}Y{ESC}");
  BANK(day);
  const std::vector<std::string> lines = trimmed(report("BANK_C.TXT"));
  EXPECT_EQ(lines[2], "   BANKED RECEIPTS CREDITED TO MEMBER ACCOUNTS.   Card.");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "               CARD              5.00"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "      TOTAL     TO BANK          5.00"),
            lines.end());
  // The search covers the totals as well as the list, so the CHEQUES and CASH headings must be
  // gone along with their receipts.
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("CHEQUE"), std::string::npos) << l;
    EXPECT_EQ(l.find("CASH"), std::string::npos) << l;
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), "     No Allocation             5.00"),
            lines.end());  // the breakdown of the one receipt
}

// All three entries share stamp 700 and the day. The 2.00 and 3.00 of BROWN,BOB join into one
// receipt of 5.00 although their codes differ, while the 1.00 of SMITH,JOHN stays apart because
// the name differs.
TEST_F(BankReport, PartsAreOneReceiptOnlyWithTheSameStampNameAndDate) {
  add(E("SMITH,JOHN").cr("1.00").c('d').how('Q').on(day).sec(700));
  add(E("BROWN,BOB").cr("2.00").c('d').how('Q').on(day).sec(700));
  add(E("BROWN,BOB").cr("3.00").c('h').how('Q').on(day).sec(700));
  keys("{ENTER}Y{ESC}");
  BANK(day);
  const std::vector<std::string> lines = trimmed(report("BANK_QSC.TXT"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "   15/08/23 BROWN,BOB       CHEQUE        5.00"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "   15/08/23 SMITH,JOHN      CHEQUE        1.00"),
            lines.end());
}

TEST_F(BankReport, ArchivesAreReadOldestFirstAndTheTemporaryCopyIsNoArchive) {
  archive("_A000001.DBF", {E("OLD,ONE").cr("4.00").c('d').how('Q').on(ymd(2022, 3, 1)).sec(1)});
  archive("_A000002.DBF", {E("MID,ONE").cr("7.00").c('h').how('S').on(ymd(2022, 9, 1)).sec(2)});
  // This file is a readable table and its receipt is dated inside the reported period, so its
  // absence from the list shows that it is left out because of its name.
  archive("_A999999.DBF", {E("COPY,ONE").cr("9.00").c('d').how('Q').on(ymd(2023, 1, 1)).sec(3)});
  // A file that cannot be read must not stop the report: it is named in a message that waits for a
  // key, and the total below still includes the other archives.
  club.write("_A000003.DBF", "not a table");
  a_day_of_receipts();
  capture();
  // All, the whole span, no breakdown; the damaged archive's message, ended by the x.
  keys("{ENTER}{ENTER}Nx{ESC}");
  BANK();
  // The span starts at the oldest archived entry, so the archives matter already when the question
  // is put, not just when the receipts are listed.
  EXPECT_TRUE(shown("Select when.  Visible Archives span 01/03/22 to 15/08/23"));
  EXPECT_TRUE(shown("_A000003.DBF is damaged and cannot be read.  Hit a key"));
  const std::vector<std::string> lines = trimmed(report("BANK_QSC.TXT"));
  EXPECT_EQ(lines[3], "   Period from 01/03/22 to 15/08/23 inclusive.");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "      TOTAL     TO BANK         54.50"),
            lines.end());  // 31.50 today, 12.00 on the 10th, 4.00 and 7.00 archived
  const auto old_one =
      std::find(lines.begin(), lines.end(), "   01/03/22 OLD,ONE         CHEQUE        4.00");
  const auto mid_one =
      std::find(lines.begin(), lines.end(), "   01/09/22 MID,ONE         CASH          7.00");
  ASSERT_NE(old_one, lines.end());
  ASSERT_NE(mid_one, lines.end());
  // Both iterators point into the same vector, so the smaller one is the line nearer the top.
  EXPECT_LT(mid_one, old_one);  // newest first
  for (const std::string& l : lines) EXPECT_EQ(l.find("COPY,ONE"), std::string::npos);
}

// The ledger's entries run from the 10th to the 15th, and a period left open at one end takes that
// bound: from the 12th ends on the 15th, and up to the 12th starts on the 10th.
TEST_F(BankReport, ThePeriodQuestions) {
  a_day_of_receipts();
  struct {
    const char* what;
    // These are the answers about the period alone; the loop puts the choice of all methods before
    // them and the breakdown and viewer answers after. A date ends by itself once complete, so the
    // two dates of "between" follow each other directly. The x in the last case ends the
    // out-of-range message, after which the date is asked again.
    const char* keys;
    const char* period;
  } cases[] = {
      {"from a date up to today", "{DOWN}{ENTER}12/08/2023", "12/08/23 to 15/08/23"},
      {"up to a date", "{DOWN*2}{ENTER}12/08/2023", "10/08/23 to 12/08/23"},
      {"between", "{DOWN*3}{ENTER}11/08/202314/08/2023", "11/08/23 to 14/08/23"},
      {"on a day", "{DOWN*4}{ENTER}10/08/2023", "10/08/23 to 10/08/23"},
      {"on a day after the last, then again", "{DOWN*4}{ENTER}20/08/2023x12/08/2023",
       "12/08/23 to 12/08/23"},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so the check after the loop sees the screens of the last case alone,
    // the one that types 20/08/2023.
    shots.clear();
    capture();
    keys(std::string("{ENTER}") + c.keys + "N{ESC}");
    BANK();
    EXPECT_EQ(db::TRIM(report("BANK_QSC.TXT")[3]),
              std::string("   Period from ") + c.period + " inclusive.")
        << c.what;
  }
  EXPECT_TRUE(shown("Date is out of record range. Hit a key."));
}

}  // namespace
}  // namespace tbk::sales
