/*
 * Checks the two summaries of the launch point's sundry sales: SUNDSALES, which returns four sums
 * for the working date, and SALES_REP, which writes SALES.TXT for one date. Both select the SALES
 * records by DATE and sort them by the HOW_PAID letter. When SALES_REP gets no date it finds one
 * itself, from the dates that have sales and the working date in SYS_DATE.
 */
#include "sales/sundry_sales.h"

#include <gtest/gtest.h>

#include "sales_fixture.h"
#include "ui/report_file.h"

namespace tbk::sales {
namespace {

using test::gbp;
using test::ymd;

class SundrySales : public test::SalesTest {
 protected:
  const db::Date day = ymd(2023, 8, 15);
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }
};

TEST_F(SundrySales, TheDaysFourSumsByPaymentAndVat) {
  sale(day, "SMITH,JOHN", "Map", "12.00", 'S', "1.79");
  sale(day, "SMITH,JOHN", "Logbook", "1.25", 'Q');
  sale(day, "BROWN,BOB", "Landing Fee", "7.00", 'Q', "1.04");
  sale(day, "BROWN,BOB", "Fuel/litre", "3.50", 'A');
  sale(day, "", "Hangarage/day", "15.00", 'A', "2.23");
  sale(day, "ODD,ONE", "Map", "99.00", 'X', "1.00");  // an unknown letter: in no sum
  sale(day, "ODD,ONE", "Map", "50.00", ' ');
  sale(ymd(2023, 8, 14), "SMITH,JOHN", "Map", "12.00", 'S', "1.79");  // another day
  // Cash and cheques come first, without and then with VAT, followed by account sales split the
  // same way. So 12.00 cash and 7.00 by cheque, both with VAT, meet in the second sum as 19.00.
  const std::array<db::Money, 4> expected = {gbp("1.25"), gbp("19.00"), gbp("3.50"), gbp("15.00")};
  EXPECT_EQ(SUNDSALES(), expected);
  // SUNDSALES takes no date; moving the working date on by one day empties all four sums.
  ui::settings().SYS_DATE = ymd(2023, 8, 16);
  EXPECT_EQ(SUNDSALES(), (std::array<db::Money, 4>{}));
}

TEST_F(SundrySales, TheReportListsEverySaleAndBreaksDownChequesCashAndAccount) {
  sale(day, "SMITH,JOHN", "Landing Fee", "7.00", 'Q', "1.04", "1", "G-ABCD", "100231");
  sale(day, "MCDONALD,ANN", "Fuel/litre", "17.50", 'A', "2.61", "25", "G-WXYZ", "100232");
  // Paid by an unknown letter: the sale is listed and is in both Totals lines (7.00 + 17.50 +
  // 12.00 = 36.50, VAT 1.04 + 2.61 + 1.79 = 5.44), but no breakdown row includes it.
  sale(day, "", "Map", "12.00", 'X', "1.79");
  keys("{ESC}");
  SALES_REP(day);
  const std::vector<std::string> expected = {
      "",
      "",
      "   DOWNLAND GC",
      "   Sundry Sales made at Logkeeping Station for 15/08/23",
      "   " + std::string(75, '-'),
      "",
      "                                           (Pd:-   S=Cash  Q=Cheque  A= Accnt)",
      "   Name            A/C#     Qty  Item             GROSS AMOUNT    VAT I/V#  Pd",
      "   " + std::string(75, '-'),
      "   John Smith      G-ABCD   1.00 Landing Fee              7.00   1.04 100231 Q",
      "   Ann McDonald    G-WXYZ  25.00 Fuel/litre              17.50   2.61 100232 A",
      "                            1.00 Map                     12.00   1.79        X",
      std::string(45, ' ') + std::string(33, '-'),
      std::string(47, ' ') + "Totals    36.50   5.44",
      "   " + std::string(75, '='),
      std::string(32, ' ') + "Breakdown     Cheques     7.00   1.04",
      std::string(46, ' ') + "   Cash     0.00   0.00",
      std::string(46, ' ') + "Account    17.50   2.61",
      std::string(45, ' ') + std::string(33, '-'),
      std::string(47, ' ') + "Totals    36.50   5.44",
      "   " + std::string(75, '='),
      ui::footer_text(),
  };
  EXPECT_EQ(report("SALES.TXT"), expected);
}

TEST_F(SundrySales, WithoutADateTheOnlyDateOrAChoiceOfDates) {
  // No sales at all: the empty date, and nothing found.
  capture();
  SALES_REP();
  EXPECT_NE(seen().find("No Sundry Sales found for   /  /  "), std::string::npos);
  EXPECT_FALSE(club.exists("SALES.TXT"));

  // With a single date there is no menu. The one Esc queued is for the finished report; at a menu
  // it would have aborted and left no file.
  sale(ymd(2023, 8, 12), "SMITH,JOHN", "Map", "12.00", 'S');
  keys("{ESC}");
  SALES_REP();
  EXPECT_EQ(report("SALES.TXT")[3], "   Sundry Sales made at Logkeeping Station for 12/08/23");

  // Several: the menu starts on the working date when it has sales, else on the latest.
  sale(day, "SMITH,JOHN", "Map", "12.00", 'S');
  // Now the 12th, 15th and 20th have sales. The working date is the 15th, so Enter alone takes it.
  sale(ymd(2023, 8, 20), "SMITH,JOHN", "Map", "12.00", 'S');
  keys("{ENTER}{ESC}");
  SALES_REP();
  EXPECT_EQ(report("SALES.TXT")[3], "   Sundry Sales made at Logkeeping Station for 15/08/23");
  // The 1st has no sales, so the menu starts on the 20th and one Up reaches the 15th.
  ui::settings().SYS_DATE = ymd(2023, 8, 1);
  shots.clear();
  keys("{UP}{ENTER}{ESC}");
  SALES_REP();
  EXPECT_TRUE(shown("Sundry Sales for?       (ESC aborts)"));
  EXPECT_EQ(report("SALES.TXT")[3], "   Sundry Sales made at Logkeeping Station for 15/08/23");
  // Known contents are planted so that a report written in spite of the Esc would be noticed.
  club.write("SALES.TXT", "old");
  keys("{ESC}");
  SALES_REP();
  EXPECT_EQ(club.read("SALES.TXT"), "old");  // Esc at the dates: no report
}

TEST_F(SundrySales, ADateWithoutSalesSaysSo) {
  sale(day, "SMITH,JOHN", "Map", "12.00", 'S');
  capture();
  // A date passed in is used as it is, even when it has no sales; no other date is offered.
  SALES_REP(ymd(2023, 8, 16));
  EXPECT_NE(seen().find("No Sundry Sales found for 16/08/23"), std::string::npos);
}

}  // namespace
}  // namespace tbk::sales
