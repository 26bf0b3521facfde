/*
 * Drives a table browse with scripted keys and checks things that must agree: the record the table
 * points at, the row and column the browse reports, and the cells on the headless screen. The
 * fixture builds one small table; a test loads its key script first, then makes a browse on that
 * table and runs it. Where a key function is installed, it is told the state and the keys the
 * browse does not use itself, and its answer continues, refreshes or ends the run. A script needs
 * a key that ends the run, because running out of keys throws.
 */
#include "platform/term/browse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/db_fixture.h"
#include "platform/term/console.h"

namespace tbk::term {
namespace {

using db::Table;

// Eight names, one deleted (BRAVO) and one filtered out (FOXTROT, N = 6), browsed in name
// order: ALPHA CHARLIE DELTA ECHO GOLF HOTEL.
class BrowseTest : public db::testing::DbTest {
 protected:
  // Index and filter are in force before go_top(), so the pointer starts on ALPHA, the first
  // visible name. N is the position in this list, counted from 1 with the deleted name included:
  // DELTA 1, ALPHA 2, ECHO 4.
  void SetUp() override {
    DbTest::SetUp();
    t_ = names_table("NAMES.DBF",
                     {"DELTA", "ALPHA", "*BRAVO", "ECHO", "CHARLIE", "FOXTROT", "GOLF", "HOTEL"});
    db::settings().deleted = true;
    t_->index_on("NAME", db::field_key(*t_, "NAME"));
    t_->set_filter([](const db::Rec& r) { return r.get_int("N") != 6; });
    t_->go_top();
  }

  // Window rows 2-7 (headings on 2 and 3, records on 4-7), columns 0-19.
  Browse make() {
    Browse b(*t_, 2, 0, 7, 19);
    b.add_field("NAME").add_field("N");
    return b;
  }
  std::string name() const { return db::TRIM(t_->get_str("NAME")); }
  static std::string row(int r) { return console().screen().row_text(r, 0, 20); }

