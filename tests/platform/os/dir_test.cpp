/*
 * Checks how DOS patterns and file names are applied to Linux folders: matching, telling 8.3 names
 * from others, listing with size, date and attributes, and finding a name whatever its case. The
 * listing tests put real files in the temporary club folder and compare what comes back.
 * list_dos() first goes through the drive map, so a drive has to be mapped to an existing folder
 * before its pattern lists anything.
 */
#include "platform/os/dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/os/file.h"
#include "support/temp_club.h"

namespace tbk::os {
namespace {

using test::ClubTest;

struct WildcardCase {
  const char* name;
  const char* pattern;
  bool matches;
};

TEST(Wildcard, MatchesLikeDos) {
  const WildcardCase cases[] = {
      {"M0823.DBF", "M????.DBF", true},
      {"m0823.dbf", "M????.DBF", true},
      {"M0823.DBF.BAK", "M????.DBF", false},
      {"M08231.DBF", "M????.DBF", false},
      {"M082.DBF", "M????.DBF", true},  // '?' may match nothing at the end, as in DOS
      {"MAY23.DBF", "M????.DBF", true},
      {"X0823.DBF", "M????.DBF", false},
      {"M0823.NTX", "M????.DBF", false},
      {"MEMO1.MLT", "*.MLT", true},
      {"memo1.mlt", "*.MLT", true},
      {"MEMO1.MLTX", "*.MLT", false},
      {"MEMO1.MTL", "*.MLT", false},
      {"TBKRE", "*.", true},
      {"TBKRE.BAT", "*.", false},
      {"ACC.DBF", "*.*", true},
      {"TBKRE", "*.*", true},
      {"ACC.DBF", "*", true},
      {"ACC.DBF", "ACC.DBF", true},
      {"ACC.DBF", "acc.dbf", true},
      {"ACC.DBFX", "ACC.DBF", false},
      {"_A000001.DBF", "_A??????.DBF", true},
      {"_H000001.DBF", "_A??????.DBF", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matches_wildcard(c.name, c.pattern), c.matches) << c.name << " against " << c.pattern;
  }
}

TEST(DosName, TellsDosNamesFromOthers) {
  // A DOS name has 1 to 8 characters, then optionally a dot and 1 to 3 more. The bytes C3 89 are
  // one UTF-8 letter, so eight of them (16 bytes) fit and nine do not. A lead byte alone, a
  // continuation byte alone and the overlong C0 80 are not valid UTF-8 and are refused.
  const std::pair<const char*, bool> cases[] = {
      {"ACC.DBF", true},
      {"TBKRE", true},
      {"12345678.123", true},
      {"acc.dbf", true},
      {"_LP.LPD", true},
      {"123456789", false},
      {"ACC.DBFX", false},
      {"ACC.", false},
      {".profile", false},
      {"A.B.C", false},
      {"MY FILE.TXT", false},
      {"", false},
      {"notes~1.txt", true},
      {"a+b.txt", false},
      {"ACC.DBF.BAK", false},
      // CP437 letters as a Linux mount shows them: one character each, however many bytes.
      {"MITHJOS\xC3\x89.MLT", true},
      {"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89", true},
      {"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89", false},
      {"A\xC3.MLT", false},
      {"A\x89.MLT", false},
      {"A\xC0\x80.MLT", false},
  };
  for (const auto& [name, dos] : cases) EXPECT_EQ(is_dos_name(name), dos) << name;
}

TEST_F(ClubTest, ListsMatchingFilesSortedWithSizeDateAndAttributes) {
  // Written in the reverse of name order, so the order of the list below comes from sorting.
  club.write("M0923.DBF", "12345");
  club.write("M0823.DBF", "abc");
  club.write("M0823.DBF.BAK", "x");
  club.write(".M0123.DBF", "hidden");
  fs::create_directory(club.path("M1023.DBF"));  // a folder is not a file

  // The pattern is in lower case and the files are in upper case; they must still match.
  auto list = list_folder(club.folder(), "m????.dbf");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "M0823.DBF");
  EXPECT_EQ(list[0].size, 3u);
  EXPECT_EQ(list[1].name, "M0923.DBF");
  EXPECT_EQ(list[1].size, 5u);
  EXPECT_TRUE(list[0].attributes.empty());
  EXPECT_TRUE(is_valid_date(list[0].date));

