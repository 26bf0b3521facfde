/*
 * Drives a person's account menu, the picker in front of it and the list of expired members with
 * money by queued keystrokes, then checks the ledger, the captured screens and the return values.
 * A test puts in its members and entries, rebuilds the names list where a menu is to run, and
 * queues the keys before the call that uses them up. PERS_01 takes the item to start on and
 * returns whether something counted as a change; PERSONAL and NONMEMB_WA lead into that same menu
 * from their own lists.
 */
#include "accounts/personal.h"

#include <gtest/gtest.h>

#include "accounts/accounts_state.h"
#include "accounts/name_list.h"
#include "ledger_fixture.h"

namespace tbk::accounts {
namespace {

using test::E;
using test::gbp;

class Personal : public test::LedgerTest {
 protected:
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }
};

// The vector counts from 0 and the menu from 1, so index 4 is item 5 and index 10 is item 11. An
// item that does not apply keeps its place as a single blank, so the items after it keep their
// numbers.
TEST_F(Personal, ItemsBlankForZeroDebtAndCredit) {
  const std::string blank = " ";
  auto zero = ui::menu_texts(PERS_ITEMS(db::Money()));
  ASSERT_EQ(zero.size(), 17u);
  EXPECT_EQ(zero[0], "STATEMENTS");
  EXPECT_EQ(zero[6], "ADJUST ACCOUNT");
  EXPECT_EQ(zero[4], blank);
  EXPECT_EQ(zero[10], blank);
  EXPECT_EQ(zero[11], blank);
  EXPECT_EQ(zero[12], blank);
  EXPECT_EQ(zero[8], "Credit");
  EXPECT_EQ(zero[16], "FLYING LOG");

  auto debt = ui::menu_texts(PERS_ITEMS(gbp("-3.00")));
  EXPECT_EQ(debt[4], "DEBT Analysis report");
  // \x9C is the pound sign in code page 437. The literal is split after it because a hex escape
  // takes in every hex digit that follows and would swallow the 3 of 3.00.
  EXPECT_EQ(debt[10],
            "Transfer balance ( \x9C"
            "3.00 debt ) to someone else");
  EXPECT_EQ(debt[11], blank);
  EXPECT_EQ(debt[12], "Write off the debt (close account)");

  auto credit = ui::menu_texts(PERS_ITEMS(gbp("12.50")));
  EXPECT_EQ(credit[4], blank);
  EXPECT_EQ(credit[10],
            "Transfer balance ( \x9C"
            "12.50 credit ) to someone else");
  EXPECT_EQ(credit[11], "Move an amount to someone else");
  EXPECT_EQ(credit[12], "Give a refundable debit (close account)");

  EXPECT_EQ(status_text(db::Money()), "( zero balance )");
}

TEST_F(Personal, TitleNamesClassPersonAndBalance) {
  member("SMITH,JOHN", 'A');
  credit("SMITH,JOHN", "12.50");
  SET_ALLNAM();
  capture();
  keys("{ESC}");
  // The name comes in with trailing blanks, and the title must show it without them.
  EXPECT_FALSE(PERS_01("SMITH,JOHN     ", 2));
  EXPECT_TRUE(shown("FULL member John Smith's ACCOUNT ( £12.50 credit )"));
}

TEST_F(Personal, ZeroBalanceOffersNeitherTransferNorClosing) {
  member("NIL,NORA", 'A');
  SET_ALLNAM();
  // Items 11, 12 and 13 do nothing, the menu comes back each time.
  capture();
  // The bar starts on item 2, so nine downs reach item 11. It stops on blank items too, item 5
  // among them, and they count as steps.
  keys("{DOWN*9}{ENTER}{DOWN}{ENTER}{DOWN}{ENTER}{ESC}");
  EXPECT_FALSE(PERS_01("NIL,NORA", 2));
  EXPECT_EQ(acc().reccount(), 0u);
  // Queues nothing more and asks how many keys are left: 0 shows that the menu stayed open long
  // enough to take them all.
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_FALSE(shown("has no balance to transfer"));
  EXPECT_FALSE(shown("Transfer \x9C"));
  EXPECT_FALSE(shown("is already zero"));
}

TEST_F(Personal, BlankItemsOfDebtAndCreditDoNothing) {
  member("OWES,OLLIE", 'A');
  member("KEEN,KIM", 'A');
  debit("OWES,OLLIE", "4.00");
  credit("KEEN,KIM", "6.00");
  SET_ALLNAM();
  int analyses = 0;
  personal_hooks().DEBT_ANAL = [&](const std::string&, bool) { ++analyses; };
  capture();
  keys("{DOWN*10}{ENTER}{ESC}");  // item 12 with a debt
  EXPECT_FALSE(PERS_01("OWES,OLLIE", 2));
  EXPECT_FALSE(shown("Transfer \x9C"));
  keys("{DOWN*3}{ENTER}{ESC}");  // item 5 with a credit
  EXPECT_FALSE(PERS_01("KEEN,KIM", 2));
  EXPECT_EQ(analyses, 0);
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_EQ(acc().reccount(), 2u);
}

TEST_F(Personal, CreditFromTheMenuCountsAsAChange) {
  member("SMITH,JOHN", 'A');
  SET_ALLNAM();
  keys("{ENTER}5.00Gift{ENTER}{ESC}");
  EXPECT_TRUE(PERS_01("SMITH,JOHN", 9));
  EXPECT_EQ(GET_BAL("SMITH,JOHN"), gbp("5.00"));
}

TEST_F(Personal, ClosingLeavesTheMenuAtOnce) {
  member("SMITH,JOHN", 'A');
  credit("SMITH,JOHN", "8.00");
  SET_ALLNAM();
  // No Esc follows: the menu must not come back.
  keys("{ENTER}Y");
  EXPECT_TRUE(PERS_01("SMITH,JOHN", 13));
  EXPECT_EQ(GET_BAL("SMITH,JOHN"), db::Money());
  EXPECT_EQ(keys("").keys_left(), 0u);
}

TEST_F(Personal, BrowseModeRefusesCredit) {
  ui::settings().LOOK = true;
  member("SMITH,JOHN", 'A');
  SET_ALLNAM();
  capture();
  keys("{ENTER}x{ESC}");  // x ends the 2-second message
  EXPECT_FALSE(PERS_01("SMITH,JOHN", 9));
  EXPECT_TRUE(shown("! Program in Browse Mode !"));
  EXPECT_FALSE(shown(" Credit JOHN SMITH"));
  EXPECT_EQ(acc().reccount(), 0u);
}

TEST_F(Personal, HandsOverToTheOtherScreens) {
  member("SMITH,JOHN", 'A');
  debit("SMITH,JOHN", "4.00");
  SET_ALLNAM();
  std::vector<std::string> calls;
  PersonalHooks& h = personal_hooks();
  // The lambdas hold calls by reference, so they must not run once this test has ended. The bank
  // and sales hooks both return false, so the change reported below does not come from their
  // return values.
  h.DEBT_ANAL = [&](const std::string& n, bool) { calls.push_back("debt " + db::TRIM(n)); };
  h.BANK_PAYS = [&](const std::string&) {
    calls.push_back("bank");
    return false;
  };
  h.SALES = [&](const std::string&) {
    calls.push_back("sales");
    return false;
  };
  h.FLY_LOGS = [&](const std::string&) { calls.push_back("log"); };
  // 5, 8, 15, 17: each then comes back to the menu on the item chosen.
  keys("{DOWN*3}{ENTER}{DOWN*3}{ENTER}{DOWN*7}{ENTER}{DOWN*2}{ENTER}{ESC}");
  EXPECT_TRUE(PERS_01("SMITH,JOHN", 1));  // the sundry sale counts as a change
  EXPECT_EQ(calls, (std::vector<std::string>{"debt SMITH,JOHN", "bank", "sales", "log"}));
}

TEST_F(Personal, ScreensNotThereSaySo) {
  member("SMITH,JOHN", 'A');
  debit("SMITH,JOHN", "4.00");
  SET_ALLNAM();
  capture();
  // 5, 8, 15 and 17, each message ended by the x.
  keys("{DOWN*3}{ENTER}x{DOWN*3}{ENTER}x{DOWN*7}{ENTER}x{DOWN*2}{ENTER}x{ESC}");
  EXPECT_FALSE(PERS_01("SMITH,JOHN", 1));
  EXPECT_EQ(keys("").keys_left(), 0u);
  std::size_t told = 0;
  // Each search starts one past the last match, so every showing of the message is counted once;
  // without the step it would find the same one for ever.
  for (std::size_t at = 0; (at = shots.find("Not available yet", at)) != std::string::npos; ++at)
    ++told;
  EXPECT_EQ(told, 4u);
  EXPECT_EQ(acc().reccount(), 1u);
}

TEST_F(Personal, LatestStatementIsShown) {
  member("SMITH,JOHN", 'A');
  debit("SMITH,JOHN", "4.00");
  SET_ALLNAM();
  capture();
  // The first Esc closes the report, the second the menu. The file is named after the first eight
  // letters of the name without its comma: SMITH,JOHN gives SMITHJOH.
  keys("{ENTER}{ESC}{ESC}");
  EXPECT_FALSE(PERS_01("SMITH,JOHN", 2));
  EXPECT_TRUE(shown("Report File: SMITHJOH.TXT"));
  EXPECT_TRUE(club.exists("SMITHJOH.TXT"));
}

// Seven downs from item 2 reach Credit, item 9. After the Esc that leaves the menu, Enter without
// a letter opens Baker's account again; the last two Escs leave that menu and then the picker.
TEST_F(Personal, PersonalPicksAgainUntilEsc) {
  member("ADAMS,ANN", 'A');
  member("BAKER,BEN", 'A');
  SET_ALLNAM();
  // Baker gets a credit; back at the picker Baker is under the bar; Esc leaves.
  keys("B{ENTER}{DOWN*7}{ENTER}3.00Gift{ENTER}{ESC}{ENTER}{ESC}{ESC}");
  EXPECT_TRUE(PERSONAL());
  EXPECT_EQ(GET_BAL("BAKER,BEN"), gbp("3.00"));
  // The name list was rebuilt with the new balance.
  ASSERT_NE(find_name(allname(), kAllnOrder, "BAKER,BEN"), 0u);
  EXPECT_EQ(allname().rec_at(find_name(allname(), kAllnOrder, "BAKER,BEN")).get_money("BALANCE"),
            gbp("3.00"));
}

class Expired : public Personal {};

TEST_F(Expired, AccountsOfExpiredMembersWithMoney) {
  member("ACTIVE,AL", 'A');
  member("EXPIRED,ED", 'A', /*non_memb=*/true);
  member("ZEROED,ZED", 'A', /*non_memb=*/true, /*zero_acc=*/true);
  member("EMPTY,EVE", 'A', /*non_memb=*/true);
  credit("ACTIVE,AL", "5.00");
  debit("EXPIRED,ED", "12.00");
  credit("ZEROED,ZED", "3.00");  // flagged to stay at zero, but has money: still listed
  credit("GONE,GUS", "7.00");    // not in the member list at all
  credit("NIL,NED", "1.00");
  debit("NIL,NED", "1.00");
  EXPECT_TRUE(NONMEMB_WA(false));
  // The three come out in name order, though ZEROED,ZED had an entry before GONE,GUS. The credit
  // and debit of NIL,NED cancel out and EMPTY,EVE has no entry, so neither is listed; ACTIVE,AL
  // has money but is a current member.
  auto list = expired_accounts();
  EXPECT_EQ(list.lines, (std::vector<std::string>{"EXPIRED,ED           12.00 debt",
                                                  "GONE,GUS              7.00 credit",
                                                  "ZEROED,ZED            3.00 credit"}));
}

TEST_F(Expired, NothingToCloseNeedsNoAttention) {
  member("ACTIVE,AL", 'A');
  credit("ACTIVE,AL", "5.00");
  EXPECT_FALSE(NONMEMB_WA(false));
}

TEST_F(Expired, ClosingOneDropsItFromTheList) {
  member("EXPIRED,ED", 'A', true);
  debit("EXPIRED,ED", "12.00");
  credit("GONE,GUS", "7.00");
  SET_ALLNAM();
  capture();
  // Choose the first; its menu opens on the closing item; write off; the list comes back
  // with one line; Esc.
  keys("{ENTER}{ENTER}Y{ESC}");
  EXPECT_TRUE(NONMEMB_WA(true));
  EXPECT_TRUE(shown(" 2 Expired Members with Accounts which need closing "));
  EXPECT_TRUE(shown(" 1 Expired Members with Accounts which need closing "));
  EXPECT_EQ(GET_BAL("EXPIRED,ED"), db::Money());
  EXPECT_EQ(GET_BAL("GONE,GUS"), gbp("7.00"));
}

// No Esc is queued, since the list ends by itself once it is empty. The first answer is true
// because there was an account to manage; asked again, it is false.
TEST_F(Expired, ClosingTheLastStillCountsAsManaged) {
  credit("GONE,GUS", "7.00");
  SET_ALLNAM();
  keys("{ENTER}{ENTER}Y");
  EXPECT_TRUE(NONMEMB_WA(true));
  EXPECT_FALSE(NONMEMB_WA(false));
}

}  // namespace
}  // namespace tbk::accounts
