#include "maint/version.h"

#include <gtest/gtest.h>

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

TEST_F(AppTest, VersionReportIsWrittenAndShown) {
  store::FILECHECK();
  store::OPEN_DBF_N();
  ui::settings().CLUB_NAME = "DOWNLAND GLIDING CLUB";
  capture_at_keys();
  keys("{ESC}");
  EXPECT_EQ(PVDR(), "084");
  std::string text = club.read("TPVDR.TXT");
  EXPECT_EQ(text.substr(0, 69),
            "\r\n\r\n     Vantrel TBK   PROGRAM VERSION DETAILS REPORT\r\n\r\n        KEYS");
  EXPECT_NE(text.find("\r\n        (*N)ew feature  (*R)evision  (*B)ug fix  (*T)echnical\r\n\r\n"
                      "    084 10/12/2014\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("DOWNLAND GLIDING CLUB   Vantrel TBK 084"), std::string::npos);
  EXPECT_TRUE(shot_with("PROGRAM VERSION DETAILS REPORT"));
}

}  // namespace
}  // namespace tbk::maint
