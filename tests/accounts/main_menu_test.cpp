// The account functions as the main menu reaches them.
#include <gtest/gtest.h>

#include "accounts/name_list.h"
#include "accounts/personal.h"
#include "app/tasks.h"
#include "app/wiring.h"
#include "ledger_fixture.h"

namespace tbk::accounts {
namespace {

using test::gbp;

class AccountsFromMainMenu : public test::LedgerTest {
 protected:
  AccountsFromMainMenu() { app::wire_program(); }
};

TEST_F(AccountsFromMainMenu, PersonalAccountsCreditsAndTheNamesListFollows) {
  member("SMITH,JOHN", 'A');
  capture();
  // Item 4, pick Smith, Credit (item 9), 6.00 "Gift", leave the account and the picker, quit.
  keys("{DOWN*3}{ENTER}S{ENTER}{DOWN*7}{ENTER}6.00Gift{ENTER}{ESC}{ESC}{ESC}{ENTER}");
  app::TASKS();
  EXPECT_EQ(GET_BAL("SMITH,JOHN"), gbp("6.00"));
  const auto n = find_name(allname(), kAllnOrder, "SMITH,JOHN");
  ASSERT_NE(n, 0u);
  EXPECT_EQ(allname().rec_at(n).get_money("BALANCE"), gbp("6.00"));
  EXPECT_NE(shots.find("FULL member John Smith's ACCOUNT ( zero balance )"), std::string::npos);
}

TEST_F(AccountsFromMainMenu, ExpiredMembersWithMoneyNeedAttentionUntilClosed) {
  member("GONE,GARY", 'A', /*non_memb=*/true);
  credit("GONE,GARY", "4.00");
  capture();
  // Item 2 lists Gary; his menu opens on closing; refund; the list is empty; quit.
  keys("{DOWN}{ENTER}{ENTER}{ENTER}Y{ESC}{ENTER}");
  app::TASKS();
  EXPECT_NE(shots.find("MANAGE ACCOUNTS FOR EXPIRED MEMBERS       !!"), std::string::npos);
  EXPECT_EQ(GET_BAL("GONE,GARY"), db::Money());
  EXPECT_FALSE(NONMEMB_WA(false));
}

}  // namespace
}  // namespace tbk::accounts
