// A temporary program folder for the table checks, with small table builders and readers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wiring.h"
#include "platform/db/areas.h"
#include "platform/db/table.h"
#include "platform/db/utils.h"
#include "support/temp_club.h"

namespace tbk::store::testing {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { app::reset_run_state(); }
  void TearDown() override { app::reset_run_state(); }

  // A table with these rows; each row is one text per field ("" blank, "*" first in the row's
  // first text marks it deleted), stored with put_raw so any width can be written.
  void make_table(const std::string& file, const db::Layout& layout,
                  const std::vector<std::vector<std::string>>& rows = {}) {
    auto t = db::Table::create(club.path(file), layout);
    for (const auto& r : rows) {
      t->append_blank();
      bool del = false;
      for (std::size_t i = 0; i < r.size(); ++i) {
        std::string v = r[i];
        if (i == 0 && !v.empty() && v[0] == '*') {
          del = true;
          v.erase(0, 1);
        }
        put_text(*t, static_cast<int>(i), v);
      }
      if (del) t->delete_rec();
    }
    t->close();
  }

  // Every record as "F1|F2|..." with trailing blanks trimmed and "*" before a deleted one.
  std::vector<std::string> rows(const std::string& file) const {
    auto t = db::Table::open(club.path(file), db::Table::Mode::ReadOnly);
    std::vector<std::string> out;
    for (std::uint32_t n = 1; n <= t->reccount(); ++n) {
      t->go_to(n);
      std::string line = t->deleted() ? "*" : "";
      for (int f = 0; f < t->field_count(); ++f) {
        if (f) line += '|';
        line += db::ALLTRIM(t->raw(f));
      }
      out.push_back(line);
    }
    return out;
  }

  std::uint32_t count(const std::string& file) const {
    return db::Table::open(club.path(file), db::Table::Mode::ReadOnly)->reccount();
  }

  test::TempClub club;

 private:
  static void put_text(db::Table& t, int f, const std::string& v) {
    switch (t.field(f).type) {
      case 'N':
        if (!v.empty()) t.put_num(f, db::VAL(v));
        break;
      case 'L':
        if (!v.empty()) t.put_bool(f, v == "T");
        break;
      case 'D':
        t.put_date(f, db::STOD(v));
        break;
      default:
        t.put_str(f, v);
    }
  }
};

}  // namespace tbk::store::testing
