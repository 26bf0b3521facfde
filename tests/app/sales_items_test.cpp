// The sundry sale and the banking receipts as the whole program reaches them: the personal
// account menu's items with the member's name, and the main menu's first item.
#include <gtest/gtest.h>

#include "accounts/ledger.h"
#include "accounts/name_list.h"
#include "accounts/personal.h"
#include "app/reports_menu.h"
#include "app/tasks.h"
#include "app_fixture.h"
#include "store/filecheck.h"
#include "store/open_tables.h"

namespace tbk::app {
namespace {

class SalesItems : public test::AppTest {
 protected:
  SalesItems() {
    store::FILECHECK();
    store::OPEN_DBF_N();
    store::set_account_view(acc());
    db::Table& pilots = *db::areas().table("PILOTS");
    pilots.append_blank();
    pilots.put_str("NAME", "SMITH,JOHN");
    pilots.put_str("MEMB_CODE", "A");
    pilots.commit();
    accounts::SET_ALLNAM();
    db::areas().select(1);
  }
  db::Table& acc() { return *db::areas().table("ACC"); }
  std::string last_code() {
    acc().go_bottom();
    return acc().get_str("CODE");
  }
};

TEST_F(SalesItems, ThePersonalMenuSellsAndTakesAReceiptForItsMember) {
  capture_at_keys();
  // The sundry sale (item 15): Hangarage/day once, as proposed, yes; then Esc.
  keys("{ENTER}{ENTER}{ENTER}{ENTER}Y{ESC}");
  EXPECT_TRUE(accounts::PERS_01("SMITH,JOHN", 15));
  EXPECT_TRUE(shot_with("Sell to SMITH,JOHN  (or ESC)"));
  EXPECT_EQ(last_code(), "S");
  EXPECT_EQ(accounts::GET_BAL("SMITH,JOHN"), db::Money::from_pence(-1500));

  // The banking receipt (item 8): cheque, 15.00, post, yes; leave; no report; then Esc.
  keys("{ENTER}{ENTER}15.00{ENTER}Y{ESC}YN{ESC}");
  EXPECT_TRUE(accounts::PERS_01("SMITH,JOHN", 8));
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("In debt since 15/08/23"));  // the debt analysis made for the screen
  EXPECT_EQ(last_code(), "k");                       // it pays the sale (no VAT is charged)
  EXPECT_EQ(accounts::GET_BAL("SMITH,JOHN"), db::Money());
}

TEST_F(SalesItems, TheMainMenuOpensTheReceiptsScreenWithTheNameList) {
  capture_at_keys();
  // Item 1; Smith; cash; 5.00; post, yes; leave; no report; then Esc and QUIT.
  keys("{ENTER}S{ENTER}{DOWN}{ENTER}5.00{ENTER}Y{ESC}YN{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("RECEIPT FROM?  (Or ESC)"));
  EXPECT_EQ(acc().reccount(), 1u);
  EXPECT_EQ(acc().rec_at(1).get_str("HOW_PAID"), "S");
  EXPECT_EQ(accounts::GET_BAL("SMITH,JOHN"), db::Money::from_pence(500));
}

TEST_F(SalesItems, TheReportsMenuOpensTheBankedReceiptsAndTheSundrySales) {
  capture_at_keys();
  // Banked Receipts (item 8): all methods, the whole span, no breakdown, leave the viewer;
  // Sundry Sales from Logkeeping (item 10): no sales at all, the message for its 3 seconds;
  // then Esc.
  keys("{DOWN*7}{ENTER}{ENTER}{ENTER}N{ESC}{DOWN*2}{ENTER}{WAIT 3.5}{ESC}");
  TACCREPS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("REPORT/BANKINGS/PAYMENT METHOD"));
  EXPECT_TRUE(shot_with("Report File: BANK_QSC.TXT"));
  EXPECT_TRUE(club.exists("BANK_QSC.TXT"));
}

}  // namespace
}  // namespace tbk::app
