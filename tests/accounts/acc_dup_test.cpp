#include "accounts/acc_dup.h"

#include <gtest/gtest.h>

#include "ledger_fixture.h"

namespace tbk::accounts {
namespace {

using test::E;
using test::gbp;

class Duplicates : public test::LedgerTest {
 protected:
  std::vector<std::string> details_left() {
    std::vector<std::string> out;
    for (std::uint32_t n = 1; n <= acc().reccount(); ++n)
      out.push_back(db::TRIM(acc().rec_at(n).get_str("DETAILS")));
    return out;
  }
};

TEST_F(Duplicates, RunsOfIdenticalEntriesKeepTheirFirst) {
  const E same = E("TWICE,TED").cr("5.00").c('f').how('S').st('L').sec(4242).det("same");
  add(E(same).det("first"));
  add(E("OTHER,OLLY").dr("1.00").c('F').sec(4242).det("other"));
  add(E(same).det("first"));
  add(E(same).det("first"));
  add(E(same).det("first").ctax("0.83"));  // the VAT parts are not compared
  // Differing in one compared field each: all stay. (Each is compared with the entry before it
  // in stamp, name, amount and date order, so an entry equal to the first but coming after
  // one of these would stay too.)
  add(E(same).det("details differ"));
  add(E(same).det("first").how('Q'));
  add(E(same).det("first").c('t'));
  add(E(same).det("first").st('A'));
  add(E(same).det("first").sec(4243));
  add(E(same).det("first").on(db::Date::from_ymd(2023, 8, 2)));
  add(E(same).det("first").cr("5.01"));
  // Archived entries are checked too (the filter is lifted).
  add(E("GONE,GUY").dr("3").c('F').st('D').det("archived"));
  add(E("GONE,GUY").dr("3").c('F').st('D').det("archived"));

  db::areas().select(3);
  ACCDUP();
  EXPECT_EQ(db::areas().selected(), 3);
  EXPECT_EQ(details_left(),
            (std::vector<std::string>{"first", "other", "details differ", "first", "first", "first",
                                      "first", "first", "first", "archived"}));
  // Back to the account view, in name order, at the top.
  EXPECT_TRUE(acc().has_filter());
  ASSERT_NE(acc().order(), nullptr);
  EXPECT_EQ(acc().order()->name(), "ACC");
  EXPECT_EQ(acc().indexes().size(), 1u);
  EXPECT_EQ(db::TRIM(acc().get_str("NAME")), "OTHER,OLLY");
  EXPECT_EQ(GET_BAL("GONE,GUY"), db::Money());
}

TEST_F(Duplicates, TwoEntriesDifferingOnlyInDetailsBothStay) {
  add(E("PAIR,PAT").dr("2.00").c('F').sec(7).det("Winch"));
  add(E("PAIR,PAT").dr("2.00").c('F').sec(7).det("Aerotow"));
  EXPECT_EQ(ACCDUP1(), 0);
  EXPECT_EQ(acc().reccount(), 2u);
}

TEST_F(Duplicates, ThreeIdenticalBecomeOne) {
  for (int i = 0; i < 3; ++i) add(E("TRIO,TIM").dr("2.00").c('F').sec(9).det("Winch"));
  acc().index_on("ACCDATE", db::field_key(acc(), "DATE"));
  ACCDUP();
  EXPECT_EQ(acc().reccount(), 1u);
  EXPECT_EQ(GET_BAL("TRIO,TIM"), gbp("-2.00"));
  EXPECT_EQ(acc().indexes().size(), 1u);
  EXPECT_EQ(acc().order()->name(), "ACC");
}

}  // namespace
}  // namespace tbk::accounts
