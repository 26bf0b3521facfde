#include "maint/version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_fixture.h"
#include "store/filecheck.h"
#include "store/open_tables.h"

namespace tbk::maint {
namespace {

using test::AppTest;

TEST_F(AppTest, VersionWithAnArgumentWritesNothing) {
  EXPECT_EQ(PVDR(1), "084");
  EXPECT_FALSE(club.exists("TPVDR.TXT"));
}

// The whole report against tests/maint/golden/version_details.txt (LF lines; the report file
// has CR LF before every line, so it starts with one and its footer ends it).
TEST_F(AppTest, VersionReportIsWrittenAndShown) {
  store::FILECHECK();
  store::OPEN_DBF_N();
  ui::settings().CLUB_NAME = "DOWNLAND GLIDING CLUB";
  capture_at_keys();
  keys("{ESC}");
  EXPECT_EQ(PVDR(), "084");
  std::ifstream in(std::filesystem::path(TBK_SOURCE_DIR) /
                   "tests/maint/golden/version_details.txt");
  std::string want;
  for (std::string line; std::getline(in, line);) want += "\r\n" + line;
  EXPECT_EQ(club.read("TPVDR.TXT"), want);
  EXPECT_TRUE(shot_with("PROGRAM VERSION DETAILS REPORT"));
  for (const std::string& line : version_report_lines()) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace tbk::maint
