/*
 * Checks the summaries of one day's money: receipts by kind, the voucher lines of a report, and
 * sundry sales by payment and VAT. Rows are put in the tables first, among them some of another
 * day or with an unknown letter, which must not reach the result.
 */
#include <gtest/gtest.h>

#include "flylog/flylog_fixture.h"
#include "sales/launch_receipts.h"
#include "sales/sundry_sales.h"
#include "ui/report_file.h"

namespace tbk::sales {
namespace {

using test::gbp;
using test::kFlyDay;

class DayTakings : public test::FlyLogTest {
 protected:
  void sale(std::string amount, char how, std::string tax, db::Date day = kFlyDay) {
    db::Table& s = *db::areas().table("SALES");
    s.append_blank();
    s.put_date("DATE", day);
    s.put_str("NAME", "BLOGGS,FRED");
    s.put_money("AMOUNT", gbp(amount));
    s.put_str("HOW_PAID", std::string(1, how));
    s.put_money("TAX", gbp(tax));
    s.commit();
  }
};

TEST_F(DayTakings, ReceiptsOfTheDayByKind) {
  receipt("A,A", "10.00", 'S');
  receipt("B,B", "2.50", 'S');
  receipt("C,C", "20.00", 'Q');
  receipt("D,D", "4.00", 'D');
  receipt("E,E", "1234", 'V');
  receipt("F,F", "7.00", 'X');                // an unknown kind counts nowhere
  receipt("G,G", "99.00", 'S', kFlyDay + 1);  // another day
  capture();
  const std::array<db::Money, 4> r = ARECEIPTS(kFlyDay);
  // The totals come in the order S, Q, V, D; the two S receipts, 10.00 and 2.50, make 12.50.
  EXPECT_EQ(r, (std::array<db::Money, 4>{gbp("12.50"), gbp("20.00"), gbp("1234"), gbp("4.00")}));
  EXPECT_FALSE(shown("No Receipts"));
  EXPECT_TRUE(db::areas().table("Q_LST")->indexes().empty());
}

TEST_F(DayTakings, NoReceiptsSaySoAndGiveZeros) {
  receipt("G,G", "99.00", 'S', kFlyDay + 1);
  capture();
  // The message waits for a key, so one is queued beforehand. The receipt of the next day does not
  // prevent the message.
  keys("x");
  EXPECT_EQ(ARECEIPTS(kFlyDay), (std::array<db::Money, 4>{}));
  EXPECT_TRUE(shown("No Receipts, or file has been purged.  Hit a key"));
}

TEST_F(DayTakings, VoucherLinesGoIntoTheOpenReport) {
  receipt("VOUCHER,VI", "1234", 'V');
  receipt("CASH,CARL", "5.00", 'S');
  receipt("VOUCHER,VAL", "54321", 'V');
  // VOUCHER_LS writes into whatever report is open, so this comes first, and the report is closed
  // before the file is read.
  ui::SET_PRNT("V.TXT");
  VOUCHER_LS(kFlyDay);
  ui::close_report();
  EXPECT_EQ(report("V.TXT"), (std::vector<std::string>{
                                 std::string(20, ' ') + "VOUCHER,VI     " + "   " + "    1234",
                                 std::string(20, ' ') + "VOUCHER,VAL    " + "   " + "   54321"}));
}

TEST_F(DayTakings, SundrySalesByHowPaidAndVat) {
  sale("3.00", 'S', "0");
  sale("4.00", 'Q', "0.67");
  sale("5.00", 'A', "0");
  sale("6.00", 'A', "1.00");
  sale("7.00", 'X', "0");               // another payment letter is left out
  sale("8.00", 'S', "0", kFlyDay + 1);  // another day
  // The order is S, Q, then A without and with tax. Tax divides the A sales only: the 4.00 by Q
  // stays one figure despite its 0.67.
  EXPECT_EQ(SUNDSALES(),
            (std::array<db::Money, 4>{gbp("3.00"), gbp("4.00"), gbp("5.00"), gbp("6.00")}));
}

}  // namespace
}  // namespace tbk::sales
