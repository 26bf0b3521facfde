// Upgrades never lose records: a cut-short upgrade of the older order (table erased, records
// only in the temporary copy) is put back, a failure part way through leaves the old file
// whole, and a damaged table stops the check with its name and is left as it was.
#include "store/upgrade.h"

#include <gtest/gtest.h>

#include "platform/db/areas.h"
#include "platform/db/dbf_format.h"
#include "platform/db/table.h"
#include "platform/os/error_handler.h"
#include "store/filecheck.h"
#include "store/layouts.h"
#include "store/open_tables.h"
#include "store/store_fixture.h"

namespace tbk::store {
namespace {

using testing::StoreTest;

const db::Layout kOldGliders = {{"G_TYPE", 'C', 10, 0}, {"G_NUM", 'C', 3, 0}, {"DESC", 'C', 1, 0}};

std::vector<std::vector<std::string>> ledger_rows(int n) {
  std::vector<std::vector<std::string>> r;
  for (int i = 1; i <= n; ++i)
    r.push_back({"20230801", "MEMBER" + std::to_string(i), std::to_string(i), "", "", "", "FLY", "",
                 "F", "L", std::to_string(100 + i)});
  return r;
}

TEST(UpgradeNames, EachUpgradedTableHasItsTemporaryCopy) {
  const std::pair<const char*, const char*> kCopies[] = {
      {"C_LOG", "XC_LOG.DBF"}, {"ITEMS", "XITEMS.DBF"},     {"PARMS", "XARMS.DBF"},
      {"Q_LST", "XQ_LST.DBF"}, {"ACC.DBF", "X_ACC.DBF"},    {"PILOTS", "X_PIL.DBF"},
      {"L_FEE", "X_FEE.DBF"},  {"ALLNAME", "XALLNAME.DBF"}, {"GLIDERS", "XLIDERS.DBF"},
      {"DEBTS", "XDEBTS.DBF"}, {"MERGE", "XMERGE.DBF"},     {"EXCEP", ""},
  };
  for (const auto& [table, copy] : kCopies) EXPECT_EQ(upgrade_copy_name(table), copy) << table;
}

TEST_F(StoreTest, LedgerLeftOnlyInItsTemporaryCopyIsPutBack) {
  make_table("X_ACC.DBF", acc_layout(), ledger_rows(3));
  FILECHECK();
  EXPECT_EQ(count("ACC.DBF"), 3u);
  EXPECT_EQ(rows("ACC.DBF")[2], "20230801|MEMBER3|3.00||||FLY||F|L|103");
  EXPECT_FALSE(club.exists("X_ACC.DBF"));
  EXPECT_EQ(count("ACCTBK.DBF"), 3u);
}

TEST_F(StoreTest, ADamagedCopyIsNotPutBackAndStopsTheCheckWithItsName) {
  make_table("X_ACC.DBF", acc_layout(), ledger_rows(3));
  const std::string whole = club.read("X_ACC.DBF");
  club.write("X_ACC.DBF", whole.substr(0, whole.size() - 30));
  try {
    FILECHECK();
    ADD_FAILURE() << "no error";
  } catch (const db::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("X_ACC.DBF"), std::string::npos) << e.what();
  }
  db::areas().close_all();
  EXPECT_FALSE(club.exists("ACC.DBF"));
  EXPECT_EQ(club.read("X_ACC.DBF"), whole.substr(0, whole.size() - 30));
}

TEST_F(StoreTest, ACopyBesideAWholeTableIsNotRestored) {
  make_table("PILOTS.DBF", pilots_layout(), {{"SMITH,JO"}});
  make_table("X_PIL.DBF", pilots_layout(), {{"OLD,ONE"}, {"OLD,TWO"}});
  FILECHECK();
  EXPECT_EQ(rows("PILOTS.DBF").size(), 1u);
  EXPECT_EQ(rows("PILOTS.DBF")[0].substr(0, 9), "SMITH,JO|");
}

TEST_F(StoreTest, FailurePartWayThroughAnUpgradeLeavesTheOldTableWhole) {
  FILECHECK();
  make_table("GLIDERS.DBF", kOldGliders, {{"K21", "K21", "B"}, {"ASTIR", "AST", "A"}});
  const std::string before = club.read("GLIDERS.DBF");
  for (const os::FileOp op : {os::FileOp::Copy, os::FileOp::Write, os::FileOp::Rename}) {
    SCOPED_TRACE(static_cast<int>(op));
    os::clear_error_trail();
    {
      test::FailNext fail(op);
      EXPECT_THROW(FILECHECK(), os::OsError);
    }
    EXPECT_EQ(os::error_trail(), "upgrading GLIDERS.DBF < checking the tables");
    db::areas().close_all();
    EXPECT_EQ(club.read("GLIDERS.DBF"), before);
    EXPECT_FALSE(club.exists("XLIDERS.NEW"));
  }
  FILECHECK();
  EXPECT_EQ(db::read_layout(club.path("GLIDERS.DBF")), gliders_layout());
  EXPECT_EQ(count("GLIDERS.DBF"), 2u);
  EXPECT_FALSE(club.exists("XLIDERS.DBF"));
}

TEST_F(StoreTest, ADamagedTableStopsTheCheckWithItsNameAndIsLeftAlone) {
  struct Case {
    const char* file;
    std::string bytes;
  };
  FILECHECK();
  const std::string acc_whole = [&] {
    make_table("ACC.DBF", acc_layout(), ledger_rows(4));
    return club.read("ACC.DBF");
  }();
  const Case kCases[] = {
      {"ACC.DBF", acc_whole.substr(0, acc_whole.size() - 40)},    // cut short
      {"PILOTS.DBF", "NAME,CLASS\r\nBLOGGS,FRED,FULL\r\n"},       // not a table at all
      {"KEEPER.DBF", std::string("\x03\x7b\x08\x0f", 4)},         // a header cut short
      {"EXCEP.DBF", acc_whole.substr(0, acc_whole.size() - 40)},  // checked only by count
      {"L_FEE.DBF", ""},  // zero bytes: the shell's DEL_ZEROS clears such files first
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    FILECHECK();
    const std::string saved = club.read(c.file);
    club.write(c.file, c.bytes);
    try {
      FILECHECK();
      ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
    }
    db::areas().close_all();
    EXPECT_EQ(club.read(c.file), c.bytes);
    EXPECT_FALSE(
        club.exists(upgrade_copy_name(c.file).empty() ? "NONE" : upgrade_copy_name(c.file)));
    club.write(c.file, saved);
  }
}

// A kill between a record's write and the header's leaves the record after the counted ones:
// the next start goes on with the records the header counts, and every table opens again.
TEST_F(StoreTest, AStartAfterAKillKeepsTheCommittedRecords) {
  FILECHECK();
  make_table("ACC.DBF", acc_layout(), ledger_rows(4));
  make_table("KEEPER.DBF", keeper_layout(), {{"KEEPER1", "0900", "1700", "20230801"}, {"KEEPER2"}});
  for (const char* f : {"ACC.DBF", "KEEPER.DBF"}) {
    std::string b = club.read(f);
    // The last record written, the count not yet.
    b[db::dbf::kCountAt] = static_cast<char>(b[db::dbf::kCountAt] - 1);
    club.write(f, b);
  }
  FILECHECK();
  EXPECT_EQ(count("ACC.DBF"), 3u);
  EXPECT_EQ(rows("ACC.DBF").back(), "20230801|MEMBER3|3.00||||FLY||F|L|103");
  EXPECT_EQ(rows("KEEPER.DBF"), (std::vector<std::string>{"KEEPER1|0900|1700|20230801"}));
  OPEN_DBF_N();
  EXPECT_EQ(db::areas().table("ACC")->reccount(), 3u);
  EXPECT_EQ(db::areas().table("KEEPER")->reccount(), 1u);
}

TEST_F(StoreTest, TablesWrittenInLowerCaseAreCheckedInPlace) {
  make_table("acc.dbf", acc_layout(), ledger_rows(2));
  FILECHECK();
  EXPECT_FALSE(club.exists("ACC.DBF"));
  EXPECT_EQ(count("acc.dbf"), 2u);
}

}  // namespace
}  // namespace tbk::store