  EXPECT_TRUE(folder_exists(club.path("M1023.DBF")));
  EXPECT_FALSE(folder_exists(club.path("M0823.DBF")));
  auto with_folders = list_folder(club.folder(), "*.*", ListWhat::FilesAndFolders);
  // Three files and the folder. The name with a leading dot stays out even under "*.*".
  ASSERT_EQ(with_folders.size(), 4u);
  EXPECT_EQ(with_folders[1].name, "M0823.DBF.BAK");
  EXPECT_EQ(with_folders[3].name, "M1023.DBF");
  EXPECT_TRUE(with_folders[3].is_folder());
  EXPECT_EQ(with_folders[3].attributes, "D");
}

TEST_F(ClubTest, ListingKeepsFileDateAndMarksReadOnly) {
  club.write("OLD.TXT", "x");
  // Forty days back, so a listing that gave today's date instead of the file's would fail.
  fs::last_write_time(club.path("OLD.TXT"),
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * 40));
  // fs::permissions replaces the whole mode by default, so this also takes the write permission
  // away.
  fs::permissions(club.path("OLD.TXT"), fs::perms::owner_read);
  auto list = list_folder(club.folder(), "*.TXT");
  ASSERT_EQ(list.size(), 1u);
  std::tm tm{};
  time_t t = ::time(nullptr);
  ::localtime_r(&t, &tm);
  // std::tm counts years from 1900 and months from 0. The age is 40 days, with one day of slack
  // each way for midnight or a clock change falling in between.
  auto age = days_from_civil({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}) -
             days_from_civil(list[0].date);
  EXPECT_GE(age, 39);
  EXPECT_LE(age, 41);
  if (::geteuid() != 0) {
    EXPECT_EQ(list[0].attributes, "R");  // root may write anything
  }
}

TEST(Listing, MissingFolderListsNothing) {
  EXPECT_TRUE(list_folder("/nonexistent/tbk/folder", "*.*").empty());
}

TEST_F(ClubTest, FindsANameWhateverItsCase) {
  club.write("acc.dbf", "lower");
  // The result carries the name as it stands on disk, not as it was asked for; callers can open it
  // directly.
  auto found = find_nocase(club.folder(), "ACC.DBF");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->filename(), "acc.dbf");
  EXPECT_FALSE(find_nocase(club.folder(), "ACC.NTX"));

  // Both spellings now exist side by side, which needs a case-sensitive file system.
  club.write("ACC.DBF", "upper");
  EXPECT_EQ(find_nocase(club.folder(), "ACC.DBF")->filename(), "ACC.DBF");  // exact wins
}

TEST_F(ClubTest, LookUpNeverLeavesTheFolder) {
  auto outside = club.base() / "SECRET.TXT";
  write_file(outside, "x");
  // Names such as "..", "." and "../../C/CLUB" do exist on disk, so an empty result means the name
  // itself was refused, not that the search missed.
  for (const char* name : {"../SECRET.TXT", "..", ".", "", "/etc/passwd", "../../C/CLUB"})
    EXPECT_FALSE(find_nocase(club.folder(), name)) << name;
}

}  // namespace
}  // namespace tbk::os

namespace tbk::os {
namespace {

using test::ClubTest;

TEST_F(ClubTest, DosPatternsListTheirDriveAndEmptyDrivesListNothing) {
  fs::path a = club.map_drive('A');
  write_file(a / "m0823.dbf", "x");
  write_file(a / "ACC.DBF", "x");
  club.write("M0923.DBF", "x");
  auto on_a = list_dos("A:\\M????.DBF");
  ASSERT_EQ(on_a.size(), 1u);
  EXPECT_EQ(on_a[0].name, "m0823.dbf");
  // Without a backslash the pattern applies to the drive's current folder, which here is still its
  // root, so both files appear.
  EXPECT_EQ(list_dos("A:*.*").size(), 2u);
  ASSERT_EQ(list_dos("M????.DBF").size(), 1u);  // the current folder: the program folder
  EXPECT_EQ(list_dos("M????.DBF")[0].name, "M0923.DBF");
  // B: is first not mapped at all, then mapped to a folder that is not there. Both give an empty
  // list and no error.
  EXPECT_TRUE(list_dos("B:\\*.*").empty());
  club.map_missing_drive('B');
  EXPECT_TRUE(list_dos("B:\\*.*").empty());
}

}  // namespace
}  // namespace tbk::os
