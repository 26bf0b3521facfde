#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "db_fixture.h"
#include "platform/os/error_handler.h"

namespace tbk::db {
namespace {

using testing::DbTest;

// One move and the state after it: {recno, bof, eof, found}.
struct Step {
  std::string op;  // top, bottom, skip, goto, seek, soft, locate
  std::string arg;
  NavState want;
};

constexpr bool T = true, F = false;

void run(Table& t, const std::vector<Step>& steps) {
  int i = 0;
  for (const Step& s : steps) {
    ++i;
    if (s.op == "top")
      t.go_top();
    else if (s.op == "bottom")
      t.go_bottom();
    else if (s.op == "skip")
      t.skip(std::stoll(s.arg));
    else if (s.op == "goto")
      t.go_to(static_cast<std::uint32_t>(std::stoul(s.arg)));
    else if (s.op == "seek")
      t.seek(s.arg, false);
    else if (s.op == "soft")
      t.seek(s.arg, true);
    else if (s.op == "locate")
      t.locate([&](const Rec& r) { return TRIM(r.get_str("NAME")) == s.arg; });
    else if (s.op == "continue")
      t.continue_locate();
    else
      FAIL() << s.op;
    const NavState got = t.state();
    EXPECT_EQ(got, s.want) << "step " << i << " " << s.op << " " << s.arg << ": got {" << got.recno
                           << "," << got.bof << "," << got.eof << "," << got.found << "}";
  }
}

TEST_F(DbTest, NavigationOnAnEmptyTable) {
  auto t = names_table("EMPTY.DBF", {});
  run(*t, {{"top", "", {1, T, T, F}},
           {"bottom", "", {1, T, T, F}},
           {"skip", "1", {1, F, T, F}},
           {"skip", "-1", {1, T, T, F}},
           {"goto", "1", {1, T, T, F}},
           {"locate", "A", {1, F, T, F}}});
  EXPECT_EQ(t->get_str("NAME"), std::string(10, ' '));  // the phantom record is blank
  EXPECT_EQ(t->get_num("N"), 0);
}

TEST_F(DbTest, NavigationPastEitherEnd) {
  auto t = names_table("T.DBF", {"A", "B", "C"});
  run(*t, {{"top", "", {1, F, F, F}},
           {"skip", "-1", {1, T, F, F}},
           {"skip", "1", {2, F, F, F}},
           {"skip", "5", {4, F, T, F}},
           {"skip", "1", {4, F, T, F}},
           {"skip", "-1", {3, F, F, F}},
           {"skip", "-2", {1, F, F, F}},
           {"skip", "-1", {1, T, F, F}},
           {"bottom", "", {3, F, F, F}},
           {"skip", "1", {4, F, T, F}},
           {"goto", "0", {4, T, T, F}},
           {"goto", "9", {4, T, T, F}},
           {"goto", "2", {2, F, F, F}},
           {"skip", "0", {2, F, F, F}},
           {"locate", "B", {2, F, F, T}},
           {"skip", "1", {3, F, F, F}},
           {"locate", "Z", {4, F, T, F}}});
  t->go_to(4);
  EXPECT_TRUE(t->eof());
  EXPECT_EQ(t->reccount(), 3u);
}

TEST_F(DbTest, NavigationWithAFilter) {
  auto t = names_table("T.DBF", {"A", "B", "A", "B", "A"});
  t->go_top();
  t->set_filter([](const Rec& r) { return TRIM(r.get_str("NAME")) == "B"; });
  EXPECT_EQ(t->recno(), 1u);  // setting a filter does not move
  run(*t, {{"top", "", {2, F, F, F}},
           {"skip", "1", {4, F, F, F}},
           {"skip", "1", {6, F, T, F}},
           {"skip", "-1", {4, F, F, F}},
           {"goto", "3", {3, F, F, F}},  // GOTO ignores the filter
           {"skip", "1", {4, F, F, F}},
           {"goto", "3", {3, F, F, F}},
           {"skip", "-1", {2, F, F, F}},
           {"skip", "-1", {2, T, F, F}},
           {"bottom", "", {4, F, F, F}},
           {"locate", "A", {6, F, T, F}}});
  EXPECT_EQ(t->reccount(), 5u);
  EXPECT_EQ(t->count_visible(), 2u);
  t->set_filter([](const Rec&) { return false; });
  run(*t, {{"top", "", {6, T, T, F}}, {"bottom", "", {6, T, T, F}}});
  t->clear_filter();
  EXPECT_FALSE(t->has_filter());
  run(*t, {{"top", "", {1, F, F, F}}});
}

TEST_F(DbTest, NavigationOverDeletedRecords) {
  auto t = names_table("T.DBF", {"*A", "B", "C", "*D"});
  // SET DELETED off: marked records are visible to moves.
  run(*t, {{"top", "", {1, F, F, F}}, {"bottom", "", {4, F, F, F}}});
  settings().deleted = true;
  run(*t, {{"top", "", {2, F, F, F}},
           {"skip", "-1", {2, T, F, F}},
           {"bottom", "", {3, F, F, F}},
           {"skip", "1", {5, F, T, F}},
           {"goto", "4", {4, F, F, F}},
           {"skip", "-1", {3, F, F, F}}});
  EXPECT_EQ(t->count_visible(), 2u);
  for (std::uint32_t r : {2u, 3u}) {
    t->go_to(r);
    t->delete_rec();
  }
  // Everything hidden: GOTO then SKIP -1 gives the phantom with BOF but not EOF.
  run(*t, {{"goto", "3", {3, F, F, F}},
           {"skip", "-1", {5, T, F, F}},
           {"top", "", {5, T, T, F}},
           {"bottom", "", {5, T, T, F}}});
}

TEST_F(DbTest, NavigationInIndexOrderAndSeek) {
  auto t = names_table("T.DBF", {"CAT", "ANT", "BEE", "ANT", "*BAT"});
  t->index_on("NAMES", field_key(*t, "NAME"));
  run(*t, {{"skip", "0", {2, F, F, F}},  // INDEX ON leaves the pointer at the top
           {"skip", "1", {4, F, F, F}},
           {"skip", "1", {5, F, F, F}},
           {"skip", "1", {3, F, F, F}},
           {"skip", "1", {1, F, F, F}},
           {"skip", "1", {6, F, T, F}},
           {"skip", "-1", {1, F, F, F}},
           {"bottom", "", {1, F, F, F}},
           {"goto", "3", {3, F, F, F}},
           {"skip", "-1", {5, F, F, F}},
           {"seek", "BEE", {3, F, F, T}},
           {"seek", "ANT", {2, F, F, T}},
           {"seek", "B", {5, F, F, T}},  // a shorter key matches as a prefix
           {"seek", "BEE ", {3, F, F, T}},
           {"seek", "BEEF", {6, F, T, F}},
           {"soft", "BEEF", {1, F, F, F}},  // soft: the next higher key
           {"soft", "ZZZ", {6, F, T, F}},
           {"seek", "", {2, F, F, T}},
           {"seek", " ", {6, F, T, F}},
           {"locate", "BEE", {3, F, F, T}}});
  settings().deleted = true;
  run(*t, {{"seek", "BA", {6, F, T, F}},  // the only BA is deleted
           {"soft", "BA", {3, F, F, F}},
           {"seek", "B", {3, F, F, T}},
           {"top", "", {2, F, F, F}}});
  // A filter hides the first ANT; SEEK lands on the next visible match.
  t->set_filter([](const Rec& r) { return r.get_int("N") != 2; });
  run(*t, {{"seek", "ANT", {4, F, F, T}}});
  t->clear_filter();
  // Natural order again, and by number.
  ASSERT_TRUE(t->set_order(""));
  run(*t, {{"top", "", {1, F, F, F}}, {"skip", "1", {2, F, F, F}}});
  EXPECT_THROW(t->seek("ANT"), os::InternalError);
  t->set_order(1);
  EXPECT_FALSE(t->set_order("NOPE"));
  EXPECT_TRUE(t->seek("CAT"));
}

TEST_F(DbTest, UniqueAndSeveralIndexes) {
  auto t = names_table("T.DBF", {"CAT", "ANT", "BEE", "ANT"});
  Index& u = t->index_on("U", field_key(*t, "NAME"), true);
  EXPECT_EQ(u.size(), 3u);
  run(*t, {{"top", "", {2, F, F, F}}, {"skip", "1", {3, F, F, F}}, {"skip", "1", {1, F, F, F}}});
  // A second index on a descending numeric key becomes controlling; both stay current.
  t->index_on("DOWN", [](const Rec& r) { return key_num(-r.get_num("N")); });
  run(*t, {{"top", "", {4, F, F, F}}, {"skip", "1", {3, F, F, F}}});
  t->append_blank();
  t->put_str("NAME", "ANT");
  t->put_int("N", 9);
  run(*t, {{"top", "", {5, F, F, F}}});
  ASSERT_TRUE(t->set_order("U"));
  EXPECT_EQ(u.size(), 3u);  // the new ANT stays out of the unique index
  // Changing a key moves the record in every index.
  t->go_to(3);
  t->put_str("NAME", "AARDVARK");
  run(*t, {{"top", "", {3, F, F, F}}, {"seek", "BEE", {6, F, T, F}}});
  ASSERT_TRUE(t->set_order("DOWN"));
  t->go_to(1);
  t->put_int("N", 99);
  run(*t, {{"top", "", {1, F, F, F}}, {"skip", "1", {5, F, F, F}}});
  t->close_index("DOWN");
  EXPECT_EQ(t->order(), nullptr);
  EXPECT_EQ(t->indexes().size(), 1u);
}

TEST_F(DbTest, IndexesStayRightThroughABatch) {
  auto t = names_table("T.DBF", {"M", "C", "X"});
  Index& all = t->index_on("ALL", field_key(*t, "NAME"));
  Index& uni = t->index_on("UNI", field_key(*t, "NAME"), true);
  {
    Table::Batch batch(*t);
    for (const char* n : {"A", "C", "Z"}) {
      t->append_blank();
      t->put_str("NAME", n);
    }
    // Moving in key order mid-batch sees the appends.
    run(*t, {{"seek", "C", {2, F, F, T}}, {"skip", "1", {1, F, F, F}}, {"top", "", {4, F, F, F}}});
    for (int i = 0; i < 100; ++i) t->append_blank();  // enough to rebuild at the end
    t->go_to(1);
    t->put_str("NAME", "B");  // a key change while deferred
  }
  EXPECT_EQ(all.size(), 106u);
  EXPECT_EQ(uni.size(), 6u);  // blank, A, B, C, X, Z: M is gone
  ASSERT_TRUE(t->set_order("ALL"));
  std::string order;
  for (t->go_top(); !t->eof(); t->skip())
    if (!TRIM(t->get_str("NAME")).empty()) order += TRIM(t->get_str("NAME"));
  EXPECT_EQ(order, "ABCCXZ");
  EXPECT_EQ(Table::open(path("T.DBF"), Table::Mode::ReadOnly)->reccount(), 106u);
}

// A large index under many changes agrees with sorting the records afresh.
TEST_F(DbTest, LargeIndexAgreesWithASortAfterManyChanges) {
  auto t = Table::create(path("BIG.DBF"), {{"K", 'C', 2, 0}});
  std::mt19937 rng(7);
  auto key = [&] {
    return std::string{static_cast<char>('A' + rng() % 6), static_cast<char>('A' + rng() % 6)};
  };
  for (int i = 0; i < 3000; ++i) {
    t->append_blank();
    t->put_str("K", key());
  }
  Index& idx = t->index_on("K", field_key(*t, "K"));
  auto check = [&](const char* when) {
    std::vector<std::pair<std::string, std::uint32_t>> want;
    for (std::uint32_t r = 1; r <= t->reccount(); ++r)
      want.emplace_back(t->rec_at(r).get_str("K"), r);
    std::sort(want.begin(), want.end());
    ASSERT_EQ(idx.size(), want.size()) << when;
    std::size_t i = 0;
    for (t->go_top(); !t->eof(); t->skip(), ++i)
      ASSERT_EQ(t->recno(), want[i].second) << when << " at " << i;
    ASSERT_EQ(i, want.size());
    for (std::size_t j = want.size(); j-- > 0;) {  // and backwards
      t->skip(-1);
      ASSERT_EQ(t->recno(), want[j].second) << when << " back at " << j;
    }
    for (const char* probe : {"A", "AA", "C", "CF", "F", "FF", "G", "", "BA"}) {
      auto it = std::lower_bound(want.begin(), want.end(), std::make_pair(std::string(probe), 0u));
      const bool hit = it != want.end() && it->first.compare(0, strlen(probe), probe) == 0;
      EXPECT_EQ(t->seek(probe, true), hit) << when << " " << probe;
      EXPECT_EQ(t->recno(), it == want.end() ? t->reccount() + 1 : it->second)
          << when << " " << probe;
    }
  };
  check("built");
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 1500; ++i) {
      if (rng() % 3 == 0) {
        t->append_blank();
      } else {
        t->go_to(1 + rng() % t->reccount());
      }
      t->put_str("K", rng() % 10 == 0 ? "AA" : key());  // many equal keys span blocks
    }
    check("after changes");
  }
}

