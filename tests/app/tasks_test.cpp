/*
 * Checks the main menu in two layers. The plain tests call main_menu and main_menu_title with
 * chosen flags and parameters and look at wording and guards, without a screen or tables. The
 * fixture tests queue keys, run TASKS on opened tables and look at the screens captured on the
 * way. The queued keys have to take the menu to QUIT, since a menu still waiting when they run out
 * throws OutOfKeys. Item n is at index n-1 of the list and on screen row 4+n, and blank items
 * count as steps for the Down key.
 */
#include "app/tasks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app_fixture.h"
#include "platform/db/utils.h"
#include "store/filecheck.h"
#include "store/open_tables.h"

namespace tbk::app {
namespace {

using test::AppTest;

// Starts where TASKS expects to be called: tables made and open, the account view set, area 1
// selected.
class TasksTest : public AppTest {
 protected:
  // The order matters: FILECHECK makes the tables that OPEN_DBF_N opens, and areas().table() gives
  // null for a table that is not open, which the view line would dereference.
  TasksTest() {
    store::FILECHECK();
    store::OPEN_DBF_N();
    store::set_account_view(*db::areas().table("ACC"));
    parms = db::areas().table("PARMS");
    // A known starting area; the Esc test expects area 1 to be selected again after TASKS.
    db::areas().select(1);
  }
  // A member who has left with money still in the account: the expired-members flag.
  void expired_member() {
    db::Table& pilots = *db::areas().table("PILOTS");
    pilots.append_blank();
    pilots.put_str("NAME", "GONE,GARY");
    pilots.put_str("MEMB_CODE", "A");
    pilots.put_bool("NON_MEMB", true);
    pilots.commit();
    // The entry carries the same NAME as the member record, and its 400 pence is the money still
    // in the account.
    db::Table& acc = *db::areas().table("ACC");
    acc.append_blank();
    acc.put_date("DATE", db::Date::from_ymd(2023, 8, 1));
    acc.put_str("NAME", "GONE,GARY");
    acc.put_money("CREDIT", db::Money::from_pence(400));
    acc.put_str("CODE", "x");
    acc.put_str("HOW_PAID", "Q");
    acc.put_str("ENTRY_ID", "A");
    acc.put_num("SECONDS", 100);
    acc.commit();
  }
  // Counts screens, not messages: a text that stays up over two key reads counts twice.
  int shots_with(std::string_view text) const {
    return static_cast<int>(std::count_if(shots.begin(), shots.end(), [&](const std::string& s) {
      return s.find(text) != std::string::npos;
    }));
  }
  // The table open in the work areas, not a second handle, so it is usable only while that table
  // stays open.
  db::Table* parms = nullptr;
};

std::vector<std::string> texts(const AttentionFlags& flags, bool interest_charging, int arc_days) {
  return ui::menu_texts(main_menu(flags, interest_charging, arc_days));
}

TEST(MainMenuItems, FlagsAndParametersChangeTheWording) {
  AttentionFlags none;
  auto plain = texts(none, false, 180);
  ASSERT_EQ(plain.size(), 18u);
  // An item that does not apply is a single space, not left out, so the items after it keep their
  // numbers.
  EXPECT_EQ(plain[1], " ");
  EXPECT_EQ(plain[2], " ");
  EXPECT_EQ(plain[4], "Send memo");
  EXPECT_EQ(plain[10], " ");
  EXPECT_EQ(plain[14], "Credit/Debit limits (Report & Set)");
  EXPECT_EQ(plain[17], "QUIT");
  EXPECT_EQ(main_menu_title(none), " MAIN MENU ");

  // With interest charging on but none due, item 3 offers the browser; an archive period of 0
  // gives item 11 its text.
  EXPECT_EQ(texts(none, true, 0)[2], "Debtors Browser");
  EXPECT_EQ(texts(none, true, 0)[10], "Archive the account");

  AttentionFlags all{true, true, true, true};
  auto flagged = texts(all, true, 180);
  EXPECT_EQ(flagged[1], "MANAGE ACCOUNTS FOR EXPIRED MEMBERS       !!");
  // Interest charging is on here too, so a charge that is due wins over "Debtors Browser".
  EXPECT_EQ(flagged[2], "DEBT INTEREST CHARGES READY TO APPLY      !!");
  EXPECT_EQ(flagged[4], "MEMOS    (THERE ARE SOME TO READ)         !!");
  EXPECT_EQ(flagged[14], "ACCOUNTS EXCEEDING CREDIT/DEBIT LIMITS    !!");
  for (bool AttentionFlags::*flag :
       {&AttentionFlags::interest_due, &AttentionFlags::expired_members,
        &AttentionFlags::memos_waiting, &AttentionFlags::limits_exceeded}) {
    // Made anew in each pass, so one flag alone has to be enough to change the title.
    AttentionFlags one;
    one.*flag = true;
    EXPECT_EQ(main_menu_title(one), " MAIN MENU    !! ITEMS NEED ATTENTION !! ");
  }
}

TEST(MainMenuItems, OnlyItemsTwoThreeAndTheArchiveAskTheGuard) {
  const auto rows = main_menu(AttentionFlags{}, false, 0);
  std::vector<int> guarded;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].guarded) guarded.push_back(static_cast<int>(i) + 1);
  // Items 2 and 3 are blank with these arguments and are guarded all the same, while item 11 is
  // guarded when it has its text.
  EXPECT_EQ(guarded, (std::vector<int>{1, 2, 3, 11}));
  EXPECT_FALSE(main_menu(AttentionFlags{}, false, 180)[10].guarded);  // blank: nothing to ask
}

