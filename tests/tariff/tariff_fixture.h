// A program folder with the tables the tariff screens use, seeded as a new installation seeds
// them (GLIDERS with its registration index, L_FEE with its name index, LAUNCH, EXCEP, PILOTS,
// PARMS), the headless console, fresh state of the run (reset_run_state), the private-glider
// increase wired as the program wires it, and the changes recorded for the link collected in
// `changes`.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/wiring.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "platform/term/console.h"
#include "store/layouts.h"
#include "store/parms_record.h"
#include "store/seeds.h"
#include "support/field_text.h"
#include "support/temp_club.h"
#include "tariff/private_launch.h"
#include "tariff/tariff_context.h"
#include "tariff/tariff_state.h"
#include "ui/settings.h"
#include "ui/ui_fixture.h"

namespace tbk::test {

class TariffTest : public ClubTest {
 protected:
  TariffTest() {
    app::reset_run_state();
    term::use_headless();
    set_colour_settings();
    make("GLIDERS", 2, store::gliders_layout(), store::seed_gliders);
    gliders().index_on("GLIDERS", db::field_key(gliders(), "G_NUM"));
    make("PILOTS", 3, store::pilots_layout());
    make("L_FEE", 4, store::l_fee_layout(), store::seed_l_fee);
    lf().index_on("L_F", db::field_key(lf(), "MEMBER"));
    make("LAUNCH", 5, store::launch_layout(), store::seed_launch);
    make("PARMS", 6, store::parms_layout(), store::append_parms_defaults);
    make("EXCEP", 8, store::excep_layout(), store::seed_excep);
    store::parms_hooks().APPLY_CHG_ = [this](std::string_view kind) {
      changes.emplace_back(kind);
      return true;
    };
    store::parms_hooks().SET_PRIV_L = tariff::SET_PRIV_L;
    db::areas().select(1);
  }
  ~TariffTest() override {
    term::console().keyboard().on_read({});
    app::reset_run_state();
  }

  template <typename Seed = void (*)(db::Table&)>
  void make(const std::string& alias, int area, const db::Layout& layout, Seed seed = nullptr) {
    const auto path = club.path(alias + ".DBF");
    db::create_table(path, layout);
    db::Table& t = db::areas().use(path, area);
    if (seed) seed(t);
    t.go_top();
  }

  db::Table& gliders() { return *db::areas().table("GLIDERS"); }
  db::Table& lf() { return *db::areas().table("L_FEE"); }
  db::Table& launch() { return *db::areas().table("LAUNCH"); }
  db::Table& excep() { return *db::areas().table("EXCEP"); }
  db::Table& pilots() { return *db::areas().table("PILOTS"); }
  db::Table& parms() { return *db::areas().table("PARMS"); }

  // A class slot's field as stored, trimmed; or changed through the engine.
  std::string cls(std::uint32_t slot, std::string_view field) {
    return db::ALLTRIM(lf().rec_at(slot).get_str(field));
  }
  std::int64_t num(std::uint32_t slot, std::string_view field) {
    return lf().rec_at(slot).get_int(field);
  }
  void set_class(std::uint32_t slot, std::string_view field, std::string_view value) {
    db::Table& t = lf();
    t.go_to(slot);
    test::put_field_text(t, field, value);
    t.commit();
  }
  void member(std::string_view name, std::string_view code) {
    db::Table& p = pilots();
    p.append_blank();
    p.put_str("NAME", name);
    p.put_str("MEMB_CODE", code);
    p.commit();
  }
  // The whole stored record, to see that nothing else of a slot changed.
  static std::string record(db::Table& t, std::uint32_t n) {
    return std::string(t.record_bytes(n), static_cast<std::size_t>(t.record_length()));
  }

  term::HeadlessBackend& keys(std::string_view script) {
    term::HeadlessBackend* h = term::console().headless();
    h->add_keys(script);
    return *h;
  }
  std::size_t keys_left() const { return term::console().headless()->keys_left(); }
  // The screen as the user last saw it (before the last wait), a row of it, and the screen now.
  const term::Screen& seen() const { return term::console().headless()->last_screen(); }
  std::string seen_row(int row, int col = 0, int len = term::kCols) const {
    return seen().row_text(row, col, len);
  }
  std::string screen() const { return term::console().screen().text(); }

  // Records the screen each time a key other than the toolkit's flush is read.
  void capture() {
    term::console().keyboard().on_read([this](int k) {
      if (k == term::key::CtrlA) return;
      shots.push_back(term::console().screen());
    });
  }
  bool shown(std::string_view text) const {
    for (const auto& s : shots)
      if (s.text().find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> played() { return term::console().recorded_sound()->played(); }

  std::vector<term::Screen> shots;
  std::vector<std::string> changes;  // what APPLY_CHG_ was called with
};

}  // namespace tbk::test
