// A COL table in a temporary club folder, open in work area 7, for the colour tests.
#pragma once

#include <array>
#include <string>

#include "platform/db/areas.h"
#include "platform/db/utils.h"
#include "support/temp_club.h"
#include "ui/ui_fixture.h"

namespace tbk::test {

struct ColRow {
  const char *object, *c1, *c2, *c3, *c4;
};

// The colour palette, as the colour defaults hold it.
inline constexpr std::array<ColRow, 13> kColourRows = {{
    {"HEADER", "W+", "R", "", ""},     {"LABEL", "N", "BG", "", ""},
    {"LIST", "N", "W", "W+", "B"},     {"DATA", "W+", "N", "", ""},
    {"MENU", "N", "BG", "W+", "B"},    {"HIGHLIGHT", "GR+", "N", "", ""},
    {"MESSAGE", "BG+", "B", "", ""},   {"QUESTION", "N", "BG", "", ""},
    {"REPORT", "N", "W", "W+", "B"},   {"HELP", "W+", "G", "", ""},
    {"GETS", "N", "BG", "W+", "N"},    {"POINT", "W+", "N", "", ""},
    {"FLASH", "W+", "RB*", "", ""},
}};

class ColTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    db::create_table("COL.DBF", db::Layout{{"OBJECT", 'C', 10, 0},
                                           {"COL1", 'C', 3, 0},
                                           {"COL2", 'C', 3, 0},
                                           {"COL3", 'C', 3, 0},
                                           {"COL4", 'C', 3, 0}});
    db::Table& t = db::areas().use("COL.DBF", 7);
    for (const ColRow& r : kColourRows) {
      t.append_blank();
      t.put_str("OBJECT", r.object);
      t.put_str("COL1", r.c1);
      t.put_str("COL2", r.c2);
      t.put_str("COL3", r.c3);
      t.put_str("COL4", r.c4);
    }
    t.go_top();
  }
  void TearDown() override {
    db::areas().close_all();
    UiTest::TearDown();
  }
  db::Table& col() { return *db::areas().table("COL"); }
  // Makes the record with this OBJECT current.
  void go(const char* object) {
    col().locate([&](const db::Rec& r) { return db::TRIM(r.get_str("OBJECT")) == object; });
    ASSERT_FALSE(col().eof()) << object;
  }

  TempClub club;
};

}  // namespace tbk::test
