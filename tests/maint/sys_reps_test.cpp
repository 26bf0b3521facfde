// The system reports menu: each item runs its report, the menu comes back on the item last
// chosen, and Esc leaves it.
#include "maint/sys_reps.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/reports_menu.h"
#include "store/filecheck.h"
#include "store/open_tables.h"

namespace tbk::maint {
namespace {

class SysRepsTest : public test::AppTest {
 protected:
  SysRepsTest() {
    store::FILECHECK();
    store::OPEN_DBF_N();
    ui::settings().CLUB_NAME = "DOWNLAND GLIDING CLUB";
  }
};

TEST_F(SysRepsTest, MenuOffersTheTwoReports) {
  EXPECT_EQ(ui::menu_texts(sys_reps_menu()),
            (std::vector<std::string>{"Program Version Details", "System Setup"}));
  EXPECT_TRUE(ui::placeholder_texts(sys_reps_menu()).empty());
  capture_at_keys();
  keys("{ESC}");
  SYS_REPS();
  EXPECT_TRUE(shot_with("SYSTEM REPORTS"));
  EXPECT_TRUE(shot_with("Program Version Details"));
  EXPECT_FALSE(club.exists("TPVDR.TXT"));
  EXPECT_FALSE(club.exists("SETUP.TXT"));
}

TEST_F(SysRepsTest, EachItemRunsItsReportAndTheMenuComesBackOnIt) {
  struct Case {
    const char* keys;  // in the menu, in each report's viewer, in the menu again
    bool version, setup;
  };
  const Case cases[] = {
      {"{ENTER}{ESC}{ESC}", true, false},
      // Enter on the item that comes back highlighted runs the setup summary again.
      {"{DOWN}{ENTER}{ESC}{ENTER}{ESC}{ESC}", false, true},
      {"{DOWN}{ENTER}{ESC}{UP}{ENTER}{ESC}{ESC}", true, true},
  };
  for (const Case& c : cases) {
    for (const char* f : {"TPVDR.TXT", "SETUP.TXT"}) std::filesystem::remove(club.path(f));
    capture_at_keys();
    shots.clear();
    keys(c.keys);
    SYS_REPS();
    EXPECT_EQ(keys_left(), 0u) << c.keys;
    EXPECT_EQ(club.exists("TPVDR.TXT"), c.version) << c.keys;
    EXPECT_EQ(club.exists("SETUP.TXT"), c.setup) << c.keys;
  }
}

TEST_F(SysRepsTest, ReachedFromTheReportsMenu) {
  capture_at_keys();
  // The reports menu's second last item; the setup summary; out of the viewer and both menus.
  keys("{END}{UP}{ENTER}{DOWN}{ENTER}{ESC}{ESC}{ESC}");
  app::TACCREPS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("SYSTEM REPORTS"));
  EXPECT_TRUE(club.exists("SETUP.TXT"));
}

}  // namespace
}  // namespace tbk::maint
