#include "accounts/archive_browse.h"

#include <gtest/gtest.h>

#include "accounts/accounts_state.h"
#include "accounts/name_list.h"
#include "accounts/personal.h"
#include "accounts/statements.h"
#include "archive_fixture.h"

namespace tbk::accounts {
namespace {

using test::E;

class ArchiveBrowse : public test::ArchiveTest {
 protected:
  void two_archives() {
    archive(1, {E("SMITH,JOHN").dr("3.00").on(ymd(2023, 1, 5)),
                E("ADAMS,ANN").cr("1.00").on(ymd(2023, 2, 1))});
    archive(2, {E("ADAMS,ANN").cr("2.00").on(ymd(2023, 2, 1)),
                E("JONES,AMY").cr("5.00").on(ymd(2023, 3, 1)),
                E("SMITH,JOHN").dr("4.00").on(ymd(2023, 7, 31))});
  }
};

TEST_F(ArchiveBrowse, OpensAtThePersonAndStepsThroughTheLevels) {
  two_archives();
  capture();
  // F2 to the earlier archive, F2 again (there is none), F8 back, F8 out.
  keys("{F2}{F2}x{F8}{F8}");
  ACC_ARC("SMITH,JOHN");
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_NE(shots.find("01/02/23 to 31/07/23   (Archive Level 1)"), std::string::npos);
  EXPECT_NE(shots.find("05/01/23 to 01/02/23   (Archive Level 2)"), std::string::npos);
  EXPECT_NE(shots.find("No earlier archives"), std::string::npos);
  EXPECT_NE(
      shots.find("TYPE NAME To SEEK   ENTER for STATEMENT  F2 earlier  F8 later   (ESC exits)"),
      std::string::npos);
  // The first screen had the bar on SMITH,JOHN, the third row of the list.
  const std::string first = shots.substr(0, shots.find("(Archive Level 2)"));
  EXPECT_NE(first.find("SMITH,JOHN"), std::string::npos);
}

TEST_F(ArchiveBrowse, LettersSeekEnterShowsTheStatementEscAsksFirst) {
  two_archives();
  capture();
  // J to JONES; Enter: her statement, left with Esc; Right is undone; Esc, no; Esc, yes.
  keys("J{ENTER}{ESC}{RIGHT}{ESC}N{ESC}Y");
  ACC_ARC("NOBODY,HERE");
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_EQ(accounts_state().arc_search, "J");
  ASSERT_TRUE(club.exists(statement_file("JONES,AMY")));
  EXPECT_NE(club.read(statement_file("JONES,AMY")).find("(1 archive(s) down)"), std::string::npos);
  EXPECT_NE(shots.find("Exit Browser?         Y/N"), std::string::npos);
}

TEST_F(ArchiveBrowse, ThePersonalMenuReachesTheArchives) {
  two_archives();
  member("SMITH,JOHN", 'A');
  add(bfwd("SMITH,JOHN", "-7.00", ymd(2023, 8, 1)).st('A'));
  SET_ALLNAM();
  capture();
  // Latest statement: only a brought-forward entry here, so the newest archive's; then Browse
  // archives, left at once with F8.
  keys("{ENTER}{ESC}{DOWN}{ENTER}{F8}{ESC}");
  EXPECT_FALSE(PERS_01("SMITH,JOHN", 1));
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_NE(club.read(statement_file("SMITH,JOHN")).find("(1 archive(s) down)"), std::string::npos);
  EXPECT_NE(shots.find("(Archive Level 1)"), std::string::npos);
}

TEST_F(ArchiveBrowse, NoArchivesSaySo) {
  capture();
  keys("x");
  ACC_ARC("SMITH,JOHN");
  EXPECT_NE(shots.find("No Account Archives yet.   Hit a key."), std::string::npos);
}

}  // namespace
}  // namespace tbk::accounts
