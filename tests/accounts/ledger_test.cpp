/*
 * Tests the ledger's queries and postings against a small ACC table that each test fills itself.
 * Balances, name lists, takings and membership totals are worked out from entries picked by NAME,
 * CODE, ENTRY_ID and date, and entries with ENTRY_ID 'D' are archived and stay out of them. The
 * posting tests write through post_entry and NEW_ACCNT, then read the records back. Several calls
 * depend on the selected area, the record pointer or SYS_DATE, so the tests set these first.
 */
#include "accounts/ledger.h"

#include <gtest/gtest.h>

#include "accounts/name_list.h"
#include "ledger_fixture.h"
#include "ui/seek.h"

namespace tbk::accounts {
namespace {

using test::E;
using test::gbp;

class LedgerQueries : public test::LedgerTest {};

// 50.00 - 12.30 - 1.20 = 36.50: an entry in state 'L' counts like one in state 'A', and only the
// 'D' entry is left out.
TEST_F(LedgerQueries, BalanceIsCreditsLessDebitsOverEntriesNotArchived) {
  credit("SMITH,JOHN", "50.00");
  debit("SMITH,JOHN", "12.30");
  add(E("SMITH,JOHN").cr("1000.00").st('D'));  // archived
  add(E("SMITH,JOHN").dr("1.20").c('F').st('L'));
  credit("SMITHSON,ANN", "7.00");
  EXPECT_EQ(GET_BAL("SMITH,JOHN"), gbp("36.50"));
  EXPECT_EQ(GET_BAL("SMITH"), db::Money());  // exact look-up: not SMITHSON nor SMITH,JOHN
  EXPECT_EQ(GET_BAL("NOBODY,AT ALL"), db::Money());

  // The archived entry never counts, also while the filter is lifted.
  acc().clear_filter();
  EXPECT_EQ(GET_BAL("SMITH,JOHN"), gbp("36.50"));
}

TEST_F(LedgerQueries, BalanceLeavesPointerAndAreaAlone) {
  credit("A,A", "1");
  const auto second = add(E("B,B").cr("2"));
  credit("C,C", "3");
  // The pointer is parked on a middle record and another area selected, so that a look-up which
  // moved either would show.
  acc().go_to(second);
  db::areas().select(3);
  EXPECT_EQ(GET_BAL("C,C"), gbp("3"));
  EXPECT_EQ(acc().recno(), second);
  EXPECT_EQ(db::areas().selected(), 3);
}

TEST_F(LedgerQueries, BalanceIsExactToThePenny) {
  // Tenths that do not add up exactly in binary still cancel.
  for (int i = 0; i < 10; ++i) credit("CASH,KATE", "0.10");
  debit("CASH,KATE", "0.70");
  debit("CASH,KATE", "0.30");
  EXPECT_EQ(GET_BAL("CASH,KATE"), db::Money());
}

TEST_F(LedgerQueries, BalanceOfFourTenthsOfAPennyIsZero) {
  // A ledger-shaped table of another layout may hold thousandths; the balance rounds.
  const auto path = club.path("ODD.DBF");
  db::create_table(
      path, *db::parse_layout(
                "DATE,D,8;NAME,C,15;DEBIT,N,9,3;D_TAX,N,8,2;CREDIT,N,9,3;C_TAX,N,8,2;DETAILS,C,20;"
                "HOW_PAID,C,1;CODE,C,1;ENTRY_ID,C,1;SECONDS,N,5"));
  db::Table& odd = db::areas().use(path, 20);
  // balance_in looks the name up through this index, so the table needs it before the first call.
  odd.index_on("ODD", db::field_key(odd, "NAME"));
  auto put = [&](const char* credit, const char* debit) {
    // Written with put_num, as numbers, so that the thousandths reach the three-decimal fields.
    odd.append_blank();
    odd.put_str("NAME", "TINY,TIM");
    odd.put_num("CREDIT", std::stod(credit));
    odd.put_num("DEBIT", std::stod(debit));
    odd.put_str("ENTRY_ID", "A");
    odd.commit();
  };
  put("0.004", "0");
  EXPECT_EQ(balance_in(odd, "ODD", "TINY,TIM"), db::Money());
  put("0.002", "0");  // 0.006 in all
  // The total is rounded, not each entry: 0.004 and 0.002 would each round to nothing, but their
  // sum 0.006 gives a penny.
  EXPECT_EQ(balance_in(odd, "ODD", "TINY,TIM"), gbp("0.01"));
  put("0", "0.012");  // -0.006
  EXPECT_EQ(balance_in(odd, "ODD", "TINY,TIM"), gbp("-0.01"));
}

// Brackets stand in for the minus sign. The closing one takes a tenth place, so the pennies of
// debts and credits still line up in a column.
TEST_F(LedgerQueries, BalanceText) {
  EXPECT_EQ(balance_text(db::Money()), "     0.00");
  EXPECT_EQ(balance_text(gbp("1234.5")), "  1234.50");
  EXPECT_EQ(balance_text(gbp("-12.5")), "(   12.50)");
}

// The VAT inside an inclusive amount is amount * rate / (100 + rate): 3.45 at 20 gives 69 / 120 =
// 0.575, rounded to 0.58.
TEST_F(LedgerQueries, VatPartOfAVatInclusiveAmount) {
  struct {
    const char* amount;
    double rate;
    const char* vat;
  } cases[] = {
      {"12.00", 20, "2.00"},
      {"10.00", 17.5, "1.49"},
      {"10.00", 0, "0"},
      // Exactly half a penny of VAT rounds away from zero.
      {"0.03", 20, "0.01"},
      {"3.45", 20, "0.58"},
      {"-3.45", 20, "-0.58"},
      {"3.29", 17.5, "0.49"},
      {"99999.99", 20, "16666.67"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vat_part(gbp(c.amount), c.rate), gbp(c.vat)) << c.amount << " at " << c.rate;
  // The rate comes from the TAX field of the PARMS record, which the fixture sets to 20.
  EXPECT_EQ(vat_rate(), 20.0);
}

// The case of the code matters: 't' is Flying but 'T' has no group. For 'x' the details decide, so
// a write-off is Unallocated while a balance brought forward belongs nowhere.
TEST_F(LedgerQueries, CategoryGroups) {
  struct {
    char code;
    const char* details;
    Group group;
  } cases[] = {
      {'F', "", Group::Flying},
      {'X', "", Group::Flying},
      {'t', "", Group::Flying},
      {'e', "", Group::Flying},
      {'S', "", Group::Sales},
      {'s', "", Group::Sales},
      {'M', "", Group::Membership},
      {'i', "", Group::Membership},
      {'a', "", Group::Unallocated},
      {'x', "Write-Off", Group::Unallocated},
      {'x', "Balance B/fwd 2023", Group::None},
      {'T', "", Group::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(category_group(c.code, c.details), c.group) << c.code << " " << c.details;
}

TEST_F(LedgerQueries, NamesWithEntriesOnceEachInNameOrder) {
  credit("WHITE,AL", "1");
  credit("BLACK,BO", "1");
  credit("WHITE,AL", "2");
  add(E("GREY,GUS").cr("1").st('D'));
  add(E("BROWN,BEN").cr("0").st('L'));
  auto names = ACC_NAMES();
  // GREY,GUS has only an archived entry and is left out; BROWN,BEN is listed although his entry is
  // for nothing. The names come back padded to the 15 characters of the field.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "BLACK,BO       ");
  EXPECT_EQ(names[1], "BROWN,BEN      ");
  EXPECT_EQ(names[2], "WHITE,AL       ");
}

TEST_F(LedgerQueries, TakingsOfTheWorkingDay) {
  const auto day = db::Date::from_ymd(2023, 8, 12);
  // ACC_RECPS takes no date: the day it reports is SYS_DATE, so this must be set before the call.
  ui::settings().SYS_DATE = day;
  add(E("P,A").cr("10.00").c('f').how('S').st('L').on(day));
  add(E("P,B").cr("6.00").c('f').how('Q').st('L').on(day).ctax("1.00"));
  add(E("P,C").cr("4.00").c('t').how('S').st('L').on(day));
  add(E("P,C").cr("12.00").c('t').how('S').st('L').on(day).ctax("2.00"));
  add(E("P,D").cr("3.00").c('m').how('S').st('L').on(day));
  add(E("P,D").cr("2.50").c('s').how('S').st('L').on(day));
  add(E("P,E").cr("1.00").c('a').how('Q').st('L').on(day));
  add(E("P,E").cr("0.20").c('c').how('Q').st('L').on(day));
  add(E("P,E").cr("5.00").c('n').how('S').st('L').on(day));
  add(E("P,E").cr("8.40").c('o').how('S').st('L').on(day));
  add(E("P,E").cr("2.10").c('v').how('S').st('L').on(day));
  // Not takings: a voucher, an entry not from the launch point, another day, a charge code,
  // an archived entry.
  add(E("P,F").cr("99.00").c('f').how('V').st('L').on(day));
  // The amounts left out differ from one another, so a wrong total tells which entry slipped in.
  add(E("P,G").cr("88.00").c('f').how('S').st('A').on(day));
  add(E("P,H").cr("77.00").c('f').how('S').st('L').on(day - 1));
  add(E("P,I").dr("66.00").c('F').st('L').on(day));
  add(E("P,J").cr("55.00").c('f').how('S').st('D').on(day));

  // Codes 'f' and 't' have two slots each, chosen by whether C_TAX is zero. The slot with VAT
  // holds the full amount paid: 6.00 for P,B, not 5.00.
  auto r = ACC_RECPS();
  EXPECT_EQ(r[0], gbp("10.00"));  // f VAT-free
  EXPECT_EQ(r[1], gbp("1.00"));   // a
  EXPECT_EQ(r[2], gbp("0.20"));   // c
  EXPECT_EQ(r[3], gbp("5.00"));   // n
  EXPECT_EQ(r[4], gbp("3.00"));   // m
  EXPECT_EQ(r[5], gbp("8.40"));   // o
  EXPECT_EQ(r[6], gbp("2.10"));   // v
  EXPECT_EQ(r[7], gbp("2.50"));   // s
  EXPECT_EQ(r[8], gbp("4.00"));   // t VAT-free
  EXPECT_EQ(r[9], gbp("12.00"));  // t with VAT
  EXPECT_EQ(r[10], gbp("6.00"));  // f with VAT
}

TEST_F(LedgerQueries, TakingsOfADayWithoutEntriesSaySoAndAreZero) {
  credit("P,A", "5");
  ui::settings().SYS_DATE = db::Date::from_ymd(2024, 1, 1);
  // The message is gone once its key is read, so the screens have to be captured from before the
  // call.
  capture();
  keys("{ENTER}");
  auto r = ACC_RECPS();
  for (const auto& m : r) EXPECT_EQ(m, db::Money());
  EXPECT_NE(shots.find("No account entries, or maybe archived, report maybe incorrect.  Hit a key"),
            std::string::npos);
}

TEST_F(LedgerQueries, MembershipPaidWithVatOnADay) {
  const auto day = db::Date::from_ymd(2023, 8, 12);
  // VAT-inclusive membership charged at some time to A and B; C's was VAT-free.
  add(E("A,A").dr("120").c('M').on(day - 40).dtax("20"));
  add(E("B,B").dr("60").c('M').on(day - 10).dtax("10"));
  add(E("C,C").dr("50").c('M').on(day - 10));
  add(E("D,D").dr("60").c('M').on(day - 10).dtax("10").st('D'));
  add(E("A,A").cr("100").c('m').on(day));
  add(E("A,A").cr("20").c('m').on(day));
  add(E("A,A").cr("5").c('m').on(day + 1));
  add(E("A,A").cr("7").c('x').on(day));
  add(E("B,B").cr("60").c('m').on(day));
  add(E("C,C").cr("50").c('m').on(day));
  add(E("D,D").cr("60").c('m').on(day));
  add(E("B,B").cr("1").c('m').on(day).st('D'));
  // 100 + 20; the 5 belongs to the next day and the 7 has another code.
  EXPECT_EQ(WHO_MTAX("A,A", day, 'm'), gbp("120"));
  // WHO_MTAX does not ask whether the membership carried VAT; that test shows only in TAX_PAID
  // below.
  EXPECT_EQ(WHO_MTAX("C,C", day, 'm'), gbp("50"));
  // A's 120 and B's 60. C's charge had no VAT, D's charge is archived and so does not qualify him,
  // and B's archived 1 is not counted.
  EXPECT_EQ(TAX_PAID(day, 'm'), gbp("180"));
  EXPECT_EQ(TAX_PAID(day + 1, 'm'), gbp("5"));
  EXPECT_EQ(TAX_PAID(day, 'o'), db::Money());
}

// Only code 'X' is changed, and only when the details do not begin with the full words "Refundable
// debit"; a bare "Refund" is not enough to keep it.
TEST_F(LedgerQueries, OldRefundableDebitsBecomeSundrySales) {
  struct {
    char code;
    const char* details;
    char after;
  } cases[] = {{'X', "Refundable debit", 'X'},
               {'X', "Refundable debit 03", 'X'},
               {'X', "Refund", 'S'},
               {'X', "Glider parts", 'S'},
               {'X', "", 'S'},
               {'F', "Refund", 'F'},
               {'x', "Refund", 'x'}};
  for (const auto& c : cases) {
    const auto n = add(E("R,R").dr("1").c(c.code).det(c.details));
    // FIX_RF takes no arguments and works on the current record of the selected area, so both are
    // set first.
    db::areas().select("ACC");
    acc().go_to(n);
    FIX_RF();
    acc().commit();
    EXPECT_EQ(str(n, "CODE"), std::string(1, c.after)) << c.details;
  }
}

TEST_F(LedgerQueries, PostingWritesOneStampedEntryAndPutsThePointerBack) {
  const auto first = add(E("A,A").cr("1"));
  add(E("B,B").cr("1"));
  acc().go_to(first);
  db::areas().select(3);
  Posting p;
  p.name = "NEW,NANCY";
  p.credit = gbp("12.34");
  p.details = "Test";
  p.how_paid = 'Q';
  p.code = 'x';
  const auto n = post_entry(p);
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(acc().recno(), first);
  EXPECT_EQ(db::areas().selected(), 3);
  EXPECT_EQ(str(n, "ENTRY_ID"), "A");
  EXPECT_EQ(acc().rec_at(n).get_date("DATE"), ui::today());
  EXPECT_EQ(money(n, "CREDIT"), gbp("12.34"));
  EXPECT_EQ(money(n, "DEBIT"), db::Money());
  EXPECT_GT(acc().rec_at(n).get_int("SECONDS"), 0);
  const auto m = post_entry(p);
  // The same posting made twice must get different SECONDS, so that two equal payments of one day
  // can still be told apart.
  EXPECT_NE(acc().rec_at(m).get_int("SECONDS"), acc().rec_at(n).get_int("SECONDS"));
  EXPECT_EQ(GET_BAL("NEW,NANCY"), gbp("24.68"));
}

TEST_F(LedgerQueries, NewAccountIsAnEmptyEntryThatJoinsTheRebuiltNameList) {
  NEW_ACCNT("FRESH,FRED");
  auto e = entries_of("FRESH,FRED");
  ASSERT_EQ(e.size(), 1u);
  // Unlike post_entry, which puts the pointer back, NEW_ACCNT leaves it on the new entry.
  EXPECT_EQ(acc().recno(), e[0]);
  EXPECT_EQ(str(e[0], "DETAILS"), "New Account");
  EXPECT_EQ(str(e[0], "HOW_PAID"), "Q");
  EXPECT_EQ(str(e[0], "CODE"), "x");
  EXPECT_EQ(money(e[0], "CREDIT"), db::Money());
  EXPECT_FALSE(IN_ALLNAME("FRESH,FRED"));  // the caller rebuilds the list
  SET_ALLNAM();
  EXPECT_TRUE(IN_ALLNAME("FRESH,FRED"));
}

// TRACE_BACK is true when the person has no live entry other than a brought-forward balance;
// archived entries do not count against it.
TEST_F(LedgerQueries, TraceBackWhenTheLedgerHoldsNothingButABroughtForward) {
  struct Case {
    const char* name;
    std::vector<E> entries;
    bool trace_back;
  };
  const std::string bfwd = "Balance B/fwd 010823";
  const Case cases[] = {
      {"no entry", {}, true},
      {"only the brought-forward", {E("OLD,OLGA").cr("2.00").det(bfwd)}, true},
      {"an archived entry beside it",
       {E("OLD,OLGA").cr("2.00").det(bfwd), E("OLD,OLGA").dr("1.00").st('D')},
       true},
      {"one other entry", {E("OLD,OLGA").cr("2.00").det("Gift")}, false},
      {"a new entry after it",
       {E("OLD,OLGA").cr("2.00").det(bfwd), E("OLD,OLGA").cr("1.00")},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty ledger, otherwise the entries of the case before would decide
    // the answer.
    acc().zap();
    // Somebody else's ordinary entry is there to show that only the entries of the name asked for
    // are looked at.
    add(E("OTHER,OSCAR").cr("5.00"));
    for (const E& e : c.entries) add(e);
    EXPECT_EQ(TRACE_BACK("OLD,OLGA"), c.trace_back);
  }
}

}  // namespace
}  // namespace tbk::accounts
