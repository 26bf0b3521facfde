// The rules menu and screen, the debtors browser, and the items that lead to them.
#include <gtest/gtest.h>

#include "accounts/accounts_state.h"
#include "app/setup_menu.h"
#include "app/tasks.h"
#include "debts/debtors_browser.h"
#include "debts/interest_setup.h"
#include "debts_fixture.h"
#include "ui/settings.h"

namespace tbk::debts {
namespace {

using test::E;
using test::gbp;

class Screens : public test::DebtsTest {
 protected:
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }
  std::vector<std::string> tunes() { return term::console().recorded_sound()->played(); }
};

TEST_F(Screens, RulesScreenWritesTheRulesAndShowsAnExample) {
  registered("SMITH,JOHN", "10.00", ago(100));
  capture();
  // Rules: Y, the start date, 30 days, 28 days, 12 %, minimum 2.50 (each field full is left);
  // Esc leaves the screen;
  // the interest report follows (Esc), then Esc leaves the menu.
  keys("{ENTER}Y0108230302812.002.50{ESC}{ESC}{ESC}");
  INT_RULES();
  EXPECT_EQ(term::console().headless()->keys_left(), 0u);
  db::Table& p = parms();
  EXPECT_EQ(p.get_str("LINT"), "Y");
  EXPECT_EQ(p.get_date("INT_FROM"), db::Date::from_ymd(2023, 8, 1));
  EXPECT_EQ(p.get_int("DEBT_AGE"), 30);
  EXPECT_EQ(p.get_int("INT_PERIOD"), 28);
  EXPECT_EQ(p.get_money("D_RATE"), gbp("12.00"));
  EXPECT_EQ(p.get_money("D_MIN"), gbp("2.50"));
  EXPECT_TRUE(shown("Setup Interest Charging Rules for Debtors"));
  EXPECT_TRUE(shown("Ignore debts until  older   than  30 days"));
  EXPECT_TRUE(shown("Eg: After 30 days, a £25 debt would be charged £2.50 every 28 days."));
  EXPECT_TRUE(shown("Report File: DREP.TXT"));
  EXPECT_TRUE(club.exists("DREP.TXT"));
}

TEST_F(Screens, ChargingTurnedOffOnTheRulesScreenClearsTheInterest) {
  rules(ago(100), 30, 28);
  registered("SMITH,JOHN", "10.00", ago(100));
  debts().put_money("INTEREST", gbp("4.00"));
  debts().commit();
  capture();
  keys("{ENTER}N{ESC}{ESC}");
  INT_RULES();
  EXPECT_EQ(parms().get_str("LINT"), "N");
  EXPECT_EQ(debts().rec_at(1).get_money("INTEREST"), Money());
  EXPECT_FALSE(shown("Start charging interest from"));
  EXPECT_FALSE(club.exists("DREP.TXT"));
  // The main menu's debtors item is blank with charging off.
  EXPECT_EQ(app::main_menu(app::AttentionFlags{}, false, 180)[2].text, " ");
}

TEST_F(Screens, BrowserKeysExcludeSeekAndAnalyse) {
  add(E("SMITH,JOHN").cr("10.00").c('x').how('Q').on(ago(30)));
  add(charge("SMITH,JOHN", "40.00", ago(10)));
  add(charge("SMITH,JOHN", "20.00", ago(1)));
  add(charge("BROWN,ANN", "100.00", ago(5)));
  registered("SMITH,JOHN", "50.00", ago(99));  // as the ledger says: the refresh keeps it
  parms().put_bool("SOUND", true);
  parms().commit();
  capture();
  // Smith by his initial, F5 twice, F4 (its report, Esc), then leave: Esc, no; Esc, yes.
  keys("S{F5}{F5}{F4}{ESC}{ESC}N{ESC}Y");
  DEBT_BROWS();
  EXPECT_EQ(term::console().headless()->keys_left(), 0u);
  EXPECT_TRUE(shown("DEBTORS BROWSER   2 debtors.   Total debt: £150.00"));
  EXPECT_TRUE(shown("F2: Setup Rules.   F3: Report/Refresh  F4: Debt analysis for SMITH,JOHN"));
  EXPECT_TRUE(shown("F5: (toggle) Exclude BROWN,ANN from charges.        ESC EXITS"));
  EXPECT_TRUE(shown("Exit?      Y/N"));
  EXPECT_TRUE(shown("Report File: DEBT.TXT"));
  EXPECT_EQ(tunes().size(), 2u);
  EXPECT_EQ(reg("SMITH,JOHN").get_str("EXCLUDE"), " ");
  EXPECT_EQ(reg("SMITH,JOHN").get_date("SINCE"), ago(10));
  EXPECT_EQ(reg("SMITH,JOHN").get_money("FNV"), gbp("50.00"));
  EXPECT_NE(text_of("DEBT.TXT").find("SMITH,JOHN has been in debt since"), std::string::npos);
}

TEST_F(Screens, BrowserChangesNothingInBrowseMode) {
  add(charge("BROWN,ANN", "100.00", ago(5)));
  ui::settings().LOOK = true;
  capture();
  keys("{F5}{F4}{ESC}Y");
  DEBT_BROWS();
  EXPECT_TRUE(shown("! Program in Browse Mode !"));
  EXPECT_EQ(reg("BROWN,ANN").get_str("EXCLUDE"), " ");
  EXPECT_FALSE(club.exists("DEBT.TXT"));
}

class Wired : public test::DebtsTest {
 protected:
  Wired() { app::wire_program(); }
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }
};

TEST_F(Wired, MainMenuAnnouncesInterestDueAndAppliesIt) {
  rules(ago(400), 30, 28);
  add(charge("SIXTY,DAYS", "100.00", ago(60)));
  capture();
  // Item 3, apply, yes to the date, no to the browser; item 3 is the browser offer now: no;
  // then quit.
  keys("{DOWN*2}{ENTER}{DOWN}{ENTER}YN{ENTER}N{ESC}{ENTER}");
  app::TASKS();
  EXPECT_EQ(term::console().headless()->keys_left(), 0u);
  EXPECT_TRUE(shown("MAIN MENU    !! ITEMS NEED ATTENTION !!"));
  EXPECT_TRUE(shown("DEBT INTEREST CHARGES READY TO APPLY      !!"));
  EXPECT_TRUE(shown("No debt interest is due yet.     View Debt Browser?   Y/N"));
  EXPECT_EQ(accounts::GET_BAL("SIXTY,DAYS"), gbp("-100.99"));
}

TEST_F(Wired, SetupAndPersonalMenusReachTheDebtScreens) {
  EXPECT_EQ(app::setup_menu()[8].action, &INT_RULES);
  add(charge("SMITH,JOHN", "40.00", ago(10)));
  keys("{ESC}");
  ASSERT_TRUE(accounts::personal_hooks().DEBT_ANAL);
  accounts::personal_hooks().DEBT_ANAL("SMITH,JOHN     ", true);
  EXPECT_NE(text_of("DEBT.TXT").find("SMITH,JOHN has been in debt since 05/08/23"),
            std::string::npos);
}

}  // namespace
}  // namespace tbk::debts
