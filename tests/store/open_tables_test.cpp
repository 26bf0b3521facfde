// The resident tables in their work areas, the main indexes, and the account view.
#include "store/open_tables.h"

#include <gtest/gtest.h>

#include "platform/db/index.h"
#include "platform/os/error_handler.h"
#include "store/filecheck.h"
#include "store/layouts.h"
#include "store/store_fixture.h"

namespace tbk::store {
namespace {

using testing::StoreTest;

TEST_F(StoreTest, SixteenTablesInTheirAreasWithTheirIndexes) {
  // Has to come first: it makes the tables that OPEN_DBF_N then opens.
  FILECHECK();
  OPEN_DBF_N();
  const char* kAliases[] = {"C_LOG", "GLIDERS", "PILOTS", "L_FEE",   "LAUNCH", "PARMS",
                            "COL",   "EXCEP",   "ACC",    "ACC_ARC", "Q_LST",  "KEEPER",
                            "SALES", "ITEMS",   "DEBTS",  "ALLNAME"};
  // Work areas count from 1 and the array from 0, hence a - 1. The order of the aliases is
  // therefore part of the test: ACC must be in area 9.
  for (int a = 1; a <= 16; ++a) EXPECT_EQ(db::areas().alias(a), kAliases[a - 1]) << a;
  EXPECT_EQ(db::areas().table(17), nullptr);
  EXPECT_EQ(db::areas().selected(), 1);
  // Alias first, index name second. They can differ, as with L_FEE under L_F and ALLNAME under
  // ALLN.
  const std::pair<const char*, const char*> kOrders[] = {{"GLIDERS", "GLIDERS"},
                                                         {"PILOTS", "PILOTS"},
                                                         {"L_FEE", "L_F"},
                                                         {"ALLNAME", "ALLN"},
                                                         {"ACC", "ACC"}};
  for (const auto& [alias, index] : kOrders) {
    db::Index* order = db::areas().table(alias)->order();
    // ASSERT stops the test here, since the next line would go through a null pointer.
    ASSERT_NE(order, nullptr) << alias;
    EXPECT_EQ(order->name(), index);
  }
  EXPECT_EQ(db::areas().table("C_LOG")->order(), nullptr);

  // The class table in name order: the free slots (blank names) first, then the four named.
  db::Table& fees = *db::areas().table("L_FEE");
  // Blanks sort lowest, so the named classes end the order as BGA-DAY, FULL, RECIP, TRIAL, and the
  // bottom is TRIAL.
  fees.go_bottom();
  EXPECT_EQ(db::TRIM(fees.get_str("MEMBER")), "TRIAL");
  EXPECT_TRUE(fees.seek("RECIP"));
  // The index changes the order of the walk, not the record numbers: RECIP is still the third
  // record written.
  EXPECT_EQ(fees.recno(), 3u);
}

TEST_F(StoreTest, TheAccountViewHidesArchivedEntriesButTheyAreStillThere) {
  // The last three values of a row are CODE, ENTRY_ID and SECONDS. Record 2, a BLOGGS entry, is
  // the one with D in ENTRY_ID and is the one the view must hide.
  make_table("ACC.DBF", acc_layout(),
             {{"20230801", "SMITH", "1", "", "", "", "", "", "F", "L", "10"},
              {"20230801", "BLOGGS", "2", "", "", "", "", "", "F", "D", "11"},
              {"20230801", "ADAMS", "3", "", "", "", "", "", "f", "A", "12"},
              {"20230801", "CLARK", "4", "", "", "", "", "", "F", "T", "13"},
              {"20230801", "BLOGGS", "5", "", "", "", "", "", "F", "L", "14"}});
  FILECHECK();
  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened);
    if (reopened) {
      // The second pass rebuilds the indexes over tables still open from the first, and must give
      // the same view.
      NTX_DBFS();
    } else {
      OPEN_DBF_N();
    }
    db::Table& acc = *db::areas().table("ACC");
    // The count takes in the hidden record, so 5 here and four names in the walk below are both
    // right.
    EXPECT_EQ(acc.reccount(), 5u);
    std::string walk;
    for (acc.go_top(); !acc.eof(); acc.skip()) walk += db::TRIM(acc.get_str("NAME")) + ";";
    EXPECT_EQ(walk, "ADAMS;BLOGGS;CLARK;SMITH;");
    EXPECT_TRUE(acc.seek("BLOGGS"));
    // Record 2 has the same name and comes earlier in the file, so landing on 5 shows that a seek
    // passes over hidden entries too.
    EXPECT_EQ(acc.recno(), 5u);
  }
}

TEST_F(StoreTest, IndexesNeedTheirTablesOpen) {
  FILECHECK();
  // With the work areas empty, NTX_DBFS must throw rather than open the tables itself.
  db::areas().close_all();
  EXPECT_THROW(NTX_DBFS(), os::InternalError);
}

TEST_F(StoreTest, ADamagedTableThatTheCheckDoesNotOpenStopsTheOpening) {
  FILECHECK();
  // Overwritten after FILECHECK has run, so the damage is first met by OPEN_DBF_N.
  club.write("LAUNCH.DBF", "not a table");
  try {
    OPEN_DBF_N();
    ADD_FAILURE() << "no error";
  } catch (const db::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("LAUNCH.DBF"), std::string::npos) << e.what();
  }
  // The failed opening must leave the damaged file as it was, not put a new table in its place.
  EXPECT_EQ(club.read("LAUNCH.DBF"), "not a table");
}

}  // namespace
}  // namespace tbk::store
