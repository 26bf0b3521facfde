// A temporary club with a parameter record open in work area 6, a headless console and fresh
// settings, for the settings screens. The record holds the defaults a new table starts with.
#pragma once

#include <string>
#include <vector>

#include "platform/db/areas.h"
#include "platform/term/console.h"
#include "store/catalogue.h"
#include "store/parms_record.h"
#include "store/seeds.h"
#include "support/temp_club.h"
#include "ui/ui_fixture.h"

namespace tbk::test {

class ParmsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    store::PARMS_DBF(true);
    db::Table& t = db::areas().use(club.path("PARMS.DBF"), 6);
    store::append_parms_defaults(t);
    store::parms_hooks().APPLY_CHG_ = [this](std::string_view kind) {
      changes.emplace_back(kind);
      return true;
    };
  }

  db::Table& parms() { return *db::areas().table("PARMS"); }
  std::vector<std::string> played() { return term::console().recorded_sound()->played(); }

  TempClub club;
  std::vector<std::string> changes;  // what APPLY_CHG_ was called with
};

}  // namespace tbk::test
