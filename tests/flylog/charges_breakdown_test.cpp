/*
 * Checks the day's charges report, which groups flying fees by launch and class and then
 * reconciles them with the money in the cash box. Flights, account entries and receipts are
 * entered separately, and LOG_RECN.TXT is compared line by line. The figures have to be chosen
 * together: fees flown, less those not paid on the field, plus debts and membership paid, must
 * come to the cash box receipts.
 */
#include "flylog/charges_breakdown.h"

#include <gtest/gtest.h>

#include "flylog_fixture.h"
#include "ui/report_file.h"

namespace tbk::flylog {
namespace {

using test::E;
using test::F;

class ChargesBreakdown : public test::FlyLogTest {};

TEST_F(ChargesBreakdown, BreakdownAndReconciliationWithTheCashBox) {
  // Flown: 39.50, of it 6.00 VAT. On account 10.00 (blank PAID only; "F" is not), a voucher
  // 4.00, paid on the field 18.00, and 7.50 from an account in credit.
  fly(F().cls("FULL").launch("WINCH").fees("6.00", "4.00"));
  fly(F().cls("FULL").launch("WINCH").fees("4.00", "0").paid('V'));
  // The third fee is VAT already contained in the first two: 15.00 + 3.00 is the total of 18.00,
  // printed as 15.00 fee and 3.00 VAT. In the same way the 7.50 below splits into 4.50 and 3.00.
  fly(F().cls("TRIAL").launch("AEROTOW").fees("15.00", "3.00", "3.00").paid('S'));
  fly(F().cls("TRIAL").launch("WINCH").fees("7.50", "0", "3.00").paid('F'));
  fly(F().cls("FULL").launch("BUNGEE").fees("0", "0"));          // a pair of zeros: totals only
  // The 9.99 is missing from the sub totals as well, which stay at 39.50.
  fly(F().cls("").launch("WINCH").fees("9.99", "0").paid('Q'));  // no class: in no pair
  // The launch point's takings of the day: flying fees paid, a debt paid, a membership.
  add(E("DAY,VISITOR").cr("18.00").c('t').how('S').st('L').on(test::kFlyDay));
  // The code given to c() picks the receipts line: 'f' goes to Flying debts and 'm' to Membership.
  // The 18.00 under 't' gets no line, since it pays for flying already in the charges above.
  add(E("OLD,DEBTOR").cr("20.00").c('f').how('Q').st('L').on(test::kFlyDay));
  add(E("NEW,MEMBER").cr("30.00").c('m').how('S').st('L').on(test::kFlyDay));
  receipt("DAY,VISITOR", "18.00", 'S');
  receipt("OLD,DEBTOR", "20.00", 'Q');
  receipt("NEW,MEMBER", "30.00", 'S');
  // Only the cash and cheque receipts make up the 68.00 of the heading (18.00 + 20.00 + 30.00).
  // The IOU is shown apart, and the voucher's 1234 is not counted as money.
  receipt("IOU,IAN", "5.00", 'D');
  receipt("VOUCHER,VI", "1234", 'V');

  // The Balance column runs 39.50 - 7.50 - 10.00 - 4.00 = 18.00, then + 20.00 + 30.00 = 68.00,
  // which matches the cash box, and - 5.00 for the IOU leaves 63.00.
  write_charges_breakdown();
  const std::vector<std::string> expected = {
      "",
      "    DOWNLAND GLIDING CLUB                     Flying Log for Saturday 12/08/23",
      "",
      "    Charges Breakdown",
      "    " + std::string(75, '-'),
      "    Flying Charged                             Fee      Vat       Total",
      "    " + std::string(75, '-'),
      "                    AEROTOW   TRIAL          15.00     3.00       18.00",
      "                    WINCH     FULL           14.00     0.00       14.00",
      "                    WINCH     TRIAL           4.50     3.00        7.50",
      "    " + std::string(75, '-'),
      "                    Sub totals               33.50     6.00       39.50",
      "    " + std::string(75, '-'),
      "",
      "",
      "    RECONCILIATION WITH CASH BOX RECEIPTS OF 68.00",
      "    " + std::string(65, '-'),
      "",
      "     FLYING CHARGED (as above)                                    39.50",
      "",
      std::string(64, ' ') + "Balance",
      "       * LESS FLYING FEES PAID BY:",
      "         member's accounts being in credit               7.50     32.00",
      "         automatically billing member's accounts        10.00     22.00",
      "         pre-paid vouchers                               4.00     18.00",
      "",
      std::string(20, ' ') + std::string(40, '-'),
      "",
      "       * PLUS RECEIPTS:",
      "         Flying debts                                   20.00     38.00",
      "         Membership                                     30.00     68.00",
      "         IOU's to collect                           (    5.00)    63.00",
      std::string(63, ' ') + "   63.00",
      std::string(62, ' ') + "----------",
      ui::footer_text(),
  };
  EXPECT_EQ(report("LOG_RECN.TXT"), expected);
}

}  // namespace
}  // namespace tbk::flylog
