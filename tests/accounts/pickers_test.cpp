/*
 * Drives the name pickers with scripted keys and checks what they return, what they draw and which
 * search text they keep. A test first adds members; those that use the built name list then call
 * SET_ALLNAM, since type_ahead moves within that table. Keys are queued before a picker is called,
 * because the call runs until a key ends it. Screens are copied at each key read, as the picker
 * has put the old screen back by the time it returns.
 */
#include "accounts/pickers.h"

#include <gtest/gtest.h>

#include "accounts/accounts_state.h"
#include "accounts/name_list.h"
#include "ledger_fixture.h"

namespace tbk::accounts {
namespace {

using test::gbp;

class Pickers : public test::LedgerTest {
 protected:
  // Members go in first and the list is built once after them, so a test that posts money later
  // has to build it again.
  void names(std::initializer_list<const char*> list) {
    for (const char* n : list) member(n, 'A');
    SET_ALLNAM();
  }
  std::string at() { return db::TRIM(allname().get_str("NAME")); }
};

TEST_F(Pickers, TypeAheadBuildsOnItsTextAndStartsAgainFromOneLetter) {
  names({"ADAMS,ANN", "BAKER,BEN", "BRAND,BOB", "BROWN,BEA", "CLARK,CY"});
  db::Table& a = allname();
  std::string search;
  // The search text belongs to the caller and grows across calls: b gives B, then R gives BR,
  // which moves the pointer from BAKER to BRAND. Lower case is folded to capitals.
  EXPECT_TRUE(type_ahead(a, search, 'b'));
  EXPECT_EQ(at(), "BAKER,BEN");
  EXPECT_TRUE(type_ahead(a, search, 'R'));
  EXPECT_EQ(search, "BR");
  EXPECT_EQ(at(), "BRAND,BOB");
  // No BRZ, no Z: the list stays, the text is Z.
  EXPECT_FALSE(type_ahead(a, search, 'Z'));
  EXPECT_EQ(search, "Z");
  EXPECT_EQ(at(), "BRAND,BOB");
  // No ZC: C alone finds CLARK.
  EXPECT_TRUE(type_ahead(a, search, 'c'));
  EXPECT_EQ(search, "C");
  EXPECT_EQ(at(), "CLARK,CY");
  // Each search leaves a Home keystroke for the browse.
  EXPECT_EQ(term::inkey(), term::key::Home);
}

TEST_F(Pickers, TypeAheadOnToAnotherFirstLetter) {
  names({"BAKER,BEN", "BRAND,BOB", "ZULU,ZAC"});
  std::string search;
  type_ahead(allname(), search, 'B');
  type_ahead(allname(), search, 'R');
  EXPECT_TRUE(type_ahead(allname(), search, 'Z'));
  EXPECT_EQ(at(), "ZULU,ZAC");
  EXPECT_EQ(search, "Z");
}

TEST_F(Pickers, AllLibShowsPromptHeadingsAndEndsOnTheBar) {
  names({"ADAMS,ANN", "BAKER,BEN", "BRAND,BOB"});
  credit("BAKER,BEN", "3.25");
  // The list made by names() is older than this credit, so it is built again before the picker
  // shows balances.
  SET_ALLNAM();
  const std::string before = screen();
  term::Screen seen;
  // Each key read overwrites the copy, so what remains is the screen at the Enter, after Down has
  // moved the bar to the second name.
  term::console().keyboard().on_read([&](int) { seen = term::console().screen(); });
  keys("{DOWN}{ENTER}");
  db::areas().select(9);
  EXPECT_EQ(db::TRIM(ALL_LIB("Transfer to who?")), "BAKER,BEN");
  EXPECT_EQ(term::lastkey(), term::key::Enter);
  EXPECT_EQ(db::areas().selected(), 9);
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(seen.row_bytes(4, 11, 41), db::PADC("Transfer to who?", 41));
  EXPECT_EQ(seen.row_bytes(5, 11, 41), db::PADR(" NAME           CLASS      BALANCE", 41));
  // The list starts on row 6, so row 7 is the second name. The balance ends in the 34th column,
  // under the last letter of BALANCE.
  EXPECT_EQ(seen.row_bytes(7, 11, 34), "BAKER,BEN       FULL          3.25");
  EXPECT_EQ(seen.row_bytes(3, 10, 1), "\xDA");  // the frame
  EXPECT_EQ(seen.row_bytes(23, 52, 1), "\xD9");
  // Frame in HILITE_COL, prompt and headings in HEAD_COL, the list in LIST_COL.
  const auto& s = ui::settings();
  EXPECT_EQ(seen.at(3, 10).attr, term::parse_colour(s.HILITE_COL).standard());
  EXPECT_EQ(seen.at(4, 11).attr, term::parse_colour(s.HEAD_COL).standard());
  EXPECT_EQ(seen.at(5, 51).attr, term::parse_colour(s.HEAD_COL).standard());
  EXPECT_EQ(seen.at(6, 11).attr, term::parse_colour(s.LIST_COL).standard());
}

TEST_F(Pickers, AllLibStartsOnTheGivenNameOrTheFirst) {
  names({"ADAMS,ANN", "BAKER,BEN", "BRAND,BOB"});
  keys("{ENTER}");
  EXPECT_EQ(db::TRIM(ALL_LIB("who?", "BRAND,BOB")), "BRAND,BOB");
  keys("{ENTER}");
  // A name that is not in the list puts the bar on the first row instead of failing.
  EXPECT_EQ(db::TRIM(ALL_LIB("who?", "NOBODY,NED")), "ADAMS,ANN");
  keys("{ESC}");  // Esc returns the name under the bar; the caller looks at the key
  EXPECT_EQ(db::TRIM(ALL_LIB("who?", "BAKER,BEN")), "BAKER,BEN");
  EXPECT_EQ(term::lastkey(), term::key::Esc);
}

TEST_F(Pickers, EachBrowserKeepsItsOwnSearchText) {
  names({"ADAMS,ANN", "BAKER,BEN", "BRAND,BOB"});
  // The text outlives the call in accounts_state(), so the A typed at the next ALL_LIB extends BR
  // to BRA rather than starting from A.
  keys("BR{ENTER}");
  EXPECT_EQ(db::TRIM(ALL_LIB("who?")), "BRAND,BOB");
  EXPECT_EQ(accounts_state().all_search, "BR");
  keys("A{ENTER}");  // BRA finds BRAND again
  EXPECT_EQ(db::TRIM(ALL_LIB("who?")), "BRAND,BOB");
  keys("A{ENTER}");  // the other picker's text is its own: A finds ADAMS
  EXPECT_EQ(db::TRIM(ALLWHO_LIB("who?")), "ADAMS,ANN");
  EXPECT_EQ(accounts_state().allwho_search, "A");
}

TEST_F(Pickers, ContactDetailsOfTheMemberUnderTheBar) {
  member("ADAMS,ANN", 'A');
  member("BAKER,BEN", 'B');
  pilots().go_to(2);
  pilots().put_str("ADDR1", "1 High Street");
  pilots().put_str("PHONE", "01234 567890");
  pilots().put_str("OWNS", "K13");
  pilots().commit();
  std::vector<term::Screen> seen;
  term::console().keyboard().on_read([&](int) { seen.push_back(term::console().screen()); });
  keys("B{ESC}");
  db::areas().select(9);
  NAD_LIB(true);
  EXPECT_EQ(db::areas().selected(), 9);
  ASSERT_GE(seen.size(), 2u);
  const term::Screen& first = seen.front();
  EXPECT_EQ(first.row_bytes(18, 1, 49), db::PADR(" FULL Member", 49));
  EXPECT_EQ(first.row_bytes(17, 26, 4), "    ");
  const term::Screen& last = seen.back();
  // Only 25 columns are compared here, against 49 above, because Baker's OWNS panel starts at
  // column 26; Adams owns nothing, so his row is blank there.
  EXPECT_EQ(last.row_bytes(18, 1, 25), db::PADR(" TRIAL Member", 25));
  EXPECT_EQ(last.row_bytes(17, 26, 4), "OWNS");
  EXPECT_EQ(last.row_bytes(18, 26, 3), "K13");
  EXPECT_EQ(last.row_bytes(19, 1, 14), " 1 High Street");
  EXPECT_EQ(last.row_bytes(24, 1, 13), " 01234 567890");
}

}  // namespace
}  // namespace tbk::accounts