  // The browse moves this table's own pointer, which is why name() can tell where a run ended.
  std::unique_ptr<Table> t_;
};

struct Call {
  BrowseMode mode;
  std::string name;
  bool operator==(const Call&) const = default;
};

TEST_F(BrowseTest, ShowsFilteredRecordsInIndexOrderWithHeadings) {
  use_headless("{ESC}");
  Browse b = make();
  EXPECT_EQ(b.run(), key::Esc);
  // NAME takes columns 0 to 9, one blank follows, and N starts at column 11 with its values ending
  // at column 15.
  EXPECT_EQ(row(2), "NAME       N        ");
  EXPECT_EQ(console().screen().row_bytes(3, 0, 20), std::string(20, '\xCD'));
  EXPECT_EQ(row(4), "ALPHA          2    ");
  EXPECT_EQ(row(5), "CHARLIE        5    ");
  EXPECT_EQ(row(6), "DELTA          1    ");
  EXPECT_EQ(row(7), "ECHO           4    ");
  // The current cell, not the whole row, is highlighted.
  EXPECT_EQ(console().screen().at(4, 0).attr, console().enhanced());
  EXPECT_EQ(console().screen().at(4, 12).attr, console().standard());
}

TEST_F(BrowseTest, MovementKeys) {
  struct Case {
    const char* keys;
    const char* current;
    int row;  // window row of the current record
  };
  // A page is four records, the height of the window. PGDN from ALPHA reaches GOLF, but the last
  // full window is DELTA to HOTEL, so GOLF stands on row 2. In the last case the bar climbs from
  // HOTEL on row 3 to DELTA on row 0, and the fourth UP scrolls CHARLIE in at the top.
  const Case cases[] = {
      {"{DOWN*2}", "DELTA", 2},
      {"{DOWN*5}", "HOTEL", 3},
      {"{DOWN*9}", "HOTEL", 3},
      {"{UP}", "ALPHA", 0},
      {"{PGDN}", "GOLF", 2},  // the window fills up to the last record
      {"{PGDN*2}", "HOTEL", 3},
      {"{C-PGDN}", "HOTEL", 3},
      {"{C-PGDN}{PGUP}", "CHARLIE", 1},
      {"{C-PGDN}{C-PGUP}", "ALPHA", 0},
      {"{DOWN}{PGUP}", "ALPHA", 0},
      {"{DOWN*5}{UP*4}", "CHARLIE", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The cases share one table, so each must start again from ALPHA.
    t_->go_top();
    use_headless(std::string(c.keys) + "{ESC}");
    Browse b = make();
    b.run();
    EXPECT_EQ(name(), c.current);
    EXPECT_EQ(b.row(), c.row);
    EXPECT_EQ(db::TRIM(row(4 + c.row).substr(0, 10)), c.current);
  }
}

TEST_F(BrowseTest, KeyFunctionSeesEveryStateAndKey) {
  use_headless("{UP}{DOWN}{C-PGDN}{DOWN}x{ESC}");
  std::vector<Call> calls;
  Browse b = make();
  b.set_key_function([&](BrowseMode m, int) {
    calls.push_back({m, name()});
    return m == BrowseMode::Key && lastkey() == key::Esc ? BrowseAnswer::End
                                                         : BrowseAnswer::Continue;
  });
  EXPECT_EQ(b.run(), key::Esc);
  // UP on ALPHA cannot move and reports Top; the second DOWN, on HOTEL, reports Bottom. The browse
  // does not use x itself, so it arrives as Key, and answering Continue brings another Idle call
  // before Esc.
  const std::vector<Call> want = {
      {BrowseMode::Idle, "ALPHA"}, {BrowseMode::Top, "ALPHA"},    {BrowseMode::Idle, "CHARLIE"},
      {BrowseMode::Idle, "HOTEL"}, {BrowseMode::Bottom, "HOTEL"}, {BrowseMode::Key, "HOTEL"},
      {BrowseMode::Idle, "HOTEL"}, {BrowseMode::Key, "HOTEL"},
  };
  EXPECT_EQ(calls, want);
}

// Keys already waiting are handled without idle calls in between; the state the key function
// then sees is that of the last move.
TEST_F(BrowseTest, IdleStateIsThatOfTheLastMove) {
  struct Case {
    const char* waiting;
    BrowseMode mode;
    const char* current;
  };
  // In the third case DOWN runs into the end at HOTEL, but the UP after it moves to GOLF, so the
  // state is Idle again.
  const Case cases[] = {
      {"{UP}{DOWN}", BrowseMode::Idle, "CHARLIE"},
      {"{DOWN}{UP}{UP}", BrowseMode::Top, "ALPHA"},
      {"{C-PGDN}{DOWN}{UP}", BrowseMode::Idle, "GOLF"},
      {"{C-PGDN}{UP}{DOWN}{DOWN}", BrowseMode::Bottom, "HOTEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waiting);
    t_->go_top();
    use_headless("{ESC}");
    // This must follow use_headless(), which starts with an empty key buffer. Keys placed here are
    // already waiting when run() begins, while the scripted Esc arrives after the first state
    // call.
    keyboard(c.waiting);
    std::vector<Call> calls;
    Browse b = make();
    b.set_key_function([&](BrowseMode m, int) {
      calls.push_back({m, name()});
      return m == BrowseMode::Key ? BrowseAnswer::End : BrowseAnswer::Continue;
    });
    b.run();
    // One state call after all the waiting moves, then the Key call for Esc. ASSERT stops the test
    // here if the list is short, before calls[0] is read.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (Call{c.mode, c.current}));
  }
}

TEST_F(BrowseTest, EmptyTable) {
  t_->set_filter([](const db::Rec&) { return false; });
  t_->go_top();
  use_headless("{DOWN}{PGDN}{C-PGUP}x{ESC}");
  std::vector<BrowseMode> modes;
  Browse b = make();
  b.set_key_function([&](BrowseMode m, int) {
    modes.push_back(m);
    return m == BrowseMode::Key && lastkey() == key::Esc ? BrowseAnswer::End
                                                         : BrowseAnswer::Continue;
  });
  b.run();
  using M = BrowseMode;
  // One Empty at the start and one after each of the three movement keys; then x as Key, Empty
  // again, and Esc as Key.
  EXPECT_EQ(modes,
            (std::vector<M>{M::Empty, M::Empty, M::Empty, M::Empty, M::Key, M::Empty, M::Key}));
  for (int r = 4; r <= 7; ++r) EXPECT_EQ(row(r), std::string(20, ' '));
  EXPECT_TRUE(t_->eof());
}

TEST_F(BrowseTest, KeyFunctionMovesThePointerAndPlacesKeys) {
  use_headless("g{DOWN}z");
  Browse b = make();
  b.set_key_function([&](BrowseMode m, int) {
    if (m != BrowseMode::Key) return BrowseAnswer::Continue;
    // The seek moves the table's pointer behind the browse's back; the browse must take that
    // record as its current one, so the DOWN that follows goes from GOLF to HOTEL.
    if (lastkey() == 'g') t_->seek("GOLF");  // a type-ahead search
    if (lastkey() == 'z') {
      insert_keys_front(std::vector<int>{key::CtrlPgUp, key::Enter});
      return BrowseAnswer::Continue;
    }
    if (lastkey() == key::Enter) return BrowseAnswer::End;
    return BrowseAnswer::Continue;
  });
  b.run();
  EXPECT_EQ(name(), "ALPHA");  // Ctrl+PgUp was handled before the placed Enter ended it
  EXPECT_EQ(lastkey(), key::Enter);

  // After the search the window is drawn around GOLF.
  t_->go_top();
  use_headless("g{ESC}");
  Browse b2 = make();
  b2.set_key_function([&](BrowseMode m, int) {
    if (m == BrowseMode::Key && lastkey() == 'g') t_->seek("GOLF");
    return m == BrowseMode::Key && lastkey() == key::Esc ? BrowseAnswer::End
                                                         : BrowseAnswer::Continue;
  });
  b2.run();
  EXPECT_EQ(name(), "GOLF");
  // screen_row() is a row of the screen and is used as it stands, whereas row() counts from the
  // first record line of the window.
  EXPECT_EQ(db::TRIM(row(b2.screen_row()).substr(0, 10)), "GOLF");
  EXPECT_EQ(console().screen().at(b2.screen_row(), 0).attr, console().enhanced());
}

TEST_F(BrowseTest, ColumnIsReadAndSetAndRowsRefresh) {
  use_headless("{RIGHT}{RIGHT}u{HOME}{ESC}");
  Browse b = make();
  std::vector<int> cols;
  b.set_key_function([&](BrowseMode m, int col) {
    cols.push_back(col);
    if (m == BrowseMode::Key && lastkey() == 'u') {
      // N is not the index key and 99 passes the filter, so the record keeps its place and
      // redrawing its one row is enough.
      t_->put_int("N", 99);
      b.set_column(0);  // keep the bar in the first column
      return BrowseAnswer::RefreshRow;
    }
    return m == BrowseMode::Key ? BrowseAnswer::End : BrowseAnswer::Continue;
  });
  b.run();
  // The second RIGHT stays on column 1, the last one, and u is reported there. The key function
  // then sets column 0, which the next state call, the one after HOME and the Esc call all see.
  EXPECT_EQ(cols, (std::vector<int>{0, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(row(4), "ALPHA         99    ");
  EXPECT_EQ(b.column_left(1), 11);
}

TEST_F(BrowseTest, ComputedColumnsAndPanning) {
  use_headless("{RIGHT*2}{ESC}");
  Browse b(*t_, 0, 0, 5, 19);
  b.add_field("NAME").add_column("Twice", 6,
                                 [](const Table& t) { return std::to_string(2 * t.get_int("N")); });
  b.add_column("Third", 8, [](const Table&) { return std::string("x"); });
  // NAME fills columns 0 to 9 and "Twice" 11 to 16, so "Third" would run from 18 to 25, past the
  // window's edge at 19.
  EXPECT_EQ(b.column_left(2), -1);  // not on show: it does not fit
  b.run();
  EXPECT_EQ(b.column(), 2);
  EXPECT_EQ(b.column_left(2), 7);  // panned: "Twice" first, then "Third"
  EXPECT_EQ(row(0), "Twice  Third        ");
  EXPECT_EQ(row(2), "4      x            ");
}

TEST_F(BrowseTest, StartsOnTheFirstRecordFromEof) {
  t_->go_bottom();
  t_->skip(1);
  ASSERT_TRUE(t_->eof());
  use_headless("{ESC}");
  Browse b = make();
  b.run();
  EXPECT_EQ(name(), "ALPHA");
}

}  // namespace
}  // namespace tbk::term
