/*
 * Tests two views of the same people: lookups that place a name by its class letter and flags in
 * the member list, and the names list that SET_ALLNAM builds from members and account entries
 * together. The lookup tests put in a few members and ask about each; the names-list test adds
 * ledger entries, rebuilds the list and reads it back row by row.
 */
#include "accounts/name_list.h"

#include <gtest/gtest.h>

#include "accounts/members.h"
#include "ledger_fixture.h"

namespace tbk::accounts {
namespace {

using test::E;
using test::gbp;

class Members : public test::LedgerTest {};

// The letters stand in order of class name, not of letter, so D comes before B.
TEST_F(Members, ClassStringsFollowClassNameOrder) {
  EXPECT_EQ(CLUBSTRING(), "AC");
  EXPECT_EQ(TEMPSTRING(), "DB");
}

TEST_F(Members, Categories) {
  member("FULL,FRED", 'A');
  member("TRIAL,TOM", 'B');
  member("GONE,GARY", 'C', /*non_memb=*/true);
  member("ODD,OLIVE", 'Q');  // a slot without a class
  member("BLANK,BEA", ' ');
  struct {
    const char* name;
    bool club, temp, notmemb, non_mem;
  } cases[] = {
      {"FULL,FRED", true, false, false, false},  {"TRIAL,TOM", false, true, false, false},
      {"GONE,GARY", true, false, false, true},  // expired: in the list, but a non-member
      {"ODD,OLIVE", false, false, false, false}, {"BLANK,BEA", false, false, false, false},
      {"FULL", false, false, true, true},  // exact: FULL is not FULL,FRED
      {"NEVER,NED", false, false, true, true},
  };
  // Parks the member table on record 2 and selects area 9, so that the checks after the loop fail
  // if a lookup moves either without putting it back.
  pilots().go_to(2);
  db::areas().select(9);
  for (const auto& c : cases) {
    EXPECT_EQ(IS_CLUBMEM(c.name), c.club) << c.name;
    EXPECT_EQ(IS_TEMPMEM(c.name), c.temp) << c.name;
    EXPECT_EQ(IS_NOTMEMB(c.name), c.notmemb) << c.name;
    EXPECT_EQ(IS_NON_MEM(c.name), c.non_mem) << c.name;
  }
  EXPECT_EQ(pilots().recno(), 2u);
  EXPECT_EQ(db::areas().selected(), 9);
}

TEST_F(Members, ClassNameOfAPerson) {
  member("FULL,FRED", 'A');
  member("ODD,OLIVE", 'Q');
  member("BLANK,BEA", ' ');
  // The name is padded to eight characters, the length of "Unknown?", which covers a letter
  // without a class, a blank one and a person not in the list.
  EXPECT_EQ(MEMBER_CLA("FULL,FRED"), "FULL    ");
  EXPECT_EQ(MEMBER_CLA("ODD,OLIVE"), "Unknown?");
  EXPECT_EQ(MEMBER_CLA("BLANK,BEA"), "Unknown?");
  EXPECT_EQ(MEMBER_CLA("NEVER,NED"), "Unknown?");
}

class NameList : public test::LedgerTest {
 protected:
  struct Row {
    std::string name, cls;
    db::Money balance;
  };
  std::vector<Row> rows() {
    std::vector<Row> out;
    db::Table& a = allname();
    for (a.go_top(); !a.eof(); a.skip())
      out.push_back({db::TRIM(a.get_str("NAME")), a.get_str("CLASS"), a.get_money("BALANCE")});
    return out;
  }
};

TEST_F(NameList, MembersAndEveryoneWithEntriesOnceEach) {
  member("ZED,ZOE", 'A');
  member("ABLE,AMY", 'B');
  member("ABLE,AMY", 'B');  // twice in the member list, once in the names list
  credit("ZED,ZOE", "10.00");
  debit("ZED,ZOE", "2.50");
  credit("FORMER,FAY", "4.00");               // left the club, still has an account
  add(E("ARCHIVED,ART").cr("9.00").st('D'));  // only archived entries, not a member
  add(E("MIDDLE,MO").dr("1.00").c('F').st('L'));

  // The screen row and the selected area must outlast the rebuild; the stale record put in between
  // must not.
  const auto under = term::console().screen().row_text(23);
  allname().append_blank();  // whatever was there goes
  allname().put_str("NAME", "STALE,SAM");
  allname().commit();
  db::areas().select(3);
  SET_ALLNAM();
  EXPECT_EQ(db::areas().selected(), 3);
  EXPECT_EQ(term::console().screen().row_text(23), under);

  auto r = rows();
  // Five different names went in, but ARCHIVED,ART has just a status D entry and is no member,
  // which leaves four. The status L entry of MIDDLE,MO does count.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].name, "ABLE,AMY");
  EXPECT_EQ(r[0].cls, "TRIAL   ");
  EXPECT_EQ(r[0].balance, db::Money());
  EXPECT_EQ(r[1].name, "FORMER,FAY");
  EXPECT_EQ(r[1].cls, "Unknown?");
  EXPECT_EQ(r[1].balance, gbp("4.00"));
  EXPECT_EQ(r[2].name, "MIDDLE,MO");
  EXPECT_EQ(r[2].balance, gbp("-1.00"));
  EXPECT_EQ(r[3].name, "ZED,ZOE");
  EXPECT_EQ(r[3].cls, "FULL    ");
  EXPECT_EQ(r[3].balance, gbp("7.50"));

  EXPECT_TRUE(IN_ALLNAME("FORMER,FAY"));
  EXPECT_FALSE(IN_ALLNAME("ARCHIVED,ART"));
  EXPECT_FALSE(IN_ALLNAME("STALE,SAM"));
  EXPECT_FALSE(IN_ALLNAME("ZED"));
}

}  // namespace
}  // namespace tbk::accounts
