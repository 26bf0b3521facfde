// A temporary folder for table tests, and small builders of tables.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/table.h"
#include "platform/db/utils.h"

namespace tbk::db::testing {

// Base for the table tests: each test gets an empty folder of its own and a fixed current date, so
// the date bytes written into table headers are predictable.
class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::reset_run_state();
    settings().today = [] { return Date::from_ymd(2026, 12, 22); };
    dir_ = std::filesystem::temp_directory_path() /
           ("tbk_db_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The seed and test name can be the same as in an earlier run, so anything left behind by one
    // that was cut short is cleared first.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    app::reset_run_state();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path path(const std::string& name) const { return dir_ / name; }

  // A table NAME C(n) with one record per name (a leading '*' marks it deleted).
  std::unique_ptr<Table> names_table(const std::string& file, const std::vector<std::string>& names,
                                     int width = 10) {
    // N holds the record's original position from 1, deleted ones included, so a test can still
    // tell which record is which after reordering.
    auto t = Table::create(path(file), {{"NAME", 'C', width, 0}, {"N", 'N', 5, 0}});
    int i = 0;
    for (const std::string& n : names) {
      t->append_blank();
      const bool del = !n.empty() && n[0] == '*';
      t->put_str("NAME", del ? n.substr(1) : n);
      t->put_int("N", ++i);
      if (del) t->delete_rec();
    }
    // Committed so that the file can be read through a second handle at once.
    t->commit();
    return t;
  }

  std::filesystem::path dir_;
};

}  // namespace tbk::db::testing
