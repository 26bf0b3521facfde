#include "app/tasks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/guard.h"
#include "app_fixture.h"
#include "platform/db/utils.h"

namespace tbk::app {
namespace {

using test::AppTest;

class TasksTest : public AppTest {
 protected:
  TasksTest() {
    auto path = club.path("PARMS.DBF");
    db::create_table(path, *db::parse_layout("LINT,C,1;ARC_DAYS,N,3,0"));
    parms = &db::areas().use(path, 6);
    parms->append_blank();
    parms->put_int("ARC_DAYS", 180);
    parms->commit();
    db::areas().select(1);
    // Every action is recorded by name.
    Hooks& h = hooks();
    h.BANK_PAYS = [this] { return note("BANK_PAYS", bank_pays_result); };
    h.NONMEMB_WA = [this](bool manage) {
      return manage ? note("NONMEMB_WA(true)", false) : (++flag_checks, expired);
    };
    h.APPLY_INT = [this] { return note("APPLY_INT", true); };
    h.DEBT_BROWS = [this] { note("DEBT_BROWS", false); };
    h.PERSONAL = [this] { return note("PERSONAL", false); };
    h.MANPURGE = [this] { note("MANPURGE", false); };
    h.SET_ALLNAM = [this] { note("SET_ALLNAM", false); };
  }
  bool note(const char* what, bool result) {
    calls.push_back(what);
    return result;
  }
  std::vector<std::string> calls;
  int flag_checks = 0;
  bool expired = false;
  bool bank_pays_result = false;
  db::Table* parms = nullptr;
};

TEST(MainMenuItems, FlagsAndParametersChangeTheWording) {
  AttentionFlags none;
  auto plain = main_menu_items(none, false, 180);
  ASSERT_EQ(plain.size(), 18u);
  EXPECT_EQ(plain[1], " ");
  EXPECT_EQ(plain[2], " ");
  EXPECT_EQ(plain[4], "Send memo");
  EXPECT_EQ(plain[10], " ");
  EXPECT_EQ(plain[14], "Credit/Debit limits (Report & Set)");
  EXPECT_EQ(plain[17], "QUIT");
  EXPECT_EQ(main_menu_title(none), " MAIN MENU ");

  EXPECT_EQ(main_menu_items(none, true, 0)[2], "Debtors Browser");
  EXPECT_EQ(main_menu_items(none, true, 0)[10], "Archive the account");

  AttentionFlags all{true, true, true, true};
  auto flagged = main_menu_items(all, true, 180);
  EXPECT_EQ(flagged[1], "MANAGE ACCOUNTS FOR EXPIRED MEMBERS       !!");
  EXPECT_EQ(flagged[2], "DEBT INTEREST CHARGES READY TO APPLY      !!");
  EXPECT_EQ(flagged[4], "MEMOS    (THERE ARE SOME TO READ)         !!");
  EXPECT_EQ(flagged[14], "ACCOUNTS EXCEEDING CREDIT/DEBIT LIMITS    !!");
  for (bool AttentionFlags::*flag :
       {&AttentionFlags::interest_due, &AttentionFlags::expired_members,
        &AttentionFlags::memos_waiting, &AttentionFlags::limits_exceeded}) {
    AttentionFlags one;
    one.*flag = true;
    EXPECT_EQ(main_menu_title(one), " MAIN MENU    !! ITEMS NEED ATTENTION !! ");
  }
}

TEST_F(TasksTest, EscOnlyMovesTheHighlightToQuit) {
  keys("{ESC}");
  EXPECT_THROW(TASKS(), term::OutOfKeys);  // still in the menu, waiting
  keys("{ESC}{ENTER}");
  capture_at_keys();
  TASKS();
  EXPECT_EQ(calls, (std::vector<std::string>{"SET_ALLNAM", "SET_ALLNAM"}));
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
  EXPECT_NE(rows[22].find("QUIT"), std::string::npos);
  // Rows 4-23, columns 8-71, the items from column 10.
  EXPECT_EQ(shots[0],
            test::screen_of({
                "", "", "", "",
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

TEST_F(TasksTest, BrowseModeRefusesChangesEvenOnBlankItems) {
  ui::settings().LOOK = true;
  expired = true;  // item 2 would otherwise manage the expired members
  capture_at_keys();
  // Items 1, 2 and 3 (blank: no interest due, no interest charging); each message box is
  // ended by the x, then Esc and Enter quit.
  keys("{ENTER}x{DOWN}{ENTER}x{DOWN}{ENTER}x{ESC}{ENTER}");
  TASKS();
  int messages = 0;
  for (const auto& s : shots)
    if (s.find("! Program in Browse Mode !") != std::string::npos) ++messages;
  EXPECT_EQ(messages, 3);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "BANK_PAYS"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "NONMEMB_WA(true)"), 0);
}

TEST_F(TasksTest, ActionsRunInNormalModeAndAChangeRecomputesTheFlags) {
  bank_pays_result = true;
  keys("{ENTER}{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(calls, (std::vector<std::string>{"SET_ALLNAM", "BANK_PAYS", "SET_ALLNAM"}));
  EXPECT_EQ(flag_checks, 2);
}

TEST_F(TasksTest, BlankItemTwoDoesNothingWithoutExpiredMembers) {
  keys("{DOWN}{ENTER}{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "NONMEMB_WA(true)"), 0);
  expired = true;
  reset_main_menu();
  keys("{DOWN}{ENTER}{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "NONMEMB_WA(true)"), 1);
}

TEST_F(TasksTest, DebtorsBrowserIsOfferedWhenNoInterestIsDue) {
  parms->put_str("LINT", "Y");
  parms->commit();
  capture_at_keys();
  keys("{DOWN*2}{ENTER}Y{ESC}{ENTER}");
  TASKS();
  EXPECT_TRUE(shot_with("No debt interest is due yet.     View Debt Browser?   Y/N"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "DEBT_BROWS"), 1);
}

TEST_F(TasksTest, ManualArchiveOnlyWhenTheArchivePeriodIsZero) {
  keys("{DOWN*10}{ENTER}{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "MANPURGE"), 0);
  parms->put_int("ARC_DAYS", 0);
  parms->commit();
  reset_main_menu();
  keys("{DOWN*10}{ENTER}{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "MANPURGE"), 1);
}

TEST_F(TasksTest, AttentionFlagsShowInTheMenuAndFollowTheirScreens) {
  bool memos = true, limits = false;
  hooks().MEM_FROMLO = [&] { return memos; };
  hooks().MEM_MAN = [&] { memos = false; };  // the memos were read
  hooks().MAXLIMITS = [&](bool report) { return report ? (limits = true) : limits; };
  capture_at_keys();
  // Memos (item 5), then the limits report (item 15), then Esc and QUIT.
  keys("{DOWN*4}{ENTER}{DOWN*10}{ENTER}{ESC}{ENTER}");
  TASKS();
  ASSERT_GE(shots.size(), 4u);
  auto first = test::lines_of(shots[0]);
  EXPECT_NE(first[4].find("MAIN MENU    !! ITEMS NEED ATTENTION !!"), std::string::npos);
  EXPECT_NE(first[9].find("MEMOS    (THERE ARE SOME TO READ)         !!"), std::string::npos);
  auto after_memos = test::lines_of(shots[shots.size() - 3]);
  EXPECT_NE(after_memos[4].find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(after_memos[4].find("ATTENTION"), std::string::npos);
  EXPECT_NE(after_memos[9].find("Send memo"), std::string::npos);
  const std::string& after_limits = shots.back();
  EXPECT_NE(test::lines_of(after_limits)[4].find("ATTENTION"), std::string::npos);
  EXPECT_NE(after_limits.find("ACCOUNTS EXCEEDING CREDIT/DEBIT LIMITS    !!"), std::string::npos);
}

}  // namespace
}  // namespace tbk::app
