/*
 * Puts four rows in ACC, two of them without a date, and runs ACCCHECK twice. The first call must
 * remove just the undated rows and return how many went; the second must find nothing and return
 * 0.
 */
#include "app/acc_check.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "platform/db/utils.h"

namespace tbk::app {
namespace {

using test::AppTest;

TEST_F(AppTest, EntriesWithoutADateAreRemovedFromTheAccountView) {
  auto path = club.path("ACC.DBF");
  db::create_table(path, *db::parse_layout("DATE,D,8;NAME,C,15;ENTRY_ID,C,1"));
  db::Table& acc = db::areas().use(path, 9);
  struct Row {
    db::Date date;
    const char* name;
    const char* id;
  } rows[] = {{db::Date::from_ymd(2023, 8, 1), "DATED,ONE", "A"},
              {{}, "UNDATED,ONE", "A"},
              {db::Date::from_ymd(2023, 8, 2), "DATED,TWO", "L"},
              {{}, "UNDATED,TWO", "L"}};
  for (const auto& r : rows) {
    acc.append_blank();
    acc.put_date("DATE", r.date);
    acc.put_str("NAME", r.name);
    acc.put_str("ENTRY_ID", r.id);
  }
  // None of the rows is a D, so this filter hides nothing. It and the selection of area 3 are in
  // force during the call, and the selection must survive it.
  acc.set_filter([](const db::Rec& r) { return r.get_str("ENTRY_ID") != "D"; });
  db::areas().select(3);
  EXPECT_EQ(ACCCHECK(), 2);
  EXPECT_EQ(db::areas().selected(), 3);
  ASSERT_EQ(acc.reccount(), 2u);
  EXPECT_EQ(db::TRIM(acc.rec_at(1).get_str("NAME")), "DATED,ONE");
  EXPECT_EQ(db::TRIM(acc.rec_at(2).get_str("NAME")), "DATED,TWO");
  EXPECT_EQ(ACCCHECK(), 0);
  EXPECT_EQ(acc.reccount(), 2u);
}

}  // namespace
}  // namespace tbk::app
