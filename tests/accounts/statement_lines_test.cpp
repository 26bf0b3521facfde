/*
 * Checks the body lines of a statement: which entry opens it, which receipts are summed into
 * "Payment" lines, where dates and blank lines fall, and how flights are listed under a flying
 * charge. Each test builds entries in memory and passes them to body(), which writes them to a
 * report file and reads that back as lines. The expected lines are formatted by entry_line itself,
 * but their running balances are worked out by hand, so the tests pin down order and arithmetic.
 * The balance box is checked separately.
 */
#include "accounts/statement_lines.h"

#include <gtest/gtest.h>

#include "accounts/ledger.h"
#include "statement_fixture.h"

namespace tbk::accounts {
namespace {

using db::Money;
using test::aug;
using test::gbp;

// Fills the debit and leaves the credit at zero. The details are padded to 20 columns, the width
// of the ledger field.
StatementEntry charge(int day, std::string_view details, const char* amount, char code = 'F') {
  return {aug(day), db::PADR(details, 20), gbp(amount), Money(), ' ', code};
}
StatementEntry paid(int day, std::string_view details, const char* amount, char code,
                    char how = 'S') {
  return {aug(day), db::PADR(details, 20), Money(), gbp(amount), how, code};
}
// The sign picks the side: -4.00 becomes a debit of 4.00 and 7.00 a credit of 7.00. Zero leaves
// both sides at zero.
StatementEntry brought_forward(int day, const char* amount) {
  Money m = gbp(amount);
  return {aug(day),
          db::PADR("Balance B/fwd", 20),
          m < Money() ? -m : Money(),
          m > Money() ? m : Money(),
          'S',
          'x'};
}

// The lines the rules should give, built from entry_line (whose columns the golden statements
// pin down).
std::string dated(const StatementEntry& e, const char* balance) {
  const Money b = gbp(balance);
  return entry_line(e, true, &b);
}
// Without a balance pointer the balance column stays empty, as a New Account line needs.
std::string dated(const StatementEntry& e) { return entry_line(e, true); }
std::string undated(const StatementEntry& e, const char* balance) {
  const Money b = gbp(balance);
  return entry_line(e, false, &b);
}
// Puts the total in the credit column: 17 + 7 + 32 gives 56 columns, the 8-wide amount ends at 64,
// and one space separates it from the balance, just as in an entry line.
std::string payment(const char* total, const char* balance) {
  return std::string(17, ' ') + "Payment" + std::string(32, ' ') + gbp(total).str(8) + " " +
         balance_text(gbp(balance));
}
// The opening line when no entry brings a balance forward. Its 0.00 ends in column 74, in line
// with the digits of the balances below.
const std::string kNoOpening =
    std::string(17, ' ') + "Balance B/fwd" + std::string(40, ' ') + "0.00";

class StatementLines : public test::StatementTest {
 protected:
  // The lines write_entry_lines gives for these entries, and its closing balance.
  std::vector<std::string> body(std::vector<StatementEntry> entries,
                                std::string_view name = "BLOGGS,FRED") {
    // The report has to be closed before it is read back. A new FlightLog for each call keeps one
    // body from inheriting flights from another, and closing holds the result of the latest call.
    ui::SET_PRNT("BODY.TXT");
    FlightLog flights;
    closing = write_entry_lines(name, std::move(entries), flights);
    ui::close_report();
    return report("BODY.TXT");
  }
  Money closing;
};

TEST_F(StatementLines, ColumnsOfAnEntryLine) {
  const auto e = charge(5, "Flying", "23.50");
  const Money b = gbp("-13.50");
  EXPECT_EQ(entry_line(e, true, &b),
            "        05/08/23 Flying                           23.50          (   13.50)");
  EXPECT_EQ(entry_line(paid(5, "Gift", "5.00", 'x', 'Q'), false),
            "                 Gift                                       5.00 ");
}

TEST_F(StatementLines, NothingButTheOpeningLineForNoEntries) {
  // The empty string is the blank line that follows the opening line, present even when no entries
  // come after it.
  EXPECT_EQ(body({}), (std::vector<std::string>{kNoOpening, ""}));
  EXPECT_EQ(closing, Money());
}

TEST_F(StatementLines, OnlyTheLaterOfTwoBroughtForwardEntriesOpens) {
  const auto older = brought_forward(1, "7.00");
  const auto later = brought_forward(20, "-4.00");
  // In table order the older comes first: the later one opens, the older is an entry of 1/8.
  EXPECT_EQ(body({older, later}),
            (std::vector<std::string>{dated(later, "-4.00"), "", dated(older, "3.00")}));
  EXPECT_EQ(closing, gbp("3.00"));
}

TEST_F(StatementLines, ADaysPaymentsFollowItsLastListedLine) {
  const auto fly = charge(5, "Flying", "23.50");
  const auto cash = paid(5, "Flying fees", "20.00", 't');
  const auto sale = charge(5, "Sundry", "2.00", 'S');
  const auto next = charge(9, "Flying", "4.00");
  // The cash ("t") is summed; its "Payment" line comes when the next date begins.
  EXPECT_EQ(body({cash, fly, sale, next}),
            (std::vector<std::string>{kNoOpening, "", dated(fly, "-23.50"), undated(sale, "-25.50"),
                                      payment("20.00", "-5.50"), "", dated(next, "-9.50")}));
}

TEST_F(StatementLines, PaymentsAtTheEndHaveALineWithOnlyTheirDate) {
  const auto fly = charge(5, "Flying", "23.50");
  const auto cash = paid(5, "Flying fees", "20.00", 't');
  // No later date follows to push the payments out, so the date is repeated on its own line before
  // the total.
  EXPECT_EQ(body({fly, cash}), (std::vector<std::string>{kNoOpening, "", dated(fly, "-23.50"),
                                                         std::string(8, ' ') + "05/08/23",
                                                         payment("20.00", "-3.50")}));
  EXPECT_EQ(closing, gbp("-3.50"));
}

TEST_F(StatementLines, ADayWithPaymentsOnlyHasNoDateLineOfItsOwn) {
  const auto fly = charge(5, "Flying", "23.50");
  const auto cash = paid(5, "Flying fees", "20.00", 't');
  const auto bank = paid(7, "Banked", "10.00", 'd', 'Q');
  const auto later = charge(9, "Flying", "4.00");
  const auto last = paid(12, "Banked", "1.00", 'j', 'C');
  // The 10.00 of the 7th gets no date because more entries follow, while the 1.00 of the 12th ends
  // the statement and does. The balance runs -23.50, -3.50, 6.50, 2.50, 3.50.
  EXPECT_EQ(
      body({fly, cash, bank, later, last}),
      (std::vector<std::string>{kNoOpening, "", dated(fly, "-23.50"), payment("20.00", "-3.50"), "",
                                payment("10.00", "6.50"), "", dated(later, "2.50"),
                                std::string(8, ' ') + "12/08/23", payment("1.00", "3.50")}));
}

TEST_F(StatementLines, TreasurersCreditIsListedBankingReceiptsAreSummed) {
  const auto gift = paid(5, "Gift from club", "5.00", 'x', 'Q');
  std::vector<StatementEntry> entries = {gift};
  for (char code : std::string("defghij")) entries.push_back(paid(5, "Receipt", "1.00", code, 'Q'));
  const auto next = charge(6, "Membership", "1.00", 'M');
  entries.push_back(next);
  // The receipts "d"-"j" sort before the credit, which still carries the day's date.
  EXPECT_EQ(body(entries),
            (std::vector<std::string>{kNoOpening, "", dated(gift, "12.00"),
                                      payment("7.00", "12.00"), "", dated(next, "11.00")}));
}

TEST_F(StatementLines, NewAccountOnANewDateOnlyAndWithoutBalance) {
  const auto opened = paid(3, "New Account", "0", 'x', 'Q');
  const auto fly = charge(5, "Flying", "4.00");
  const auto again = paid(5, "New Account", "0", 'x', 'Q');
  // The second New Account falls on the date of the flying charge, so it is dropped; the first has
  // a date of its own and is kept.
  EXPECT_EQ(body({opened, fly, again}),
            (std::vector<std::string>{kNoOpening, "", dated(opened), dated(fly, "-4.00")}));
}

TEST_F(StatementLines, TwoFlyingChargesOfADayListItsFlightsOnce) {
  // The default fees of 9.50 and 2.40 make 11.90, the amount of the first charge; the flight after
  // Smith's costs 12.00, the amount of the second.
  flight({aug(5), "BLOGGS,FRED"});
  flight({aug(5), "SMITH,JOHN"});  // someone else's
  flight({.date = aug(5),
          .who_pays = "BLOGGS,FRED",
          .p1 = "SMITH,JOHN",
          .p2 = "BLOGGS,FRED",
          .up = "1400",
          .dn = "1535",
          .l_f = "12.00",
          .s_f = "0"});
  const auto first = charge(5, "Flying", "11.90");
  const auto second = charge(5, "Flying", "12.00", 'T');
  const auto lines = body({first, second});
  // Opening line, blank line, first charge, Fred's two flights, second charge. Both flights hang
  // under the first charge, and Smith's is left out.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], dated(first, "-11.90"));
  // \x9C is the pound sign in code page 437. The literal is split after it because a hex escape
  // would otherwise swallow the digits that follow. The flight time is worked out from up and
  // down: 1000 to 1012 is 12m, and 1400 to 1535 is 1h 35m.
  EXPECT_EQ(lines[3],
            "         \x9C"
            "11.90   K21 winch    1000     12m Fred Bloggs     " +
                std::string(15, ' '));
  EXPECT_EQ(lines[4],
            "         \x9C"
            "12.00   K21 winch    1400  1h 35m John Smith      "
            "Fred Bloggs    ");
  EXPECT_EQ(lines[5], undated(second, "-23.90"));
}

TEST_F(StatementLines, AMissingMonthlyFileListsNoFlights) {
  const auto fly = charge(5, "Flying", "4.00");
  EXPECT_EQ(body({fly}), (std::vector<std::string>{kNoOpening, "", dated(fly, "-4.00")}));
}

TEST_F(StatementLines, ADamagedMonthlyFileIsNamedAndLeftOut) {
  // Plain text under the name of the August 2023 file, so the file exists but does not open as a
  // table.
  club.write("M0823.DBF", "not a table at all");
  capture();
  keys("x");
  const auto fly = charge(5, "Flying", "4.00");
  // A second day in the same month meets the same damaged file again, yet the script holds one key
  // for one message.
  const auto more = charge(6, "Flying", "4.00");
  EXPECT_EQ(body({fly, more}),
            (std::vector<std::string>{kNoOpening, "", dated(fly, "-4.00"), dated(more, "-8.00")}));
  EXPECT_NE(shots.find("M0823.DBF cannot be read: its flights are left out.  Hit a key"),
            std::string::npos);
  EXPECT_EQ(keys("").keys_left(), 0u);  // said once, not for each day
}

TEST_F(StatementLines, BalanceBox) {
  struct Case {
    const char* balance;
    const char* middle;
  } cases[] = {{"-12.50", "  Amount due    12.50"},
               {"7.00", "In credit by     7.00"},
               {"0", "Zero balance."}};
  for (const Case& c : cases) {
    ui::SET_PRNT("BOX.TXT");
    // The 2 indents every line of the box. A debt is shown without its sign, as the wording
    // already says it is due.
    PRN_BAL(gbp(c.balance), 2);
    ui::close_report();
    EXPECT_EQ(report("BOX.TXT"),
              (std::vector<std::string>{"  " + std::string(23, '-'), std::string("  ") + c.middle,
                                        "  " + std::string(23, '-'), ""}))
        << c.balance;
  }
}

}  // namespace
}  // namespace tbk::accounts
