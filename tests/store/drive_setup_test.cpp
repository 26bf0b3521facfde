/*
 * Checks how the program finds the drive it runs from, changes drive and lets the user choose the
 * data-link drive. Each drive letter is mapped to a folder of the temporary club, so no real
 * drives are needed. GET_DL returns the chosen letter and stores AUTOSET in the parameter record;
 * DRIVE_MSG then explains the letter, with wording that depends on it and on AUTOSET. The last
 * test runs both through SET_SYSTEM, which stores the letter in DRV_LET.
 */
#include "store/drive_setup.h"

#include "platform/os/drives.h"
#include "store/parms_fixture.h"
#include "store/system_setup.h"

namespace tbk::store {
namespace {

namespace fs = std::filesystem;

class DriveSetupTest : public test::ParmsTest {
 protected:
  // Moves the program folder to <letter>:\CLUB, with C: and that drive mapped.
  void run_from(char letter) {
    // The map is indexed from A, so F goes to slot 5. The folders must exist before init_drives is
    // given the program folder.
    fs::path root = club.base() / std::string(1, letter);
    fs::create_directories(root / "CLUB");
    os::DriveMap map;
    map[static_cast<std::size_t>('C' - 'A')] = club.base() / "C";
    map[static_cast<std::size_t>(letter - 'A')] = root;
    os::init_drives(map, root / "CLUB");
  }
};

TEST_F(DriveSetupTest, CurrentDriveIsTheDriveWhoseFolderIsTheCurrentOne) {
  EXPECT_EQ(CURR_DRIVE(), "C:\\");
  run_from('F');
  EXPECT_EQ(CURR_DRIVE(), "F:\\");
  run_from('P');
  EXPECT_EQ(CURR_DRIVE(), "P:\\");
  run_from('A');  // only C: to P: are compared
  EXPECT_EQ(CURR_DRIVE(), "");
  run_from('B');
  EXPECT_EQ(CURR_DRIVE(), "");
}

TEST_F(DriveSetupTest, CurrentDriveIsEmptyInARootFolder) {
  club.map_drive('D');
  // Changing to D: lands in its root, so there is no folder name to compare between drives and the
  // answer is empty.
  ASSERT_TRUE(os::change_drive('D'));
  EXPECT_EQ(CURR_DRIVE(), "");
}

TEST(CurrentDrive, EmptyWhenTheProgramFolderIsARoot) {
  // Builds its own club, since the fixture's program folder is not a root.
  test::TempClub root({.program_folder_is_root = true});
  EXPECT_EQ(CURR_DRIVE(), "");
}

TEST_F(DriveSetupTest, SetDriveChangesOnlyToTheLettersCToK) {
  // A and L are mapped as well, so when they are refused below it is the range of letters that
  // stops them, not a missing drive.
  for (char l : {'A', 'D', 'K', 'L'}) club.map_drive(l);
  SET_DRIVE('L');
  EXPECT_EQ(os::current_drive(), 'C');
  SET_DRIVE('A');
  EXPECT_EQ(os::current_drive(), 'C');
  SET_DRIVE('d');
  EXPECT_EQ(os::current_drive(), 'D');
  SET_DRIVE('K');
  EXPECT_EQ(os::current_drive(), 'K');
  SET_DRIVE('E');  // not mapped: nothing to change to
  EXPECT_EQ(os::current_drive(), 'K');
}

TEST_F(DriveSetupTest, OwnDriveCNeverAsksAboutRemovableMedia) {
  // Preset to Y so that the change to N can be seen.
  parms().put_str("AUTOSET", "Y");
  capture_at_keys();
  keys("{DOWN*2}{ENTER}");  // from A to C
  EXPECT_EQ(GET_DL("A"), "C");
  EXPECT_EQ(parms().get_str("AUTOSET"), "N");
  // Two Downs and one Enter make three waits for a key; a question would have made a fourth.
  EXPECT_EQ(shots.size(), 3u);  // the menu's keys only: no question
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(DriveSetupTest, OwnRemovableDriveAsksAndSetsAutoset) {
  run_from('F');
  capture_at_keys();
  keys("{ENTER}Y{ENTER}{WAIT 5}");
  EXPECT_EQ(GET_DL("F"), "F");
  EXPECT_EQ(parms().get_str("AUTOSET"), "Y");
  // The first screen is the pick list waiting for Enter, the second is the question waiting for
  // its answer.
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(screens[1].row_text(11, 3, 73),
            db::PADC("Is the media in F: a removable disk? (Eg: USB memory stick)", 73));

  keys("{ENTER}N{ENTER}");
  EXPECT_EQ(GET_DL("F"), "F");
  EXPECT_EQ(parms().get_str("AUTOSET"), "N");
}

TEST_F(DriveSetupTest, AnotherLetterAlwaysResetsAutoset) {
  run_from('F');
  parms().put_str("AUTOSET", "Y");
  // The program runs from F, and one Down picks G. No answer is queued for the removable-disk
  // question, because it is asked only about the program's own drive.
  keys("{DOWN}{ENTER}");
  EXPECT_EQ(GET_DL("F"), "G");
  EXPECT_EQ(parms().get_str("AUTOSET"), "N");
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(DriveSetupTest, PickListStartsOnTheCurrentLetterAndEscDoesNotLeave) {
  capture_at_keys();
  keys("{ESC}{ENTER}");
  EXPECT_EQ(GET_DL("e"), "E");
  keys("{ENTER}");
  EXPECT_EQ(GET_DL("Z"), "A");  // not a candidate: the first
}

TEST_F(DriveSetupTest, DriveMessageExplainsTheLetter) {
  // A patterned background makes it visible if DRIVE_MSG does not restore the screen under it.
  fill_pattern();
  const std::string before = screen().text();
  capture_at_keys();
  keys("{DOWN}x{ENTER}");
  DRIVE_MSG("A");
  parms().put_str("AUTOSET", "Y");
  DRIVE_MSG("F");
  // The arrow did not end the first one; x did.
  ASSERT_EQ(screens.size(), 3u);
  const term::Screen& a = screens[1];
  EXPECT_EQ(a.row_text(2, 0, 40), "          DATA-LINK DRIVE   is set to A:");
  EXPECT_EQ(a.row_text(7, 10, 60), std::string(60, ' '));
  EXPECT_EQ(db::TRIM(a.row_text(11, 10, 70)),
            "The link-data files will be placed in the root directory of");
  EXPECT_EQ(db::TRIM(a.row_text(22, 10, 70)), "Hit a key when you have read this.......");
  const term::Screen& f = screens[2];
  EXPECT_EQ(db::TRIM(f.row_text(7, 10, 70)),
            "Link Drive letter will automatically change if TBK is run on");
  EXPECT_EQ(db::TRIM(f.row_text(11, 10, 70)),
            "A folder named VNTRL_T will be made in the root directory of");
  EXPECT_EQ(db::TRIM(f.row_text(13, 10, 70)), "Do NOT place any other files in this folder.");
  EXPECT_EQ(db::TRIM(f.row_text(19, 10, 70)), "the future with obsolete data.");
  EXPECT_EQ(screen().text(), before);
}

TEST_F(DriveSetupTest, SystemSetupLinkDriveItemStoresTheLetter) {
  // Item 2, choose D, read the explanation, then Esc.
  keys("{DOWN}{ENTER}{DOWN*3}{ENTER}x{ESC}");
  // The list starts on A, so three Downs reach D. That is not the program's own drive, so x goes
  // to the explanation and not to a question.
  SET_SYSTEM();
  EXPECT_EQ(parms().get_str("DRV_LET"), "D");
  EXPECT_EQ(played(), std::vector<std::string>{"GOODTONE"});
}

}  // namespace
}  // namespace tbk::store