TEST_F(TasksTest, EscOnlyMovesTheHighlightToQuit) {
  keys("{ESC}");
  // Running out of keys proves that Esc did not leave the menu; the second run adds the Enter that
  // does.
  EXPECT_THROW(TASKS(), term::OutOfKeys);  // still in the menu, waiting
  keys("{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(db::areas().selected(), 1);
}

TEST_F(TasksTest, MenuIsDrawnAtItsPlaceWithItsTitle) {
  capture_at_keys();
  keys("{ESC}{ENTER}");
  TASKS();
  ASSERT_FALSE(shots.empty());
  auto rows = test::lines_of(shots[0]);
  EXPECT_NE(rows[4].find("MAIN MENU"), std::string::npos);
  EXPECT_NE(rows[5].find("Enter Banking Receipts"), std::string::npos);
  // Eighteen items from row 5 put QUIT on row 5+17 = 22, with the bottom border on row 23.
  EXPECT_NE(rows[22].find("QUIT"), std::string::npos);
  // Rows 4-23, columns 8-71, the items from column 10.
  EXPECT_EQ(shots[0],
            test::screen_of({
                "",
                "",
                "",
                "",
                "        ┌───────────────────────── MAIN MENU ──────────────────────────┐",
                "        │ Enter Banking Receipts                                       │",
                "        │                                                              │",
                "        │                                                              │",
                "        │ PERSONAL ACCOUNTS   (Statements / credit / debit etc)        │",
                "        │ Send memo                                                    │",
                "        │                                                              │",
                "        │ Flying Logs                                                  │",
                "        │                                                              │",
                "        │                                                              │",
                "        │ Search archives for someone / reinstate account              │",
                "        │                                                              │",
                "        │                                                              │",
                "        │ Batch Statements & Printing                                  │",
                "        │                                                              │",
                "        │ Credit/Debit limits (Report & Set)                           │",
                "        │ Reports                                                      │",
                "        │ Setup                                                        │",
                "        │ QUIT                                                         │",
                "        └──────────────────────────────────────────────────────────────┘",
            }));
}

// The menu comes back with the highlight on the item just left, so four Downs from item 1 reach
// item 5.
TEST_F(TasksTest, ItemsOpenTheirScreenOrSaySoAndTheMenuComesBack) {
  capture_at_keys();
  // Item 1, the banking screen, left by Esc and yes (the memo menu of item 5 is left by Esc);
  // then Esc and QUIT.
  keys("{ENTER}{ESC}Y{DOWN*4}{ENTER}{ESC}{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(shots_with("RECEIPT FROM?  (Or ESC)"), 1);
  // Has to come before the direct not_built call below, which adds such a screen to the same
  // shots.
  EXPECT_EQ(shots_with("Not available yet"), 0);
  // An item whose screen is not built says so, its message ended by the x.
  keys("x");
  AttentionFlags flags;
  ui::not_built<MainMenuAction>(flags);
  // At row 10, column 10: the text on the box's middle row, three columns in.
  auto it = std::find_if(shots.begin(), shots.end(), [](const std::string& s) {
    return s.find("Not available yet") != std::string::npos;
  });
  ASSERT_NE(it, shots.end());
  // The 30 characters are 13 blanks, from column 10 plus three, and the 17 of the message.
  EXPECT_EQ(test::lines_of(*it)[11].substr(0, 30), std::string(13, ' ') + "Not available yet");
}

TEST_F(TasksTest, BatchStatementsOffersTheGroups) {
  capture_at_keys();
  // Twelve Downs pass the blank items too and reach item 13, on row 17. The first Esc leaves the
  // group list, the second goes to QUIT.
  keys("{DOWN*12}{ENTER}{ESC}{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(shots_with("PERSONAL STATEMENTS FOR?   (Esc aborts)"), 1);
}

TEST_F(TasksTest, BrowseModeRefusesChangesEvenOnBlankItems) {
  ui::settings().LOOK = true;
  expired_member();  // item 2 would otherwise manage the expired members
  capture_at_keys();
  // Items 1, 2 and 3 (blank: no interest due, no interest charging); each message box is
  // ended by the x, then Esc and Enter quit.
  keys("{ENTER}x{DOWN}{ENTER}x{DOWN}{ENTER}x{ESC}{ENTER}");
  TASKS();
  // One refusal for each of the three items: the guard answers before the item's own action, so
  // even blank item 3 shows the message.
  EXPECT_EQ(shots_with("! Program in Browse Mode !"), 3);
  EXPECT_EQ(shots_with("Not available yet"), 0);
  EXPECT_EQ(shots_with("Expired Members with Accounts which need closing"), 0);
}

TEST_F(TasksTest, BlankItemTwoDoesNothingWithoutExpiredMembers) {
  capture_at_keys();
  keys("{DOWN}{ENTER}{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(shots_with("Expired Members with Accounts which need closing"), 0);
  EXPECT_EQ(shots_with("Not available yet"), 0);
  expired_member();
  // The keys below count from item 1, so the menu is reset before it is run a second time.
  reset_main_menu();
  // Leaves just the second run's screens to be counted.
  shots.clear();
  keys("{DOWN}{ENTER}{ESC}{ESC}{ENTER}");  // Esc leaves the list of expired members
  TASKS();
  EXPECT_EQ(shots_with(" 1 Expired Members with Accounts which need closing "), 1);
}

TEST_F(TasksTest, AChangeReportedByAnItemRecomputesTheFlags) {
  expired_member();
  capture_at_keys();
  // Item 2 lists Gary; his menu opens on closing; refund; the list is empty; Esc and QUIT.
  keys("{DOWN}{ENTER}{ENTER}{ENTER}Y{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(keys_left(), 0u);
  auto first = test::lines_of(shots.front());
  EXPECT_NE(first[4].find("MAIN MENU    !! ITEMS NEED ATTENTION !!"), std::string::npos);
  EXPECT_NE(first[6].find("MANAGE ACCOUNTS FOR EXPIRED MEMBERS       !!"), std::string::npos);
  auto after = test::lines_of(shots.back());
  EXPECT_NE(after[4].find(" MAIN MENU "), std::string::npos);
  // Needed beside the line above, because the flagged title contains " MAIN MENU " as well.
  EXPECT_EQ(after[4].find("ATTENTION"), std::string::npos);
  EXPECT_EQ(after[6].find("MANAGE"), std::string::npos);
}

TEST_F(TasksTest, DebtorsBrowserIsOfferedWhenInterestIsCharged) {
  // LINT "Y" switches interest charging on, which puts the browser's text on item 3, row 7.
  parms->put_str("LINT", "Y");
  parms->commit();
  capture_at_keys();
  // No, then yes: the browser opens, Esc and the default yes leave it.
  keys("{DOWN*2}{ENTER}N{ENTER}{ENTER}{ESC}{ENTER}{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_NE(test::lines_of(shots.front())[7].find("Debtors Browser"), std::string::npos);
  EXPECT_EQ(shots_with("No debt interest is due yet.     View Debt Browser?   Y/N"), 2);
  // Seen at two key reads: the Esc in the browser and the question about leaving it. The literal
  // is split after the pound sign's UTF-8 bytes because a hex escape takes in all hex digits that
  // follow, and would swallow the 0.
  EXPECT_EQ(shots_with("DEBTORS BROWSER   0 debtors.   Total debt: \xC2\xA3"
                       "0.00"),
            2);
}

TEST_F(TasksTest, ManualArchiveOnlyWhenTheArchivePeriodIsZero) {
  capture_at_keys();
  keys("{DOWN*10}{ENTER}{ESC}{ENTER}");
  TASKS();
  // Item 11 is blank with the ARC_DAYS the new table came with, so Enter on it asks nothing.
  EXPECT_FALSE(shot_with("Confirm archive account now."));
  parms->put_int("ARC_DAYS", 0);
  parms->commit();
  reset_main_menu();
  keys("{DOWN*10}{ENTER}N{ESC}{ENTER}");  // no to the manual archive's last question
  TASKS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("Confirm archive account now."));
}

// Opened again on QUIT after Esc, the menu is the whole menu still: it fits its window.
TEST_F(TasksTest, AfterEscTheWholeMenuStillShows) {
  capture_at_keys();
  keys("{ESC}{ENTER}");
  TASKS();
  // An ASSERT, since the next line indexes shots[1] and must not run without it.
  ASSERT_GE(shots.size(), 2u);
  // The first screen has the highlight on item 1, the second on QUIT. They can be equal because a
  // shot holds the text and not the colours.
  EXPECT_EQ(shots[1], shots[0]);
}

}  // namespace
}  // namespace tbk::app
