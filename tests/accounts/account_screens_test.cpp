// The account reports' screens as the whole program reaches them, driven by keys: the warning
// limits from the main menu with their question and form, and the reports menu's account
// summary menus.
#include <gtest/gtest.h>

#include "accounts/warning_limits.h"
#include "app/app_fixture.h"
#include "app/reports_menu.h"
#include "app/tasks.h"
#include "store/filecheck.h"
#include "store/open_tables.h"
#include "store/parms_record.h"

namespace tbk::accounts {
namespace {

class AccountScreens : public test::AppTest {
 protected:
  AccountScreens() {
    store::FILECHECK();
    store::OPEN_DBF_N();
    store::set_account_view(acc());
    set_limits(db::Money::from_pence(2000), db::Money::from_pence(5000));
    db::areas().select(1);
  }
  db::Table& acc() { return *db::areas().table("ACC"); }
  void set_limits(db::Money credit, db::Money debt) {
    db::Table& p = store::parms_record();
    p.put_money("MAXCRED", credit);
    p.put_money("MAXDEBT", debt);
    p.commit();
  }
  void entry(const char* name, std::int64_t pence, db::Date on = db::Date::from_ymd(2023, 8, 1)) {
    acc().append_blank();
    acc().put_date("DATE", on);
    acc().put_str("NAME", name);
    acc().put_money(pence < 0 ? "DEBIT" : "CREDIT",
                    db::Money::from_pence(pence < 0 ? -pence : pence));
    acc().put_str("CODE", pence < 0 ? "F" : "x");
    acc().put_str("HOW_PAID", pence < 0 ? " " : "Q");
    acc().put_str("ENTRY_ID", "A");
    acc().put_num("SECONDS", 100);
    acc().commit();
  }
  // The screen column at which the text stands on the row, -1 when it is not there.
  static int column(const std::string& screen, int row, std::string_view text) {
    const std::string line = test::lines_of(screen)[static_cast<std::size_t>(row)];
    const std::size_t at = line.find(text);
    if (at == std::string::npos) return -1;
    int col = 0;
    for (std::size_t i = 0; i < at; ++i)
      if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
    return col;
  }
  // The first captured screen holding the text, empty when none does.
  std::string shot(std::string_view text) const {
    for (const std::string& s : shots)
      if (s.find(text) != std::string::npos) return s;
    return {};
  }
};

TEST_F(AccountScreens, TheMainMenuFlagLeadsToTheLimitsWhichAreAdjustedInTheirForm) {
  entry("DEEP,DORA", -6000);
  entry("RICH,ROB", 2000);  // equal to the credit limit: inside
  capture_at_keys();
  // Item 15: the report, left with Esc; yes to adjusting; the credit limit kept, the debt
  // limit 100.00; then no to the question of all within; Esc and QUIT.
  keys("{DOWN*14}{ENTER}{ESC}Y{ENTER}100.00{ENTER}N{ESC}{ENTER}");
  app::TASKS();
  EXPECT_EQ(keys_left(), 0u);

  EXPECT_NE(shot("ACCOUNTS EXCEEDING CREDIT/DEBIT LIMITS    !!"), "");
  EXPECT_NE(shot("Report File: LIMITS.TXT"), "");
  const std::string red = shot("Adjust the Account Warning Limits?    Y/N");
  ASSERT_NE(red, "");
  EXPECT_EQ(column(red, 11, "Adjust the Account Warning Limits?    Y/N"), 19) << red;
  const std::string form = shot("ACCOUNTS WILL BE FLAGGED WHEN OUTSIDE THESE LIMITS");
  ASSERT_NE(form, "");
  EXPECT_EQ(column(form, 11, "ACCOUNTS WILL BE FLAGGED WHEN OUTSIDE THESE LIMITS"), 10);
  EXPECT_EQ(column(form, 13, "In the BLACK    Warning Limit is    20.00"), 10);
  EXPECT_EQ(column(form, 14, "In the RED      Warning Limit is    50.00"), 10);
  EXPECT_NE(shot("All accounts are within WARNING LIMITS -100.00 & 20.00  Adjust?   Y/N"), "");
  // The menu comes back without its flag.
  EXPECT_NE(shots.back().find("Credit/Debit limits (Report & Set)"), std::string::npos);
  EXPECT_EQ(shots.back().find("ACCOUNTS EXCEEDING"), std::string::npos);
  const db::Table& p = store::parms_record();
  EXPECT_EQ(p.get_money("MAXCRED"), db::Money::from_pence(2000));
  EXPECT_EQ(p.get_money("MAXDEBT"), db::Money::from_pence(10000));
}

TEST_F(AccountScreens, BrowseModeShowsTheLimitsButKeepsThem) {
  entry("DEEP,DORA", -6000);
  ui::settings().LOOK = true;
  capture_at_keys();
  keys("{ESC}Y");
  EXPECT_TRUE(MAXLIMITS(true));
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(shot("ACCOUNTS WILL BE FLAGGED"), "");
  EXPECT_EQ(store::parms_record().get_money("MAXDEBT"), db::Money::from_pence(5000));
}

TEST_F(AccountScreens, TheSummaryMenusOpenOnTheLastChoice) {
  entry("RICH,ROB", 2500);
  entry("POOR,PAT", -700);
  capture_at_keys();
  // Account Summary; type 5; sorted on Balance, the report left with Esc; Esc from both menus
  // and from the reports menu.
  keys("{ENTER}{DOWN*4}{ENTER}{DOWN}{ENTER}{ESC}{ESC}{ESC}{ESC}");
  app::TACCREPS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_NE(shot("REPORTS"), "");
  EXPECT_NE(shot("Account Summary / Select report type    (ESC exits)"), "");
  EXPECT_NE(shot("Account Summary/Select sort order    (ESC exits)"), "");
  EXPECT_NE(shot("Report File: ACCOUNT.TXT"), "");
  std::string text = club.read("ACCOUNT.TXT");
  EXPECT_NE(text.find("   1 accounts in credit      Sorted on Balance"), std::string::npos) << text;
  EXPECT_EQ(text.find("POOR,PAT"), std::string::npos);

  // Again: each menu opens on its last choice.
  club.write("ACCOUNT.TXT", "");
  keys("{ENTER}{ENTER}{ENTER}{ESC}{ESC}{ESC}{ESC}");
  app::TACCREPS();
  EXPECT_EQ(keys_left(), 0u);
  text = club.read("ACCOUNT.TXT");
  EXPECT_NE(text.find("   1 accounts in credit      Sorted on Balance"), std::string::npos) << text;
}

}  // namespace
}  // namespace tbk::accounts