TEST_F(DbTest, WorkAreasAndGuards) {
  names_table("ACC.DBF", {"A", "B", "C"})->close();
  names_table("PILOTS.DBF", {"X", "Y"})->close();
  WorkAreas& a = areas();
  Table& acc = a.use(path("ACC.DBF"), 9);
  EXPECT_EQ(a.selected(), 9);
  EXPECT_EQ(a.next_free(), 1);
  Table& pil = a.use_new(path("pilots"));  // extension added
  EXPECT_EQ(a.area_of("pilots"), 1);
  EXPECT_EQ(a.alias(1), "PILOTS");
  EXPECT_EQ(&a.current(), &pil);
  EXPECT_THROW(a.use_new(path("ACC.DBF")), os::InternalError);  // alias in use
  EXPECT_TRUE(a.select("acc"));
  EXPECT_FALSE(a.select("NOPE"));
  EXPECT_EQ(a.selected(), 9);
  acc.go_to(2);
  {
    AreaPosGuard keep;
    a.select(1);
    a.table("ACC")->go_bottom();
    a.table("ACC")->set_filter([](const Rec&) { return false; });
    {
      FilterGuard f(*a.table("ACC"));
      a.table("ACC")->clear_filter();
    }
    EXPECT_TRUE(a.table("ACC")->has_filter());
    a.table("ACC")->clear_filter();
  }
  EXPECT_EQ(a.selected(), 9);
  EXPECT_EQ(acc.recno(), 2u);
  {
    PosGuard keep(pil);
    a.close(1);  // a guard on a closed table does nothing
  }
  EXPECT_EQ(a.table(1), nullptr);
  a.select(1);
  EXPECT_THROW(a.current(), os::InternalError);
  a.close_all();
  EXPECT_EQ(a.selected(), 1);
  EXPECT_EQ(a.table("ACC"), nullptr);
}

// A table that must be open: the table itself, or a fault naming the alias and the place in the
// source that asked for it.
TEST_F(DbTest, RequireGivesTheOpenTableOrNamesTheAliasAndTheCaller) {
  names_table("ACC.DBF", {"A"})->close();
  Table& acc = areas().use(path("ACC.DBF"), 9);
  EXPECT_EQ(&areas().require("acc"), &acc);
  areas().close(9);
  try {
    areas().require("ACC");
    ADD_FAILURE() << "no error";
  } catch (const os::InternalError& e) {
    EXPECT_STREQ(e.what(), "table ACC is not open");
    EXPECT_EQ(e.where().rfind("navigation_test.cpp:", 0), 0u) << e.where();
  }
}

}  // namespace
}  // namespace tbk::db
