/*
 * Runs BACKUP in a temporary club folder and checks its result, the screen and the tables
 * afterwards. The fixture makes and opens the tables and selects ITEMS, so a test can tell that
 * the same area is selected again. The batch's exit code comes back as the result, and -1 means no
 * batch was found.
 */
#include "maint/backup.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "store/filecheck.h"
#include "store/open_tables.h"

namespace tbk::maint {
namespace {

using test::AppTest;

class BackupTest : public AppTest {
 protected:
  BackupTest() {
    store::FILECHECK();
    store::OPEN_DBF_N();
    db::areas().select("ITEMS");
  }
};

TEST_F(BackupTest, RunsTheClubsBatchWithTheTablesClosedAndReopensThem) {
  // The script sees the tables closed: it can copy the ledger whole.
  club.write("TBKRE.BAT", "cp ACC.DBF BACKUP.DBF && pwd > WHERE.TXT\nexit 3\n");
  term::say(0, 0, "what was on screen");
  capture_at_keys();
  EXPECT_EQ(BACKUP(), 3);
  // Equal bytes show both that the copy was whole and that reopening the tables left the ledger
  // file unchanged.
  EXPECT_EQ(club.read("BACKUP.DBF"), club.read("ACC.DBF"));
  EXPECT_EQ(club.read("WHERE.TXT"), club.folder().string() + "\n");
  EXPECT_NE(seen().find("Running BATCH FILE \"TBKRE.BAT\""), std::string::npos);
  EXPECT_EQ(term::console().screen().row_text(0, 0, 18), "what was on screen");
  ASSERT_NE(db::areas().table("ACC"), nullptr);
  EXPECT_NE(db::areas().table("ACC")->order(), nullptr);  // indexes rebuilt
  EXPECT_EQ(db::areas().alias(db::areas().selected()), "ITEMS");
  EXPECT_TRUE(shots.empty());  // nothing was waited for
}

TEST_F(BackupTest, ABatchWrittenInLowerCaseIsFoundToo) {
  club.write("tbkre.bat", "touch RAN.TXT\n");
  EXPECT_EQ(BACKUP(), 0);
  EXPECT_TRUE(club.exists("RAN.TXT"));
}

TEST_F(BackupTest, WithoutTheBatchItSaysSoAndWaits) {
  capture_at_keys();
  // This key answers the wait that follows the message.
  keys("x");
  EXPECT_EQ(BACKUP(), -1);
  EXPECT_TRUE(shot_with("No TBKRE.BAT file.   Hit a key"));
  EXPECT_NE(db::areas().table("ACC"), nullptr);
  EXPECT_EQ(db::areas().alias(db::areas().selected()), "ITEMS");
}

}  // namespace
}  // namespace tbk::maint
