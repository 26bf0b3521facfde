#include "app/wiring.h"

#include <gtest/gtest.h>

#include "accounts/accounts_state.h"
#include "app/tasks.h"
#include "app_fixture.h"
#include "link/change_list.h"
#include "mouse/translator.h"
#include "sales/sales_hooks.h"
#include "store/filecheck.h"
#include "store/open_tables.h"
#include "store/parms_record.h"
#include "store/pay_rules.h"
#include "ui/toolkit_state.h"

namespace tbk::app {
namespace {

using test::AppTest;

TEST_F(AppTest, APaymentRuleChangeIsRecordedForTheLink) {
  store::FILECHECK();
  store::OPEN_DBF_N();
  capture_at_keys();
  // Payment at the launch point switched; Esc; today as the date it applies from; the note.
  keys("{ENTER}{ESC}{ENTER}x");
  store::SET_PAYRUL();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("When do you want these changes to be applied?"));
  EXPECT_TRUE(link::pending('P'));
  EXPECT_EQ(db::areas().table("PARMS")->get_date("P_UPDATE"), db::Date::from_ymd(2023, 8, 15));
}

TEST_F(AppTest, ThePrivateGliderIncreaseOfThePaymentRulesIsRecordedForTheLink) {
  store::FILECHECK();
  store::OPEN_DBF_N();
  capture_at_keys();
  // The tenth item (up from the first); yes, 15 %, all launches; no; Esc; today; the note.
  keys("{UP}{ENTER}Y15{ENTER}NN{ESC}{ENTER}x");
  store::SET_PAYRUL();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("Private gliders are charged the same launch fee as Club gliders"));
  EXPECT_TRUE(shot_with(" 15%"));
  EXPECT_EQ(store::parms_record().get_int("PRIV_LNCH"), 15);
  EXPECT_TRUE(link::pending('P'));
}

TEST_F(AppTest, ResetRunStateLeavesNothingOfTheRunBefore) {
  store::FILECHECK();
  store::OPEN_DBF_N();
  ui::settings().LOOK = true;
  db::settings().epoch = 1973;
  ui::toolkit_state().search_prefix = "SM";
  accounts::accounts_state().debit_class = 3;
  accounts::personal_hooks().SALES = [](const std::string&) { return true; };
  sales::sales_hooks().DEBT_ANAL = [](const std::string&) { return sales::DebtMakeup{}; };
  mouse::INITLM(120);
  keys("{DOWN}{ESC}");
  EXPECT_THROW(TASKS(), term::OutOfKeys);  // the highlight moved on, Esc put it on QUIT

  reset_run_state();
  EXPECT_EQ(db::areas().table("PARMS"), nullptr);
  EXPECT_FALSE(ui::settings().LOOK);
  EXPECT_EQ(db::settings().epoch, 1900);
  EXPECT_EQ(ui::toolkit_state().search_prefix, "");
  EXPECT_EQ(accounts::accounts_state().debit_class, 1);
  EXPECT_FALSE(accounts::personal_hooks().SALES);
  EXPECT_FALSE(store::parms_hooks().APPLY_CHG_);
  EXPECT_FALSE(mouse::translator().installed);
  EXPECT_FALSE(sales::sales_hooks().DEBT_ANAL);
  // The main menu opens on its first item again (the banking receipts, left at once).
  wire_program();
  store::OPEN_DBF_N();
  capture_at_keys();
  keys("{ENTER}{ESC}Y{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("RECEIPT FROM?  (Or ESC)"));
}

}  // namespace
}  // namespace tbk::app
