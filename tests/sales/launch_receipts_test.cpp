/*
 * Checks the launch point's receipt reports against a small set of Q_LST records: the cash box,
 * the list of one kind, the day's sums and the voucher lines. The line builders cash_box_lines and
 * q_lst_lines are compared directly, while CASH_BOX, Q_LST and VOUCHER_LS are checked through the
 * files they write. The record's CODE letter decides the column, title and sum that a receipt goes
 * to, and its DATE decides whether it is reported.
 */
#include "sales/launch_receipts.h"

#include <gtest/gtest.h>

#include "sales_fixture.h"
#include "ui/report_file.h"

namespace tbk::sales {
namespace {

using test::gbp;
using test::ymd;

class LaunchReceipts : public test::SalesTest {
 protected:
  const db::Date day = ymd(2023, 8, 15);  // a Tuesday

  // Adds one receipt to Q_LST. The kind letters used here are S for cash, Q for cheque, D for IOU
  // and V for voucher; for a voucher the amount holds the voucher number, not pounds.
  void taking(db::Date date, std::string_view name, char kind, std::string_view amount,
              int cheque = 0, std::string_view audit = "") {
    db::Table& t = q_lst();
    t.append_blank();
    t.put_date("DATE", date);
    t.put_str("NAME", name);
    t.put_money("AMOUNT", gbp(amount));
    t.put_int("CHK_NUM", cheque);
    t.put_str("CODE", std::string(1, kind));
    t.put_str("AUDIT", audit);
    t.commit();
  }
  // One receipt of each known kind, one of an unknown kind without a name, and one from the day
  // before, which the reports for day must leave out.
  void a_day_of_takings() {
    taking(day, "SMITH,JOHN", 'S', "12.50", 0, "K1 0930");
    taking(day, "BROWN,BOB", 'Q', "30.00", 100234, "K1 1012");
    taking(day, "GREEN,GUS", 'D', "8.00", 0, "K2 1130");
    taking(day, "ADAMS,ANN", 'V', "4711", 0, "K2 1200");
    taking(day, "", 'Z', "99.00", 0, "K2 1300");  // no name, a kind nobody knows
    taking(ymd(2023, 8, 14), "SMITH,JOHN", 'S', "5.00");
  }
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }
};

TEST_F(LaunchReceipts, TheCashBoxListsEachReceiptUnderItsKind) {
  a_day_of_takings();
  const std::string s7(7, ' ');
  // LCHK_NUM decides whether the cheque number is printed. The text and the blanks that replace it
  // are both 23 characters wide, so the audit column starts at 63 either way.
  for (bool cheque_numbers : {false, true}) {
    parms().put_bool("LCHK_NUM", cheque_numbers);
    parms().commit();
    const std::vector<std::string> expected = {
        "",
        s7 + "DOWNLAND GC",
        s7 + "Receipts from Tuesday 15/08/23",
        s7 + std::string(71, '-'),
        "",
        std::string(22, ' ') + "     CASH  CHEQUES     IOUs   VOUCHER #  ----------AUDIT",
        s7 + "John Smith     " + " " + "   12.50" + std::string(32, ' ') + "K1 0930        ",
        s7 + "Bob Brown      " + std::string(10, ' ') + "   30.00" +
            (cheque_numbers ? "  Cheque # 100234      " : std::string(23, ' ')) + "K1 1012        ",
        s7 + "Gus Green      " + std::string(19, ' ') + "    8.00" + std::string(14, ' ') +
            "K2 1130        ",
        s7 + "Ann Adams      " + std::string(31, ' ') + " 4711     K2 1200        ",
        s7 + "               " + std::string(41, ' ') + "K2 1300        ",
        s7 + std::string(71, '-'),
        std::string(23, ' ') + "   12.50    30.00     8.00    # 1",
        s7 + std::string(71, '='),
        s7 + "Total  Cash + Cheques    42.50",
        s7 + "IOU's to collect          8.00",
        s7 + std::string(71, '-'),
    };
    // Cash and cheques make 12.50 + 30.00 = 42.50. The IOU stays apart as 8.00, the voucher is
    // counted (# 1) rather than added, and the 99.00 of kind Z is listed without an amount and is
    // in no total.
    EXPECT_EQ(cash_box_lines(day), expected) << cheque_numbers;
  }
}

TEST_F(LaunchReceipts, ThePurgedDayIsSaidAndStillReported) {
  capture();
  keys("x{ESC}");
  CASH_BOX(day);
  EXPECT_TRUE(shown("Receipt file has been purged. Report may show zero amounts.  Hit a key"));
  const std::vector<std::string> lines = report("CASH_BOX.TXT");
  ASSERT_EQ(lines.size(), 13u);
  // With no receipts the rule and the totals follow straight after the column titles, which puts
  // the totals at index 7 of the built lines; the file's empty first line moves them to 8.
  EXPECT_EQ(lines[8], std::string(23, ' ') + "    0.00     0.00     0.00    # 0");
  EXPECT_EQ(lines.back(), ui::footer_text());

  // Cleared so that the next check sees only what ARECEIPTS puts up.
  shots.clear();
  keys("x");
  EXPECT_EQ(ARECEIPTS(day), (std::array<db::Money, 4>{}));
  EXPECT_TRUE(shown("No Receipts, or file has been purged.  Hit a key"));
}

TEST_F(LaunchReceipts, OneKindListedAndTotalled) {
  a_day_of_takings();
  // A second cheque shows that the rows are numbered within the list and that the total adds up:
  // 30.00 + 12.25 = 42.25.
  taking(day, "WHITE,WAL", 'Q', "12.25");
  const std::string s10(10, ' ');
  EXPECT_EQ(q_lst_lines(day, 'Q'), (std::vector<std::string>{
                                       "",
                                       s10 + "DOWNLAND GC",
                                       s10 + "Cheques from Tuesday 15/08/23",
                                       s10 + std::string(67, '-'),
                                       "",
                                       "             1   Bob Brown      "
                                       "     30.00",
                                       "             2   Wal White      "
                                       "     12.25",
                                       s10 + std::string(67, '-'),
                                       "                            Total    42.25",
                                   }));
  // Vouchers get a column title and are printed without decimals, and the list ends without a
  // total.
  EXPECT_EQ(q_lst_lines(day, 'V'), (std::vector<std::string>{
                                       "",
                                       s10 + "DOWNLAND GC",
                                       s10 + "Pre-Paid Vouchers from Tuesday 15/08/23",
                                       s10 + std::string(67, '-'),
                                       "",
                                       "                                   Voucher Number",
                                       "             1   Ann Adams      "
                                       "          4711",
                                       s10 + std::string(67, '-'),
                                   }));
  EXPECT_EQ(q_lst_lines(day, 'X')[2], s10 + "??? from Tuesday 15/08/23");
  keys("{ESC}");
  Q_LST(day, 'D');
  // The first receipt is at index 5 in q_lst_lines and at 6 here, because the file starts with an
  // empty line of its own.
  EXPECT_EQ(report("Q_LST.TXT")[6],
            "             1   Gus Green      "
            "      8.00");
}

TEST_F(LaunchReceipts, TheDaysSumsAndTheVoucherLines) {
  a_day_of_takings();
  taking(day, "ADAMS,ANN", 'V', "4712");
  // The order is cash, cheques, vouchers, IOUs. Voucher numbers are summed like amounts, 4711 +
  // 4712 = 9423, and the Z receipt is in none of the four.
  EXPECT_EQ(ARECEIPTS(day),
            (std::array<db::Money, 4>{gbp("12.50"), gbp("30.00"), gbp("9423.00"), gbp("8.00")}));
  // VOUCHER_LS writes into a report that is already open, so the test opens it and closes it again
  // before reading the file. It adds no heading or footer, and names stay in their stored form.
  ui::SET_PRNT("DAY.TXT");
  VOUCHER_LS(day);
  ui::close_report();
  EXPECT_EQ(
      report("DAY.TXT"),
      (std::vector<std::string>{"", std::string(20, ' ') + "ADAMS,ANN      " + "   " + "    4711",
                                std::string(20, ' ') + "ADAMS,ANN      " + "   " + "    4712"}));
}

}  // namespace
}  // namespace tbk::sales
