/*
 * Checks that FailNext can make file operations fail on demand, and what the file calls leave
 * behind when that happens. A FailNext is armed for one FileOp; the next call of that kind throws
 * OsError in place of doing its work, while other kinds go through.
 */
#include <gtest/gtest.h>

#include "platform/os/file.h"
#include "support/temp_club.h"

namespace tbk::os {
namespace {

using test::ClubTest;
using test::FailNext;

TEST_F(ClubTest, SeamFailsTheNextOperationOfItsKindOnly) {
  club.write("ACC.DBF", "ledger");
  {
    FailNext fail(FileOp::Rename);
    try {
      rename_file(club.path("ACC.DBF"), club.path("ACC.BAK"));
      FAIL() << "rename should have failed";
    } catch (const OsError& e) {
      EXPECT_EQ(e.op(), FileOp::Rename);
      // The error carries the source path, not the target.
      EXPECT_EQ(e.path(), club.path("ACC.DBF"));
    }
    EXPECT_TRUE(club.exists("ACC.DBF"));
    EXPECT_FALSE(club.exists("ACC.BAK"));
    // The qualified name is needed: the arguments are std::filesystem paths, so a plain copy_file
    // would also find the standard function of that name.
    tbk::os::copy_file(club.path("ACC.DBF"), club.path("ACC.CPY"));  // other kinds still work
    rename_file(club.path("ACC.CPY"), club.path("ACC.BAK"));         // only the next one failed
  }
  EXPECT_EQ(club.read("ACC.BAK"), "ledger");
}

TEST_F(ClubTest, SeamCoversOpenWriteCopyAndCounts) {
  club.write("ACC.DBF", "ledger");
  {
    // Two failures: the first is used up by File::open, the second by the open inside read_file.
    // The third open succeeds.
    FailNext fail(FileOp::Open, 2);
    EXPECT_THROW(File::open(club.path("ACC.DBF"), File::Mode::Read), OsError);
    EXPECT_THROW(read_file(club.path("ACC.DBF")), OsError);
    EXPECT_EQ(read_file(club.path("ACC.DBF")), "ledger");
  }
  {
    FailNext fail(FileOp::Copy);
    EXPECT_THROW(tbk::os::copy_file(club.path("ACC.DBF"), club.path("SECURE.DBF")), OsError);
    EXPECT_FALSE(club.exists("SECURE.DBF"));
  }
  {
    FailNext fail(FileOp::Write);
    EXPECT_THROW(write_file_atomic(club.path("ACC.DBF"), "half"), OsError);
    EXPECT_EQ(club.read("ACC.DBF"), "ledger");  // a full disk loses nothing
    EXPECT_FALSE(club.exists("ACC.DBF.$$$"));
  }
  {
    FailNext fail(FileOp::Write);
    // Opening works because only writes are armed. The first write_at uses up the failure, and the
    // second changes byte 0, turning "ledger" into "Ledger".
    File f = File::open(club.path("ACC.DBF"), File::Mode::ReadWrite);
    EXPECT_THROW(f.write_at(0, "X"), OsError);
    f.write_at(0, "L");
  }
  EXPECT_EQ(club.read("ACC.DBF"), "Ledger");
}

TEST_F(ClubTest, SeamCanLetOperationsThroughBeforeItFails) {
  club.write("ACC.DBF", "ledger");
  // One failure after two copies have been let through: ONE and TWO succeed, THREE fails, FOUR
  // succeeds again. The rename in between does not use up a turn.
  FailNext fail(FileOp::Copy, 1, 2);
  tbk::os::copy_file(club.path("ACC.DBF"), club.path("ONE.DBF"));
  rename_file(club.path("ONE.DBF"), club.path("UNO.DBF"));  // other kinds do not count
  tbk::os::copy_file(club.path("ACC.DBF"), club.path("TWO.DBF"));
  EXPECT_THROW(tbk::os::copy_file(club.path("ACC.DBF"), club.path("THREE.DBF")), OsError);
  tbk::os::copy_file(club.path("ACC.DBF"), club.path("FOUR.DBF"));
  EXPECT_FALSE(club.exists("THREE.DBF"));
  EXPECT_TRUE(club.exists("FOUR.DBF"));
}

TEST_F(ClubTest, AppendAddsToTheEndAndCreates) {
  append_file(club.path("TBK.ERR"), "one\n");
  append_file(club.path("TBK.ERR"), "two\n");
  EXPECT_EQ(club.read("TBK.ERR"), "one\ntwo\n");
  // A failed append must leave the earlier lines as they were.
  FailNext fail(FileOp::Write);
  EXPECT_THROW(append_file(club.path("TBK.ERR"), "three\n"), OsError);
  EXPECT_EQ(club.read("TBK.ERR"), "one\ntwo\n");
}

TEST_F(ClubTest, RealFailuresAreReportedToo) {
  // No failure is armed here; these errors come from the file system. Erasing a missing file is no
  // error and just returns false.
  EXPECT_THROW(read_file(club.path("MISSING.DBF")), OsError);
  EXPECT_THROW(write_file(club.base() / "nofolder" / "X.DBF", "x"), OsError);
  EXPECT_FALSE(erase_file(club.path("MISSING.DBF")));
}

}  // namespace
}  // namespace tbk::os
