/*
 * Checks how DOS drive letters and paths are laid over Linux folders. A drive file and the
 * TBK_DRIVE_ settings make a map from letters to root folders; init_drives() takes that map with
 * the program folder, and the drive, folder and path calls then work from it. The current drive
 * and the working folder belong to the process, so the steps within a test build on each other and
 * their order matters.
 */
#include "platform/os/drives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/os/file.h"
#include "support/scoped_env.h"
#include "support/temp_club.h"

namespace tbk::os {
namespace {

using test::ClubTest;
using test::ScopedEnv;
using test::TempClub;
using test::TempClubOptions;

TEST(DriveFile, ReadsLettersPathsAndHome) {
  // Blanks around letter and path are dropped, as is a carriage return, and the letter may be in
  // lower case. A '#' starts a comment at the start of a line or after a blank, so "/club#2" keeps
  // its '#'. Lines with two letters, a letter beyond the map or a relative path are passed over
  // without spoiling the rest.
  auto map = parse_drive_file(
      "# the club's drives\n"
      "A=/media/stick\n"
      " d = /srv/x \n"
      "GH=/two/letters\n"
      "e=~/club   # home-relative\n"
      "Q=/too/far\n"
      "B=relative/path\n"
      "F=/data/f\r\n"
      "H=/club#2\n",
      "/home/treasurer");
  EXPECT_EQ(map[0], fs::path("/media/stick"));
  EXPECT_FALSE(map[1]);
  EXPECT_EQ(map['D' - 'A'], fs::path("/srv/x"));
  EXPECT_FALSE(map['G' - 'A']);
  EXPECT_EQ(map['E' - 'A'], fs::path("/home/treasurer/club"));
  EXPECT_EQ(map['F' - 'A'], fs::path("/data/f"));
  EXPECT_EQ(map['H' - 'A'], fs::path("/club#2"));
}

TEST(DriveMapSettings, EnvironmentOverridesFileAndCDefaultsToHome) {
  TempClub club;
  fs::create_directories(club.base() / "cfg" / "tollbook");
  write_file(club.base() / "cfg" / "tollbook" / "drives", "A=/from/file\nB=/b/file\n");
  ScopedEnv xdg("XDG_CONFIG_HOME", (club.base() / "cfg").string());
  ScopedEnv home("HOME", "/home/treasurer");
  ScopedEnv a("TBK_DRIVE_A", "/from/env");
  ScopedEnv b("TBK_DRIVE_B", "");  // empty unmaps
  // With no setting and no C line in the file, C falls back to HOME.
  ScopedEnv c("TBK_DRIVE_C", std::nullopt);
  ScopedEnv d("TBK_DRIVE_D", "/d");
  auto map = read_drive_map();
  EXPECT_EQ(map[0], fs::path("/from/env"));
  // An empty setting is not the same as a missing one: it also beats the B line in the file.
  EXPECT_FALSE(map[1]);
  EXPECT_EQ(map[2], fs::path("/home/treasurer"));
  EXPECT_EQ(map[3], fs::path("/d"));
  EXPECT_FALSE(map[4]);
}

TEST_F(ClubTest, ProgramFolderLiesOnTheDriveWhoseRootHoldsIt) {
  EXPECT_EQ(program_folder(), club.folder());
  EXPECT_EQ(program_drive(), 'C');
  EXPECT_EQ(current_drive(), 'C');
  EXPECT_EQ(program_root(), club.base() / "C");
  // Drive C starts in the program folder, not at its root.
  EXPECT_EQ(drive_folder('C'), club.folder());
  EXPECT_EQ(current_folder(), club.folder());
  EXPECT_FALSE(program_folder_is_root());
  EXPECT_EQ(dos_path_of(club.path("MERGE.ZIP")), "C:\\CLUB\\MERGE.ZIP");
}

TEST(ProgramDrive, DeepestRootWinsAndNoRootMeansNoLetter) {
  TempClub club;
  // Both roots hold the club's folder. C is its grandparent and D its parent, so D, the deeper
  // one, is chosen.
  DriveMap map;
  map['C' - 'A'] = club.base();
  map['D' - 'A'] = club.base() / "C";
  init_drives(map, club.folder());
  EXPECT_EQ(program_drive(), 'D');

  DriveMap elsewhere;
  elsewhere['C' - 'A'] = club.base() / "nowhere";
  init_drives(elsewhere, club.folder());
  EXPECT_FALSE(program_drive());
  EXPECT_FALSE(current_drive());
  EXPECT_EQ(program_root(), club.folder());  // the club's folder stands in for the root
  EXPECT_EQ(current_folder(), club.folder());
  EXPECT_FALSE(program_folder_is_root());
  // A leading backslash means the program root, which without a drive letter is the club's own
  // folder, so VNTRL_P is made there.
  EXPECT_TRUE(make_folder("\\VNTRL_P"));
  EXPECT_TRUE(fs::is_directory(club.path("VNTRL_P")));
}

TEST(RootFolder, MappedRootsAndSlashAreRoots) {
  TempClub club;
  club.map_drive('A');
  EXPECT_TRUE(is_root_folder("/"));
  EXPECT_TRUE(is_root_folder(club.base() / "C"));
  EXPECT_TRUE(is_root_folder(club.base() / "C" / ""));  // a trailing '/' is the same folder
  EXPECT_TRUE(is_root_folder(club.base() / "A"));
  EXPECT_FALSE(is_root_folder(club.folder()));
  // This folder holds the mapped roots but is not one itself.
  EXPECT_FALSE(is_root_folder(club.base()));

  TempClub at_root(TempClubOptions{.program_folder_is_root = true});
  EXPECT_TRUE(program_folder_is_root());
}

TEST_F(ClubTest, DriveChangeAndFolderCommandsMoveTheWorkingFolder) {
  fs::path a = club.map_drive('A');
  // A change of drive also moves the working folder of the process, to the folder that drive was
  // last in.
  ASSERT_TRUE(change_drive('a'));
  EXPECT_EQ(current_drive(), 'A');
  EXPECT_EQ(fs::current_path(), a);
  EXPECT_TRUE(make_folder("VNTRL_T"));
  EXPECT_FALSE(make_folder("VNTRL_T"));   // already there
  EXPECT_TRUE(change_folder("vntrl_t"));  // found whatever its case
  EXPECT_EQ(fs::current_path(), a / "VNTRL_T");
  EXPECT_TRUE(change_folder("\\"));  // CD\ goes to the drive's root
  EXPECT_EQ(fs::current_path(), a);
  EXPECT_TRUE(change_folder("A:\\VNTRL_T"));
  ASSERT_TRUE(change_drive('C'));
  EXPECT_EQ(fs::current_path(), club.folder());  // each drive keeps its own folder
  EXPECT_EQ(drive_folder('A'), a / "VNTRL_T");
  EXPECT_TRUE(change_folder("A:\\"));  // another drive's folder; the working folder stays
  EXPECT_EQ(fs::current_path(), club.folder());
  EXPECT_EQ(drive_folder('A'), a);

  change_drive('A');
  // Called while A: is current, so it has to bring back both the drive and the folder.
  return_to_program_folder();
  EXPECT_EQ(current_drive(), 'C');
  EXPECT_EQ(fs::current_path(), club.folder());
}

TEST_F(ClubTest, UnmappedOrEmptyDriveActsLikeAnEmptyFloppyDrive) {
  // A: is mapped to a folder that is not there, B: is not mapped, and Q lies beyond the map. Each
  // is refused, and the current drive and folder stay as they were.
  club.map_missing_drive('A');
  EXPECT_FALSE(change_drive('A'));
  EXPECT_FALSE(make_folder("A:\\VNTRL_T"));
  EXPECT_FALSE(change_drive('B'));  // unmapped
  EXPECT_FALSE(make_folder("B:\\VNTRL_T"));
  EXPECT_FALSE(resolve_dos_path("B:\\F_L.ID"));
  EXPECT_FALSE(drive_folder('B'));
  EXPECT_FALSE(change_drive('Q'));
  EXPECT_EQ(current_drive(), 'C');
  EXPECT_EQ(fs::current_path(), club.folder());
}

TEST_F(ClubTest, DosPathsResolveInsideTheirDrive) {
  fs::path a = club.map_drive('A');
  // Lower case on disk, upper case in the paths below. Parts that exist take the spelling on disk;
  // a last part that does not exist yet keeps the spelling given, so a new file can be made from
  // the result.
  fs::create_directory(a / "vntrl_t");
  write_file(a / "vntrl_t" / "f_l.id", "x");
  EXPECT_EQ(resolve_dos_path("A:\\VNTRL_T\\F_L.ID"), a / "vntrl_t" / "f_l.id");
  EXPECT_EQ(resolve_dos_path("A:\\VNTRL_T\\NEW.DBF"), a / "vntrl_t" / "NEW.DBF");
  EXPECT_EQ(resolve_dos_path("ACC.DBF"), club.path("ACC.DBF"));
  EXPECT_EQ(resolve_dos_path("\\VNTRL_P\\X.TXT"), club.base() / "C" / "VNTRL_P" / "X.TXT");
  // ".." is allowed as long as the path stays under the drive's root.
  EXPECT_EQ(resolve_dos_path("..\\CLUB\\ACC.DBF"), club.path("ACC.DBF"));
  EXPECT_FALSE(resolve_dos_path("A:\\..\\C\\CLUB\\ACC.DBF"));  // above A:'s root
  // From C:\CLUB the first ".." reaches the root and the second would climb above it.
  EXPECT_FALSE(resolve_dos_path("..\\..\\ETC"));
}

}  // namespace
}  // namespace tbk::os
