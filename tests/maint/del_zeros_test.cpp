// The start-up clean-up erases empty and stale files this program or the launch point made,
// and never a file of the user's own.
#include "maint/del_zeros.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "support/temp_club.h"

namespace tbk::maint {
namespace {

namespace fs = std::filesystem;

// Dates a file at noon, local time, on a civil date.
void set_date(const fs::path& p, const os::CivilDate& d) {
  std::tm tm{};
  tm.tm_year = d.year - 1900;
  tm.tm_mon = d.month - 1;
  tm.tm_mday = d.day;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  const auto sys = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  fs::last_write_time(p, fs::file_time_type::clock::from_sys(sys));
}

TEST(OwnFileNames, OnlyUpperCaseDosNames) {
  const std::pair<const char*, bool> kCases[] = {
      {"ACC.DBF", true},    {"LLINK.FLG", true}, {"TEMP", true},        {"_A000001.DBF", true},
      {"X_ACC.NEW", true},  {"ACC.DB", true},    {"acc.dbf", false},    {"Acc.DBF", false},
      {"notes.txt", false}, {"Makefile", false}, {"LONGERNAME", false}, {"ACC.DBFX", false},
      {"MY FILE", false},   {"A.B.C", false},    {".HIDDEN", false},    {"ACC.", false},
  };
  for (const auto& [name, own] : kCases) EXPECT_EQ(is_own_file_name(name), own) << name;
}

TEST(DelZeros, ErasesOwnEmptyAndStaleFilesAndNothingElse) {
  test::TempClub club;  // today is 2023-08-15
  struct File {
    const char* name;
    const char* bytes;
    os::CivilDate date;
    bool erased;
  };
  const File kFiles[] = {
      {"ACC.DBF", "", {2023, 8, 15}, true},  // a table a failed link left empty
      {"LLINK.FLG", "", {2023, 8, 15}, true},
      {"acc.dbf", "", {2023, 8, 15}, false},  // not how either program names files
      {"notes.txt", "", {2020, 1, 1}, false},
      {"README", "", {2020, 1, 1}, true},  // upper case and DOS-style: ours to erase
      {"Readme", "", {2020, 1, 1}, false},
      {"OLDTEMP", "x", {2023, 8, 13}, true},   // no extension, the day before yesterday
      {"YESTDAY", "x", {2023, 8, 14}, false},  // no extension, yesterday
      {"TODAY", "x", {2023, 8, 15}, false},
      {"Makefile", "x", {2020, 1, 1}, false},
      {"LONGERNAME", "x", {2020, 1, 1}, false},
      {"build", "x", {2020, 1, 1}, false},
      {"PARMS.DBF", "x", {2020, 1, 1}, false},       // an old file with an extension stays
      {"ACC.DBF.$$$", "half", {2023, 8, 15}, true},  // a write a kill cut short
      {"LINK_NEW.$$$", "half", {2023, 8, 15}, true},
      {"acc.dbf.$$$", "x", {2023, 8, 15}, false},
      {"my notes.$$$", "x", {2023, 8, 15}, false},
  };
  for (const File& f : kFiles) {
    club.write(f.name, f.bytes);
    set_date(club.path(f.name), f.date);
  }
  fs::create_directory(club.path("OLDDIR"));
  set_date(club.path("OLDDIR"), {2020, 1, 1});

  DEL_ZEROS();
  for (const File& f : kFiles) EXPECT_EQ(club.exists(f.name), !f.erased) << f.name;
  EXPECT_TRUE(fs::is_directory(club.path("OLDDIR")));
}

}  // namespace
}  // namespace tbk::maint
