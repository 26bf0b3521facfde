/*
 * Runs the built dbftool program as a user would: it creates a table from CSV, dumps it, prints
 * its layout, and then reads the file back through Table to check the stored bytes. Bad input must
 * give a non-zero status and a message naming the place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/db/table.h"
#include "support/run_command.h"

namespace {

// The arguments go through a shell, as the quoted layout and the input redirection need.
tbk::testing::CommandResult run(const std::string& args) {
  return tbk::testing::run_command(std::string(TBK_BINARY_DIR) + "/dbftool " + args);
}

TEST(Dbftool, CreateDumpAndLayout) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tbk_dbftool_test_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const std::string csv = (dir / "rows.csv").string(), file = (dir / "ACC.DBF").string();
  // The unnamed stream closes at the end of the statement, so the CSV is complete before the tool
  // reads it. Its columns are in a different order from the layout and are matched by heading.
  std::ofstream(csv) << "NAME,DEBIT,DELETED,DAY,PAID\n"
                        "BLOGGS,12.5,,2024-02-29,T\n"
                        "\"SMITH, \xC2\xA3\",-3,*,,\n";
  const std::string layout = "\"NAME,C,15,0;DEBIT,N,8,2;DAY,D,8,0;PAID,L,1,0\"";
  ASSERT_EQ(run("create " + file + " --layout " + layout + " < " + csv).status, 0);
  EXPECT_EQ(run("dump " + file).out,
            "DELETED,NAME,DEBIT,DAY,PAID\n"
            ",BLOGGS,12.50,20240229,T\n"
            "*,\"SMITH, \xC2\xA3\",-3.00,,\n");
  EXPECT_EQ(run("layout " + file).out, "NAME,C,15,0\nDEBIT,N,8,2\nDAY,D,8,0\nPAID,L,1,0\n");
  auto t = tbk::db::Table::open(file);
  t->go_to(2);
  EXPECT_EQ(t->get_str("NAME"), "SMITH, \x9C       ");  // stored as CP437

  // Without a heading line the values follow the layout order, so 12x falls to DEBIT, the second
  // field.
  std::ofstream(csv) << "BLOGGS,12x\n";
  auto bad = run("create " + file + " --layout " + layout + " < " + csv);
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.out.find("line 1, field DEBIT"), std::string::npos) << bad.out;
  std::ofstream(csv) << "not a table\n";
  bad = run("dump " + csv);
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.out.find("rows.csv: not a dBASE table"), std::string::npos) << bad.out;
  EXPECT_NE(run("frobnicate").status, 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
