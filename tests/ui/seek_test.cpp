/*
 * Checks exact key lookup on an indexed table, and the time stamp that XECONDS makes from the
 * seconds since midnight plus a counter. The counter lives in toolkit_state, so the stamp tests
 * reset the run state first and hold the clock at a fixed time.
 */
#include "ui/seek.h"

#include "app/wiring.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "platform/os/clock.h"
#include "support/temp_club.h"
#include "ui/toolkit_state.h"

namespace tbk::ui {
namespace {

class SeekTest : public test::ClubTest {};

TEST_F(SeekTest, SeekexactFindsOnlyTheFullKey) {
  db::Layout layout{{"NAME", 'C', 15, 0}, {"BAL", 'N', 8, 2}};
  db::create_table("ALLNAME.DBF", layout);
  db::Table& t = db::areas().use("ALLNAME.DBF", 16);
  for (const char* n : {"SMITHSON,ANN", "SMITH,JOHN", "SMITH"}) {
    t.append_blank();
    t.put_str("NAME", n);
  }
  t.index_on("ALLNAME", db::field_key(t, "NAME"));

  EXPECT_TRUE(SEEKEXACT("SMITH"));
  EXPECT_EQ(db::TRIM(t.get_str("NAME")), "SMITH");
  EXPECT_TRUE(SEEKEXACT("SMITH,JOHN"));
  EXPECT_EQ(t.recno(), 2u);
  // SMITHS is the start of SMITHSON,ANN, so a lookup that took partial keys would succeed here.
  EXPECT_FALSE(SEEKEXACT("SMITHS"));
  EXPECT_TRUE(t.eof());
  EXPECT_FALSE(SEEKEXACT("SMITHSON,ANNABELLE"));  // cut to 15: SMITHSON,ANNABE
  db::areas().close_all();
}

class XecondsTest : public ::testing::Test {
 protected:
  void SetUp() override { app::reset_run_state(); }
  // One hundredth before midnight, 86399.99 seconds, is the largest time of day, so the counter
  // has the least room below 100000.
  test::TestClock clock{{{2023, 8, 15}, 23, 59, 59, 99}};
};

TEST_F(XecondsTest, CallsWithinOneHundredthDifferByOne) {
  const double a = XECONDS();
  const double b = XECONDS();
  EXPECT_NEAR(a, 86399.99 + 1, 1e-6);
  EXPECT_NEAR(b - a, 1.0, 1e-6);
}

TEST_F(XecondsTest, CounterWrapsBelowAHundredThousand) {
  toolkit_state().stamp_counter = 13597;
  EXPECT_NEAR(XECONDS(), 86399.99 + 13598, 1e-6);
  EXPECT_LT(86399.99 + 13598, 100000.0);
  EXPECT_NEAR(XECONDS(), 86399.99, 1e-6);  // the counter reached 13599: back to 0
  EXPECT_NEAR(XECONDS(), 86399.99 + 1, 1e-6);
}

}  // namespace
}  // namespace tbk::ui
