/*
 * Tests what is done at a start after a data link or an archive was cut short. The link leaves
 * LLINK.FLG and a ledger copy in SECURE.DBF; the archive leaves ARCFLAG.DAT, which names the new
 * archive, and a copy in ARCTEMP.DBF. The flag decides whether anything happens, and the copy
 * whether ACC.DBF is put back. Each ledger holds telling names, so reading them back shows which
 * file ended up as ACC.DBF.
 */
#include "app/recovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/db/table.h"
#include "platform/db/utils.h"
#include "platform/os/text_file.h"

namespace tbk::app {
namespace {

using test::AppTest;
namespace fs = std::filesystem;

const db::Layout kLedger = *db::parse_layout("NAME,C,15;DATE,D,8;DEBIT,N,8,2");

// The date is the same in each row because only the names are compared. The table is closed so
// that the code under test finds a finished file.
void make_ledger(const fs::path& path, const std::vector<std::string>& names) {
  auto t = db::Table::create(path, kLedger);
  for (const auto& n : names) {
    t->append_blank();
    t->put_str("NAME", n);
    t->put_date("DATE", db::Date::from_ymd(2023, 8, 1));
  }
  t->close();
}

// Opens the file afresh, so the answer is what stands on disk, in record order.
std::vector<std::string> names_in(const fs::path& path) {
  auto t = db::Table::open(path, db::Table::Mode::ReadOnly);
  std::vector<std::string> out;
  for (t->go_top(); !t->eof(); t->skip()) out.push_back(db::TRIM(t->get_str("NAME")));
  return out;
}

using Names = std::vector<std::string>;

// Every test starts with a ledger holding AFTER,IMPORT; finding that name later means no restore
// took place.
class RecoveryTest : public AppTest {
 protected:
  RecoveryTest() { make_ledger(club.path("ACC.DBF"), {"AFTER,IMPORT"}); }
};

TEST_F(RecoveryTest, InterruptedLinkPutsTheSavedLedgerBack) {
  make_ledger(club.path("SECURE.DBF"), {"BEFORE,ONE", "BEFORE,TWO"});
  os::write_text_file(club.path("LLINK.FLG"), "15/08/23....\r\n");
  keys("x");
  EXPECT_EQ(recover_link(), Recovery::Restored);
  EXPECT_NE(
      seen_row(13).find("Last Data Link failed. About to restore last Account file. Hit a key"),
      std::string::npos);
  EXPECT_EQ(names_in(club.path("ACC.DBF")), (Names{"BEFORE,ONE", "BEFORE,TWO"}));
  EXPECT_FALSE(club.exists("SECURE.DBF"));
  EXPECT_FALSE(club.exists("LLINK.FLG"));
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(RecoveryTest, LinkFlagWithoutCopyOnlyGoesAway) {
  os::write_text_file(club.path("LLINK.FLG"), "15/08/23....\r\n");
  EXPECT_EQ(recover_link(), Recovery::FlagOnly);  // no key is waited for
  EXPECT_EQ(names_in(club.path("ACC.DBF")), (Names{"AFTER,IMPORT"}));
  EXPECT_FALSE(club.exists("LLINK.FLG"));
  // The second call finds nothing to do, since the first took the flag away.
  EXPECT_EQ(recover_link(), Recovery::None);
}

// A copy alone is no sign of a failed link: without the flag neither the ledger nor the copy is
// touched.
TEST_F(RecoveryTest, CopyWithoutFlagIsLeftAlone) {
  make_ledger(club.path("SECURE.DBF"), {"BEFORE,ONE"});
  EXPECT_EQ(recover_link(), Recovery::None);
  EXPECT_EQ(names_in(club.path("ACC.DBF")), (Names{"AFTER,IMPORT"}));
  EXPECT_TRUE(club.exists("SECURE.DBF"));
}

TEST_F(RecoveryTest, InterruptedArchivePutsLedgerBackAndRemovesHalfMadeArchive) {
  make_ledger(club.path("ARCTEMP.DBF"), {"BEFORE,ARCHIVE"});
  make_ledger(club.path("_A000002.DBF"), {"OLD,ARCHIVE"});
  make_ledger(club.path("_A000003.DBF"), {"HALF,MADE"});
  // Only the archive named here is half made, so _A000003.DBF must go while the older _A000002.DBF
  // stays.
  os::write_text_file(club.path("ARCFLAG.DAT"), "_A000003.DBF \r\n");
  keys("x");
  EXPECT_EQ(recover_archive(), Recovery::Restored);
  EXPECT_NE(seen_row(13).find("Last Archive failed. About to restore.    Hit a key"),
            std::string::npos);
  EXPECT_EQ(names_in(club.path("ACC.DBF")), (Names{"BEFORE,ARCHIVE"}));
  EXPECT_FALSE(club.exists("ARCTEMP.DBF"));
  EXPECT_FALSE(club.exists("_A000003.DBF"));
  EXPECT_TRUE(club.exists("_A000002.DBF"));
  EXPECT_FALSE(club.exists("ARCFLAG.DAT"));
}

// With no ledger copy to put back, the named archive must be kept: erasing it could lose entries
// that are nowhere else.
TEST_F(RecoveryTest, ArchiveFlagWithoutCopyOnlyGoesAway) {
  make_ledger(club.path("_A000003.DBF"), {"WHOLE,ARCHIVE"});
  os::write_text_file(club.path("ARCFLAG.DAT"), "_A000003.DBF \r\n");
  EXPECT_EQ(recover_archive(), Recovery::FlagOnly);
  EXPECT_TRUE(club.exists("_A000003.DBF"));
  EXPECT_FALSE(club.exists("ARCFLAG.DAT"));
  EXPECT_EQ(names_in(club.path("ACC.DBF")), (Names{"AFTER,IMPORT"}));
}

// The flag's text is used to erase a file, so it must have the form of an archive name. The
// ledger, a path out of the folder, another table and a name with a letter among its digits all
// fail that, yet the ledger is still restored.
TEST_F(RecoveryTest, FlagNamingAnythingButAnArchiveErasesNothing) {
  for (std::string named : {"ACC.DBF     ", "../X.DBF    ", "PILOTS.DBF  ", "_A00003X.DBF"}) {
    SCOPED_TRACE(named);
    // The restore uses up the copy, so each round makes a new one.
    make_ledger(club.path("ARCTEMP.DBF"), {"BEFORE,ARCHIVE"});
    make_ledger(club.path("PILOTS.DBF"), {"A,PILOT"});
    club.write("../X.DBF", "keep");
    os::write_text_file(club.path("ARCFLAG.DAT"), named + " \r\n");
    keys("x");
    EXPECT_EQ(recover_archive(), Recovery::Restored);
    EXPECT_TRUE(club.exists("ACC.DBF"));
    EXPECT_TRUE(club.exists("PILOTS.DBF"));
    EXPECT_TRUE(club.exists("../X.DBF"));
  }
}

TEST_F(RecoveryTest, DamagedCopyNeverReplacesTheLedger) {
  make_ledger(club.path("SECURE.DBF"), {"BEFORE,ONE", "BEFORE,TWO"});
  std::string bytes = club.read("SECURE.DBF");
  // A record takes 32 bytes: 1 for the deletion mark, then 15, 8 and 8 for the fields. Losing 20
  // cuts into the second record while the header still counts two.
  club.write("SECURE.DBF", bytes.substr(0, bytes.size() - 20));  // cut short
  os::write_text_file(club.path("LLINK.FLG"), "15/08/23....\r\n");
  keys("x");
  EXPECT_EQ(recover_link(), Recovery::Unusable);
  EXPECT_NE(seen_row(13).find("Saved Account copy is damaged"), std::string::npos);
  EXPECT_EQ(names_in(club.path("ACC.DBF")), (Names{"AFTER,IMPORT"}));
  EXPECT_FALSE(club.exists("LLINK.FLG"));
}

TEST_F(RecoveryTest, FailedRestoreKeepsEverythingForTheNextStart) {
  make_ledger(club.path("SECURE.DBF"), {"BEFORE,ONE"});
  os::write_text_file(club.path("LLINK.FLG"), "15/08/23....\r\n");
  keys("x");
  {
    // Makes the rename fail, for this block only, so that the later call can succeed.
    test::FailNext fail(os::FileOp::Rename);
    EXPECT_THROW(recover_link(), os::OsError);
  }
  EXPECT_EQ(names_in(club.path("ACC.DBF")), (Names{"AFTER,IMPORT"}));
  EXPECT_TRUE(club.exists("SECURE.DBF"));
  // The flag has to outlive the failure. Without it the next start would return None and leave the
  // saved copy unused.
  EXPECT_TRUE(club.exists("LLINK.FLG"));
  keys("x");
  EXPECT_EQ(recover_link(), Recovery::Restored);
  EXPECT_EQ(names_in(club.path("ACC.DBF")), (Names{"BEFORE,ONE"}));
}

TEST_F(RecoveryTest, MarkersWrittenInLowerCaseAreFound) {
  make_ledger(club.path("secure.dbf"), {"BEFORE,ONE"});
  os::write_text_file(club.path("llink.flg"), "15/08/23....\r\n");
  keys("x");
  EXPECT_EQ(recover_link(), Recovery::Restored);
  EXPECT_EQ(names_in(club.path("ACC.DBF")), (Names{"BEFORE,ONE"}));
  EXPECT_FALSE(club.exists("llink.flg"));
}

}  // namespace
}  // namespace tbk::app
