/*
 * Checks the day's receipt summary DCR.TXT in one large case. The report draws on the flights of
 * the working log, the ledger entries and the receipts, which the test fills in separately, so
 * their amounts must agree by hand. The takings at the top and the breakdown below must reach the
 * same total, and the lists of vouchers, membership fees and new debts follow.
 */
#include "flylog/receipt_summary.h"

#include <gtest/gtest.h>

#include "flylog_fixture.h"
#include "ui/report_file.h"

namespace tbk::flylog {
namespace {

using test::E;
using test::F;
using test::kFlyDay;

class ReceiptSummary : public test::FlyLogTest {};

TEST_F(ReceiptSummary, TakingsBreakdownVouchersMembershipAndNewDebts) {
  fly(F().p1("BLOGGS,FRED").fees("10.00", "0"));                   // to account
  fly(F().p1("DAY,VISITOR").fees("18.00", "0").paid('S'));         // paid on the field
  fly(F().p1("GREEN,TOM").pays("BLOGGS,FRED").fees("2.00", "0"));  // to account, same payer
  fly(F().p1("RICH,RITA").fees("3.00", "0"));                      // to account, in credit
  // The two flights charged to this payer, 10.00 + 2.00, as a single ledger entry. It comes back
  // as his 12.00 under NEW DEBTS TODAY.
  add(E("BLOGGS,FRED").dr("12.00").c('T').st('L').on(kFlyDay));
  // Dated 30 days earlier, this credit leaves 47.00 in hand after the day's 3.00, so she must not
  // appear among the new debts.
  add(E("RICH,RITA").cr("50.00").c('x').how('Q').on(kFlyDay - 30));
  add(E("RICH,RITA").dr("3.00").c('T').st('L').on(kFlyDay));
  add(E("DAY,VISITOR").cr("18.00").c('t').how('S').st('L').on(kFlyDay));
  add(E("OLD,DEBTOR").cr("20.00").c('f').how('Q').st('L').on(kFlyDay));
  // The charge carries tax, and its payment is expected on the VAT incl line of the membership
  // fees.
  add(E("NEW,MEMBER").dr("30.00").dtax("5.00").c('M').st('L').on(kFlyDay));
  add(E("NEW,MEMBER").cr("30.00").c('m').how('S').st('L').on(kFlyDay));
  add(E("IOU,IAN").cr("25.00").c('m').how('D').on(kFlyDay));  // an IOU: not paid today
  receipt("DAY,VISITOR", "18.00", 'S');
  receipt("OLD,DEBTOR", "20.00", 'Q');
  receipt("NEW,MEMBER", "30.00", 'S');
  // An IOU brings in no money: it is in neither Cash nor Cheques. The breakdown takes the 5.00 off
  // the flying fees and shows 5.00 as Not Allocated.
  receipt("IOU,IAN", "5.00", 'D');
  // Vouchers are listed apart with the amount printed without pence, as 1234, and stay out of the
  // takings.
  receipt("VOUCHER,VI", "1234", 'V');

  write_receipt_summary();
  const std::string b16(16, ' '), b26(26, ' ');
  // Cash is 18.00 + 30.00 = 48.00 and cheques 20.00, making 68.00. The breakdown gets there by
  // another way: 13.00 flying after the IOU, 20.00 debts, 30.00 membership and 5.00 not allocated.
  // The heading bears two dates, the day reported on and the clock's time of printing.
  const std::vector<std::string> expected = {
      "",
      "    " + std::string(27, ' ') + "DOWNLAND GLIDING CLUB",
      "     RECEIPT SUMMARY for Saturday  12/08/23          at 10:30:00 on 15/08/23",
      "",
      b16 + "TAKINGS >",
      b16 + "---------" + std::string(19, ' ') + "Cash             48.00",
      std::string(44, ' ') + "Cheques          20.00",
      b26 + std::string(40, '='),
      std::string(58, ' ') + "   68.00 ***** ",
      b16 + "BREAKDOWN >",
      b16 + "-----------",
      std::string(24, ' ') + "FLYING FEES  (VAT free)    18.00",
      std::string(24, ' ') + "Less IOU's to collect  (    5.00)    13.00",
      std::string(29, ' ') + "                  (VAT incl)     0.00",
      std::string(32, ' ') + "Debts Paid     (VAT free)    20.00",
      std::string(32, ' ') + "Debts Paid     (VAT incl)     0.00",
      "",
      std::string(29, ' ') + "MEMBERSHIP FEES   (VAT free)     0.00",
      std::string(31, ' ') + "                (VAT incl)    30.00",
      "",
      std::string(33, ' ') + "Advance/Account              0.00",
      std::string(34, ' ') + "       Not Allocated        5.00",
      b26 + std::string(40, '='),
      std::string(58, ' ') + "   68.00 ***** ",
      "",
      b16 + "(Also Collected PRE-PAID Flying-Fee Vouchers)",
      std::string(20, ' ') + "VOUCHER,VI     " + "   " + "    1234",
      "",
      b16 + "MEMBERSHIP FEES PAID TODAY >",
      b16 + std::string(28, '-'),
      "",
      b26 + "?       " + "  " + "NEW,MEMBER     " + "       " + "   30.00",
      b26 + std::string(40, '='),
      std::string(58, ' ') + "   30.00",
      b16 + "NEW DEBTS TODAY >",
      b16 + std::string(17, '-'),
      b26 + "?       " + "  " + "BLOGGS,FRED    " + "       " + "   12.00",
      b26 + std::string(40, '='),
      std::string(58, ' ') + "   12.00",
      "",
      ui::footer_text(),
  };
  EXPECT_EQ(report("DCR.TXT"), expected);
}

}  // namespace
}  // namespace tbk::flylog
