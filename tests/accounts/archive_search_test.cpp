#include "accounts/archive_search.h"

#include <gtest/gtest.h>

#include "accounts/name_list.h"
#include "archive_fixture.h"

namespace tbk::accounts {
namespace {

using test::E;

class ArchiveSearch : public test::ArchiveTest {
 protected:
  // How many of the captured screens show the text.
  int screens_with(std::string_view text) const {
    int n = 0;
    for (std::size_t at = 0; (at = shots.find(text, at)) != std::string::npos; at += text.size())
      ++n;
    return n;
  }
  // The archive levels the search stopped at to ask or show something, in order.
  std::vector<int> levels_stopped_at() const {
    const std::string_view mark = "Searching archive level ";
    std::vector<int> out;
    for (std::size_t at = 0; (at = shots.find(mark, at)) != std::string::npos; ++at) {
      const int level = std::stoi(shots.substr(at + mark.size(), 3));
      if (out.empty() || out.back() != level) out.push_back(level);
    }
    return out;
  }
  static E in(const char* name, int month) {
    return E(name).dr("1.00").c('F').on(ymd(2023, month, 1));
  }
};

TEST_F(ArchiveSearch, NamesTurnedDownAtTheFirstLevelAreNotOfferedAgain) {
  archive(1, {in("SMITH,JOHN", 1), in("SMITHSON,BOB", 1)});
  archive(2, {in("SMITH,JOHN", 3)}, true);  // hidden ones are searched too
  archive(3, {in("SMITH,JOHN", 5), in("SMITHERS,ANN", 5), in("SMYTHE,JO", 5)});
  capture();
  // Esc at level 1; at level 3 SMITHSON is chosen, his statement shown and left; no new
  // account; on to an earlier archive: there is none.
  keys("{ESC}{ENTER}{ESC}N{ENTER}x");
  FINDARC2("SMITH");
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_EQ(screens_with("Select if found,  or ESC continues search"), 2);
  // SMITH,JOHN was offered once only, with SMITHERS,ANN; SMYTHE never.
  EXPECT_EQ(screens_with("SMITHERS,ANN"), 1);
  EXPECT_EQ(shots.find("SMYTHE"), std::string::npos);
  EXPECT_NE(shots.find("Searching archive level   3 for SMITH"), std::string::npos);
  EXPECT_EQ(levels_stopped_at(), (std::vector<int>{1, 3}));
  EXPECT_NE(shots.find("Bob Smithson"), std::string::npos);  // his statement
  EXPECT_NE(shots.find("SMITHSON,BOB has no current account.  Start a NEW one?     Y/N"),
            std::string::npos);
  EXPECT_NE(shots.find("No more to search. SMITHSON,BOB"), std::string::npos);
  EXPECT_EQ(acc().reccount(), 0u);
}

TEST_F(ArchiveSearch, TheSearchGoesOnInTheDirectionAskedPastArchivesWithoutThePerson) {
  archive(1, {in("SMITH,JOHN", 1)});
  archive(2, {in("JONES,AMY", 3)});
  archive(3, {in("SMITH,JOHN", 5)});
  add(E("SMITH,JOHN").dr("1.00"));  // he has an account: no offer
  SET_ALLNAM();
  capture();
  // Chosen at level 1; earlier: level 3 (2 does not hold him); later: back to level 1; later:
  // nothing after the newest.
  keys("{ENTER}{ESC}{ENTER}{ESC}{DOWN}{ENTER}{ESC}{DOWN}{ENTER}x");
  FINDARC2("SMI");
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_EQ(levels_stopped_at(), (std::vector<int>{1, 3, 1}));
  EXPECT_EQ(shots.find("has no current account"), std::string::npos);
  EXPECT_NE(shots.find("No more to search. SMITH,JOHN"), std::string::npos);
}

TEST_F(ArchiveSearch, SomebodyWithoutAnAccountCanBeReinstatedWithAZeroEntry) {
  archive(1, {bfwd("GONE,GARY", "-12.00", ymd(2023, 1, 1)), in("GONE,GARY", 2)});
  capture();
  keys("{ENTER}{ESC}Yx{ESC}");
  FINDARC2("GONE");
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_NE(shots.find("Statement for GONE,GARY is in PERSONAL ACCOUNTS.  Hit a key"),
            std::string::npos);
  ASSERT_EQ(acc().reccount(), 1u);
  EXPECT_EQ(db::TRIM(acc().rec_at(1).get_str("DETAILS")), "New Account");
  EXPECT_EQ(GET_BAL("GONE,GARY"), db::Money());  // not the archived balance
  EXPECT_TRUE(IN_ALLNAME("GONE,GARY"));
  // In browse mode the answer changes nothing.
  archive(2, {in("LOST,LEN", 3)});
  ui::settings().LOOK = true;
  keys("{ENTER}{ESC}Yx{ESC}");  // the browse-mode message ended by the x
  FINDARC2("LOST");
  EXPECT_EQ(acc().reccount(), 1u);
}

TEST_F(ArchiveSearch, NothingFoundAndNoArchivesAreSaid) {
  capture();
  FINDARC2("ANY");
  EXPECT_EQ(db::ALLTRIM(seen_row(19)), "No archives to search.");
  archive(1, {in("SMITH,JOHN", 1)});
  keys("x");
  FINDARC2("ZED");
  EXPECT_NE(shots.find("Nothing found for ZED"), std::string::npos);
  EXPECT_TRUE(played("BADTONE"));
}

TEST_F(ArchiveSearch, ADamagedArchiveIsNamedAndTheSearchGoesOn) {
  archive(1, {in("SMITH,JOHN", 1)});
  club.write("_A000002.DBF", "not a table at all");
  capture();
  keys("x{ENTER}{ESC}N{ESC}");
  FINDARC2("SMITH");
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_NE(shots.find("_A000002.DBF is damaged and cannot be read.  Hit a key"),
            std::string::npos);
  EXPECT_EQ(levels_stopped_at(), (std::vector<int>{1, 2}));  // the message, then his statement
  EXPECT_NE(shots.find("John Smith"), std::string::npos);
  EXPECT_EQ(club.read("_A000002.DBF"), "not a table at all");
}

TEST_F(ArchiveSearch, TheSurnameIsAskedAndUpperCased) {
  archive(1, {in("SMITH,JOHN", 1)});
  capture();
  keys("smi{ENTER}{ESC}x");
  FINDARC1();
  EXPECT_NE(shots.find(" Enter Surname (Or first part of)"), std::string::npos);
  EXPECT_NE(shots.find("Searching archive level   1 for SMI"), std::string::npos);
  shots.clear();
  keys("{ENTER}");  // blank: no search
  FINDARC1();
  EXPECT_EQ(shots.find("Searching"), std::string::npos);
}

}  // namespace
}  // namespace tbk::accounts
