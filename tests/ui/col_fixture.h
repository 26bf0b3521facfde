// A COL table in a temporary club folder, open in work area 7, for the colour tests.
#pragma once

#include <string>

#include "platform/db/areas.h"
#include "platform/db/utils.h"
#include "store/layouts.h"
#include "support/temp_club.h"
#include "ui/colour_defaults.h"
#include "ui/ui_fixture.h"

namespace tbk::test {

class ColTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    db::create_table("COL.DBF", store::col_layout());
    ui::fill_default_colours(db::areas().use("COL.DBF", 7), true);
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
