/*
 * Checks the functions that turn an aircraft's class letter, minimum status, soaring rates and
 * tachometer flag into names, a menu, a screen panel and a list of booleans. Lookups and menu are
 * judged by what they return or show. The panel test goes through shared state instead: it appends
 * an aircraft, which becomes the current record, lets SAY_RATES paint from that record, and reads
 * the screen back.
 */
#include "tariff/aircraft_kinds.h"

#include <gtest/gtest.h>

#include "aircraft_fixture.h"
#include "platform/db/areas.h"
#include "tariff/aircraft_rates.h"
#include "tariff/engine_settings.h"

namespace tbk::tariff {
namespace {

class AircraftKinds : public test::AircraftTest {
 protected:
  std::vector<std::string> rate_panel() {
    std::vector<std::string> rows;
    // Rows 12 to 22 are eleven lines, the size the expected panels are padded to. Trimming drops
    // the centring, so text alone is compared.
    for (int row = 12; row <= 22; ++row) rows.push_back(db::ALLTRIM(screen_row(row)));
    return rows;
  }
  std::string screen_row(int row) const { return term::console().screen().row_text(row, 41, 37); }
};

TEST_F(AircraftKinds, DescriptionOfEachClassLetter) {
  const std::pair<char, const char*> cases[] = {{'A', "Club Single-Seater"},
                                                {'B', "Club Two-Seater"},
                                                {'C', "Club Two-Seat Motor-Glider"},
                                                {'D', "Club Single-Seat Motor"},
                                                {'E', "Private Single-Seater"},
                                                {'F', "Private Two-Seater"},
                                                {'G', "Private Single-Seater Motor"},
                                                {'H', "Private Two-Seat Motor-Glider"},
                                                {'T', "TUG AIRCRAFT"},
                                                {'Z', ""},
                                                {' ', ""},
                                                {'a', ""}};
  for (const auto& [letter, text] : cases) EXPECT_EQ(AC_TYPE(letter), text) << letter;
}

TEST_F(AircraftKinds, StatusLevelNames) {
  // The fallback is not uniform: 4 and 13 yield a single blank, not an empty string, while 0 and 3
  // yield the name that 5 has.
  const std::pair<int, const char*> cases[] = {{99, "OWNERS ONLY"},
                                               {4, " "},
                                               {7, "Bronze"},
                                               {13, " "},
                                               {5, "Early Single Seaters"},
                                               {12, "Full Cat"},
                                               {11, "Asssistant Cat"},
                                               {3, "Early Single Seaters"},
                                               {0, "Early Single Seaters"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(GLIDER_STA(value), text) << value;
}

TEST_F(AircraftKinds, StatusMenuOffersOwnersOnlyOnlyWhenItIsTheDefault) {
  capture();
  keys("{ENTER}");
  EXPECT_EQ(GLIDER_STA("P01", 99), 99);
  EXPECT_TRUE(shown(" Select minimum level to fly P01"));
  EXPECT_TRUE(shown("OWNERS ONLY"));
  shots.clear();
  // One queue serves three calls: {ENTER} accepts the default 7, {UP}{ENTER} leaves the level that
  // 4 opens on, and {END}{ENTER} takes the last level, 12.
  keys("{ENTER}{UP}{ENTER}{END}{ENTER}");
  EXPECT_EQ(GLIDER_STA("A12", 7), 7);
  EXPECT_EQ(GLIDER_STA("A12", 4), 12) << "from the first level, up wraps to the last";
  EXPECT_EQ(GLIDER_STA("A12", 0), 12);
  EXPECT_FALSE(shown("OWNERS ONLY"));
}

TEST_F(AircraftKinds, RatePanelByClassLetterAndDualFlag) {
  // The unprefixed fields appear under Flown-Dual and the D-prefixed ones under Flown-Solo. The
  // solo line "next 0 units" comes from DPERIOD2 and DRATE2, which the test leaves unset.
  const std::vector<std::string> dual_sets = {
      "Flown-Dual Soaring rates:",         "First  60 units   at  35 per unit,",
      "next  30 units   at  25 per unit,", "then            at  15 per unit.",
      "Flown-Solo Soaring rates:",         "First  50 units   at  30 per unit,",
      "next   0 units   at   0 per unit,", "then            at  10 per unit."};
  const std::vector<std::string> one_set = {"Soaring rates:", "First  60 units   at  35 per unit,",
                                            "next  30 units   at  25 per unit,",
                                            "then            at  15 per unit."};
  // Puts the lines after the given number of empty rows and fills up to eleven: rows(2, one_set)
  // is 2 empty, 4 of text, 5 empty.
  auto rows = [](std::size_t blank_before, const std::vector<std::string>& lines) {
    std::vector<std::string> out(blank_before, "");
    out.insert(out.end(), lines.begin(), lines.end());
    out.resize(11);
    return out;
  };
  // The two sets take eight rows, 12 to 19, so the engine lines at indexes 8 to 10 land on rows 20
  // to 22.
  std::vector<std::string> engine = rows(0, dual_sets);
  engine[8] = "Engine  60.00 /tacho unit.";
  engine[9] = "Entered with Start & End readings";
  engine[10] = "'Launch Fee' is Hourly Rate";
  std::vector<std::string> engine_one = rows(2, one_set);
  engine_one[8] = "Engine 999.99 /tacho unit.";
  engine_one[9] = "Entered with amount of units used";
  engine_one[10] = "'Launch Fee' is fixed";
  struct Case {
    const char* desc;
    bool dual;
    std::vector<std::string> panel;
  };
  const Case cases[] = {
      {"A", true, rows(2, one_set)},  // a single-seater shows its first set whatever the flag
      {"E", false, rows(2, one_set)}, {"B", true, rows(1, dual_sets)},
      {"F", false, rows(2, one_set)}, {"C", true, engine},
      {"G", false, engine_one},       {"T", true, rows(0, {})},
      {"Z", true, rows(0, {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desc);
    gliders().zap();
    // True for the C case alone, which gets the rate 60, start and end readings and an hourly
    // launch fee. The others get 999.99, a rate that must stay off the panel of a class without an
    // engine.
    const bool readings = c.panel == engine;
    aircraft("X1", "ANY", c.desc,
             {{"PERIOD1", "60"},
              {"RATE1", "35"},
              {"PERIOD2", "30"},
              {"RATE2", "25"},
              {"RATE3", "15"},
              {"DPERIOD1", "50"},
              {"DRATE1", "30"},
              {"DRATE3", "10"},
              {"DUAL_RATE", c.dual ? "T" : "F"},
              {"SLMGTACHO", readings ? "60" : "999.99"},
              {"HOB_SE", readings ? "T" : "F"},
              {"L_LFEE", readings ? "F" : "T"}});
    term::say(12, 41, std::string(37, 'x'));  // rows are blanked first
    SAY_RATES(12, 41, 37);
    EXPECT_EQ(rate_panel(), c.panel);
  }
}

TEST_F(AircraftKinds, TachoModesOfRegistrationsNotInTheListAreFalse) {
  aircraft("FAL", "SF25C FALKE", "C", {{"HOB_SE", "T"}});
  aircraft("MG2", "SF25B", "H", {{"HOB_SE", "F"}});
  aircraft("K21", "ASK21", "B");
  // Another area is selected and the table stands on record 3, so the last two checks notice a
  // lookup that moves either of them and does not put it back.
  db::areas().select("L_FEE");
  gliders().go_to(3);
  // FA is the start of FAL and still yields false, so whole registrations are matched. MG2 is in
  // the list and is false through its own flag. The answers follow the order of the request,
  // repeats included.
  EXPECT_EQ(GETTMODE({"FAL", "XYZ", "MG2", "FA", "FAL"}),
            (std::vector<bool>{true, false, false, false, true}));
  EXPECT_EQ(GETTMODE({}), std::vector<bool>{});
  EXPECT_EQ(db::areas().current().alias(), "L_FEE");
  EXPECT_EQ(gliders().recno(), 3u);
}

}  // namespace
}  // namespace tbk::tariff
