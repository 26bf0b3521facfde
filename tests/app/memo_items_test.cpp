// The memos as the whole program reaches them: the main menu's flag and item, and the offer of a
// member's memos when the personal account menu opens the account.
#include <gtest/gtest.h>

#include "accounts/name_list.h"
#include "accounts/personal.h"
#include "app/tasks.h"
#include "app_fixture.h"
#include "platform/os/text_file.h"
#include "store/filecheck.h"
#include "store/open_tables.h"

namespace tbk::app {
namespace {

class MemoItems : public test::AppTest {
 protected:
  MemoItems() {
    store::FILECHECK();
    store::OPEN_DBF_N();
    store::set_account_view(*db::areas().table("ACC"));
    db::Table& pilots = *db::areas().table("PILOTS");
    pilots.append_blank();
    pilots.put_str("NAME", "SMITH,JOHN");
    pilots.put_str("MEMB_CODE", "A");
    pilots.commit();
    accounts::SET_ALLNAM();
    db::areas().select(1);
    os::write_text_file(club.path("MITHJOHN.MLT"), "John's glider is ready\r\n");
  }
  int shots_with(std::string_view text) const {
    int n = 0;
    for (const auto& s : shots) n += s.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(MemoItems, TheFlagShowsUntilTheLastInboxMemoIsDeleted) {
  capture_at_keys();
  // Item 5; "View Inbox/Outbox" (highlighted first); the one name; Delete; yes; Esc from the
  // memo menu; then Esc and QUIT.
  keys("{DOWN*4}{ENTER}{ENTER}{ENTER}{DOWN*2}{ENTER}Y{ESC}{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_FALSE(club.exists("MITHJOHN.MLT"));
  ASSERT_FALSE(shots.empty());
  EXPECT_NE(shots.front().find("MEMOS    (THERE ARE SOME TO READ)         !!"), std::string::npos);
  EXPECT_NE(shots.front().find("!! ITEMS NEED ATTENTION !!"), std::string::npos);
  // The main menu as the Esc found it, back from the memo menu.
  const std::string& after = shots[shots.size() - 2];
  EXPECT_NE(after.find("Send memo"), std::string::npos);
  EXPECT_EQ(after.find("ITEMS NEED ATTENTION"), std::string::npos);
}

TEST_F(MemoItems, AMemoForAStrangerRaisesNoFlag) {
  std::filesystem::remove(club.path("MITHJOHN.MLT"));
  os::write_text_file(club.path("NOBODY_X.MLT"), "Tell SMITH,JOHN\r\n");
  capture_at_keys();
  keys("{ESC}{ENTER}");
  TASKS();
  EXPECT_EQ(shots_with("MEMOS    (THERE ARE SOME TO READ)"), 0);
  EXPECT_GT(shots_with("Send memo"), 0);
}

TEST_F(MemoItems, OpeningAnAccountOffersTheMembersMemos) {
  capture_at_keys();
  // SMITH,JOHN is the second name (after the seed member); not now; Esc from his account; Esc.
  keys("{DOWN}{ENTER}N{ESC}{ESC}");
  EXPECT_FALSE(accounts::PERSONAL());
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(shots_with("Memo from SMITH,JOHN.  Read it?      Y/N"), 1);
  EXPECT_TRUE(club.exists("MITHJOHN.MLT"));
}

}  // namespace
}  // namespace tbk::app
