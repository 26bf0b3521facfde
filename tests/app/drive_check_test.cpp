/*
 * Runs DRIVE_CHEC against a PARMS table in work area 6. From an ordinary folder it returns true
 * and rewrites DRV_LET only when AUTOSET is Y; from a root folder it warns, closes the tables and
 * returns false. Scripted keys end the messages, and the captured or last seen screen shows what
 * the user was told.
 */
#include "app/drive_check.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "platform/db/utils.h"

namespace tbk::app {
namespace {

using test::AppTest;

// Just the parameter fields the check reads, open in PARMS' work area.
db::Table& open_parms(const std::filesystem::path& folder, const char* autoset,
                      const char* drv_let) {
  auto path = folder / "PARMS.DBF";
  db::create_table(path, *db::parse_layout("AUTOSET,C,1;DRV_LET,C,1"));
  db::Table& t = db::areas().use(path, 6);
  t.append_blank();
  t.put_str("AUTOSET", autoset);
  t.put_str("DRV_LET", drv_let);
  t.commit();
  return t;
}

TEST_F(AppTest, LinkDriveFollowsTheProgramsMediumWhenAutoSet) {
  db::Table& parms = open_parms(club.folder(), "Y", "A");
  capture_at_keys();
  keys("x");  // ends the 3-second message at once
  EXPECT_TRUE(DRIVE_CHEC());
  EXPECT_TRUE(shot_with("Setting data link drive to C: for this media"));
  EXPECT_EQ(parms.get_str("DRV_LET"), "C");
  EXPECT_TRUE(DRIVE_CHEC());  // the same letter again: nothing to say
  // The one shot comes from the key that ended the first call's message. Had the second call also
  // stopped for a key, there would be two.
  EXPECT_EQ(shots.size(), 1u);
}

TEST_F(AppTest, AutoSetFromAFolderOfNoDriveLeavesTheLinkLetterBlank) {
  db::Table& parms = open_parms(club.folder(), "Y", "E");
  club.unmap_drive('C');  // the program folder now has no drive letter
  keys("x");
  EXPECT_TRUE(DRIVE_CHEC());
  // The field comes back at its full width, so a blank letter is one space and not an empty
  // string.
  EXPECT_EQ(parms.get_str("DRV_LET"), " ");  // set again in System Setup
}

TEST_F(AppTest, LinkDriveStaysWithoutAutoSet) {
  db::Table& parms = open_parms(club.folder(), "N", "A");
  EXPECT_TRUE(DRIVE_CHEC());
  EXPECT_EQ(parms.get_str("DRV_LET"), "A");
}

// A plain TEST, because AppTest brings a club folder that is not a root. The run state, colours
// and headless screen are therefore set up here by hand.
TEST(DriveCheck, RootFolderIsRefusedAndEverythingClosed) {
  test::TempClub root({.program_folder_is_root = true});
  reset_run_state();
  test::set_colour_settings();
  term::use_headless("x");
  db::create_table(root.path("PARMS.DBF"), *db::parse_layout("AUTOSET,C,1;DRV_LET,C,1"));
  db::areas().use(root.path("PARMS.DBF"), 6);
  EXPECT_FALSE(DRIVE_CHEC());
  std::string seen = term::console().headless()->last_screen().text();
  EXPECT_NE(seen.find("Warning. This program is running a root directory."), std::string::npos);
  EXPECT_NE(seen.find("Please make a folder and move all the files there"), std::string::npos);
  EXPECT_NE(seen.find("then run it again from that folder. Hit a key"), std::string::npos);
  EXPECT_EQ(db::areas().table("PARMS"), nullptr);
}

}  // namespace
}  // namespace tbk::app
