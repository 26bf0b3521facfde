/*
 * Drives the aircraft-list screen with scripts of keys and judges it by the captured screens, the
 * stored records and the list of reported changes. A script is queued first and AC_LIB then
 * consumes it, so each must end with the key that leaves the screen. A capture is taken whenever a
 * key is awaited: shot 0 is the opening screen and shot n the one after n keys. The changes list
 * holds "G" after aircraft were altered and "P" after the soaring unit was, and stays empty when a
 * visit altered nothing.
 */
#include "tariff/aircraft_library.h"

#include <gtest/gtest.h>

#include "aircraft_fixture.h"
#include "platform/db/areas.h"
#include "ui/settings.h"

namespace tbk::tariff {
namespace {

class AircraftLibrary : public test::AircraftTest {
 protected:
  // A club two-seater with separate dual and solo sets, a club motor glider with one set, a
  // club single-seater: in registration order A12, FAL, K21.
  void club_fleet() {
    // Records are stored as K21, FAL, A12, the reverse of the registration order, so a list shown
    // in record order would fail. K21's unprefixed fields are its dual rates and the D-prefixed
    // ones its solo rates.
    aircraft("K21", "ASK21", "B",
             {{"PERIOD1", "60"},
              {"RATE1", "35"},
              {"PERIOD2", "60"},
              {"RATE2", "25"},
              {"RATE3", "15"},
              {"DUAL_RATE", "T"},
              {"DPERIOD1", "60"},
              {"DRATE1", "30"},
              {"DRATE3", "10"},
              {"PIL_STAT", "4"}});
    aircraft("FAL", "SF25C FALKE", "C",
             {{"SLMGTACHO", "60"},
              {"HOB_SE", "T"},
              {"L_LFEE", "F"},
              {"RATE1", "12"},
              {"PIL_STAT", "4"}});
    aircraft("A12", "DISCUS", "A", {{"PIL_STAT", "7"}, {"RATE1", "30"}});
  }
  // The current aircraft as the frame beside the list shows it.
  std::string current(std::size_t shot) const {
    // Row 9 holds type and registration, centred. With at(), a script that produced fewer screens
    // than expected raises an exception instead of reading past the end.
    return db::ALLTRIM(shots.at(shot).row_text(9, 41, 37));
  }
  std::vector<std::string> panel(const term::Screen& s) const {
    std::vector<std::string> rows;
    for (int row = 12; row <= 22; ++row) rows.push_back(db::ALLTRIM(s.row_text(row, 41, 37)));
    return rows;
  }
};

TEST_F(AircraftLibrary, ListsTheAircraftInRegistrationOrderBesideTheCurrentOne) {
  club_fleet();
  capture();
  run("{DOWN}{DOWN}{ESC}");
  // Three keys make three captures. The last was taken while {ESC} was awaited, so it shows the
  // list after both moves.
  ASSERT_EQ(shots.size(), 3u);
  const term::Screen& s = shots[2];
  // Frames are compared as stored bytes: 39 columns are two borders around the 37 inner columns
  // that the text checks read.
  EXPECT_EQ(s.row_bytes(1, 0, 39), "\xC9" + std::string(37, '\xCD') + "\xBB");
  EXPECT_EQ(s.row_bytes(8, 40, 39), "\xDA" + std::string(37, '\xC4') + "\xBF");
  EXPECT_EQ(s.row_text(2, 1, 37), db::PADC("GLIDER LIST   (ESC exits)", 37));
  EXPECT_EQ(s.row_text(3, 1, 37), db::PADC("    TYPE              NUMBER     ", 37));
  EXPECT_EQ(s.row_text(4, 7, 21), "DISCUS            A12");
  EXPECT_EQ(s.row_text(5, 7, 21), "SF25C FALKE       FAL");
  EXPECT_EQ(s.row_text(6, 7, 21), "ASK21             K21");
  EXPECT_NE(s.at(6, 7).attr, s.at(5, 7).attr) << "K21 is highlighted";
  EXPECT_EQ(s.row_text(20, 1, 37), db::PADC("Move cursor to GLIDER.", 37));
  EXPECT_EQ(s.row_text(21, 1, 37), db::PADC("(Auto Search:  Start to type it in)", 37));
  EXPECT_EQ(s.row_text(22, 1, 37), db::PADC("F2 adds new.  F3 edits.  F4 deletes.", 37));
  EXPECT_EQ(s.row_text(3, 43, 29), " Soaring is charged per unit.");
  EXPECT_EQ(s.row_text(4, 43, 31), " A unit is set to  1 minute(s) ");
  EXPECT_EQ(s.row_text(5, 43, 18), " Key F5 to change.");
  EXPECT_EQ(s.row_text(9, 41, 37), db::PADC("ASK21   K21", 37));
  EXPECT_EQ(s.row_text(10, 41, 37), db::PADC("Club Two-Seater", 37));
  // K21 has status 4, whose name is a blank, so the row stays empty. A12 has 7 and shows "Bronze"
  // there.
  EXPECT_EQ(s.row_text(11, 41, 37), std::string(37, ' '));
  EXPECT_EQ(panel(s),
            (std::vector<std::string>{
                "", "Flown-Dual Soaring rates:", "First  60 units   at  35 per unit,",
                "next  60 units   at  25 per unit,", "then            at  15 per unit.",
                "Flown-Solo Soaring rates:", "First  60 units   at  30 per unit,",
                "next   0 units   at   0 per unit,", "then            at  10 per unit.", "", ""}));
  // The first aircraft, before any key: its status level by name.
  EXPECT_EQ(current(0), "DISCUS   A12");
  EXPECT_EQ(db::ALLTRIM(shots[0].row_text(11, 41, 37)), "Bronze");
  EXPECT_TRUE(changes.empty()) << "nothing changed, no date asked";
}

TEST_F(AircraftLibrary, AddsAClubSingleSeaterWithItsStatusAndRates) {
  club_fleet();
  // No {ENTER} stands between A13 and LS8 in the script because the third character completes a
  // registration. {C-Y} clears the refused -5 before 60 is typed.
  capture();
  // Blank refused; A13; its type; the class menu from the first item (A); status two levels
  // above 5; a negative period refused, then the five rate fields.
  run("{F2}{ENTER}A13LS8{ENTER}{HOME}{ENTER}{DOWN*2}{ENTER}-5{ENTER}{C-Y}60{ENTER}30{ENTER}"
      "60{ENTER}20{ENTER}10{ENTER}{ESC}");
  // A key left over would mean that a question was not asked where the script supposed, and the
  // answers after it went astray. Checking this first makes such a shift easy to recognise.
  EXPECT_EQ(keys_left(), 0u);
  // The new aircraft is last here because registrations() reads in record order, although the list
  // shows it second.
  EXPECT_EQ(registrations(), (std::vector<std::string>{"K21", "FAL", "A12", "A13"}));
  // PERIOD3 stays 0 because the five questions cover two periods and three rates: the third rate
  // applies to whatever time remains.
  for (const auto& [field, value] : {std::pair{"G_TYPE", "LS8"},
                                     {"DESC", "A"},
                                     {"PIL_STAT", "7"},
                                     {"PERIOD1", "60"},
                                     {"RATE1", "30"},
                                     {"PERIOD2", "60"},
                                     {"RATE2", "20"},
                                     {"PERIOD3", "0"},
                                     {"RATE3", "10"},
                                     {"DRATE1", "0"},
                                     {"DUAL_RATE", "F"},
                                     {"DATE", "20230815"}})
    EXPECT_EQ(ac("A13", field), value) << field;
  EXPECT_TRUE(shown("Enter new type REG:"));
  EXPECT_TRUE(shown("Enter type name"));
  EXPECT_TRUE(shown("LS8        A13 ?"));
  EXPECT_TRUE(shown(" Select minimum level to fly A13"));
  EXPECT_TRUE(shown("Soaring rates for A13 are:"));
  EXPECT_FALSE(shown("OWNERS ONLY"));
  EXPECT_EQ(played().back(), "GOODTONE");
  EXPECT_EQ(changes, std::vector<std::string>{"G"});
  // The new aircraft is current after the add, with its panel.
  EXPECT_EQ(db::ALLTRIM(seen_row(9, 41, 37)), "LS8   A13");
  EXPECT_EQ(db::ALLTRIM(seen_row(15, 41, 37)), "First  60 units   at  30 per unit,");
}

TEST_F(AircraftLibrary, ARegistrationAlreadyThereIsAskedAgainAndEscLeavesNoTrace) {
  club_fleet();
  // K21 is taken and x clears the message. K22 is accepted, but {ESC} at the type name abandons
  // it; the second {F2} is abandoned at the registration. No record may have been appended by
  // either.
  capture();
  run("{F2}K21xK22{ESC}{F2}{ESC}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shown("  ALREADY IN LIBRARY  "));
  EXPECT_EQ(registrations(), (std::vector<std::string>{"K21", "FAL", "A12"}));
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(seen_row(22, 1, 37), db::PADC("F2 adds new.  F3 edits.  F4 deletes.", 37));
}

TEST_F(AircraftLibrary, PrivateGlidersOfferOwnersOnlyAndATugHasNoRates) {
  club_fleet();
  // Six steps down from the first item reach F, not G, so a count of {DOWN} has to follow the
  // menu's own order and not the alphabet.
  capture();
  // A private two-seater: the status menu opens on OWNERS ONLY; separate rates (N), ten fields.
  run("{F2}P01DUO DISCUS{ENTER}{HOME}{DOWN*6}{ENTER}{ENTER}N1{ENTER}2{ENTER}3{ENTER}4{ENTER}"
      "5{ENTER}6{ENTER}7{ENTER}8{ENTER}9{ENTER}10{ENTER}"
      // A tug, added from the private two-seater: nothing asked after the class.
      "{F2}TUGPAWNEE{ENTER}{END}{ENTER}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shown("OWNERS ONLY"));
  EXPECT_TRUE(shown("Flown-Dual rates for P01 are:"));
  EXPECT_TRUE(shown("Flown-Solo rates for P01 are:"));
  EXPECT_EQ(ac("P01", "DESC"), "F");
  EXPECT_EQ(ac("P01", "PIL_STAT"), "99");
  EXPECT_EQ(ac("P01", "DUAL_RATE"), "T");
  // The keyed values 1 to 10 show where each answer goes: 1 to 5 fill the dual set, so RATE3 is 5,
  // and 6 to 10 the solo set, from DPERIOD1 to DRATE3.
  EXPECT_EQ(ac("P01", "RATE3"), "5");
  EXPECT_EQ(ac("P01", "DPERIOD1"), "6");
  EXPECT_EQ(ac("P01", "DRATE3"), "10");
  EXPECT_EQ(ac("TUG", "DESC"), "T");
  EXPECT_EQ(ac("TUG", "PIL_STAT"), "4");
  // P01 was current when the tug was added, so any of its rates carried over into the new record
  // would show here.
  for (const char* f : {"PERIOD1", "RATE1", "PERIOD2", "RATE2", "PERIOD3", "RATE3", "DPERIOD1",
                        "DRATE1", "DPERIOD2", "DRATE2", "DPERIOD3", "DRATE3"})
    EXPECT_EQ(ac("TUG", f), "0") << f;
  EXPECT_EQ(ac("TUG", "DUAL_RATE"), "F");
  EXPECT_EQ(db::ALLTRIM(seen_row(10, 41, 37)), "TUG AIRCRAFT");
  for (int row = 11; row <= 22; ++row) EXPECT_EQ(seen_row(row, 41, 37), std::string(37, ' '));
  // Two aircraft were added in one visit, yet the change is reported once.
  EXPECT_EQ(changes, std::vector<std::string>{"G"});
}

TEST_F(AircraftLibrary, SameRateForATwoSeaterKeepsTheSecondSetButDropsTheDualFlag) {
  club_fleet();
  // A club two-seater is asked about a shared rate right after its class, with no status menu in
  // between, unlike the single-seater A12. Answering Y skips the second set of questions, which is
  // why its stored figures survive.
  capture();
  // K21: registration and type kept, class B kept, same rate (Y), the five fields kept.
  run("{END}{F3}{ENTER}{ENTER}{ENTER}Y{ENTER*5}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shown("Same rate for DUAL or SOLO?  Y/N"));
  EXPECT_EQ(ac("K21", "DUAL_RATE"), "F");
  EXPECT_EQ(ac("K21", "DPERIOD1"), "60");
  EXPECT_EQ(ac("K21", "DRATE1"), "30");
  EXPECT_EQ(ac("K21", "DRATE3"), "10");
  EXPECT_EQ(ac("K21", "RATE1"), "35");
  EXPECT_EQ(panel(seen()), (std::vector<std::string>{
                               "", "", "Soaring rates:", "First  60 units   at  35 per unit,",
                               "next  60 units   at  25 per unit,",
                               "then            at  15 per unit.", "", "", "", "", ""}));
  EXPECT_EQ(changes, std::vector<std::string>{"G"});
}

TEST_F(AircraftLibrary, OnlyAChangedEditAsksForTheDate) {
  club_fleet();
  // FAL: everything kept (same rate, the five fields, the engine rate and both menus).
  const char* keep = "{DOWN}{F3}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER*5}{ENTER}{ENTER}{ENTER}{ESC}";
  // This run goes through every question and accepts each stored answer. Were merely finishing an
  // edit counted as a change, the list would hold a "G" here.
  run(keep);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(changes.empty());
  capture();
  // The same with only the engine rate changed.
  run("{DOWN}{F3}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER*5}75.5{ENTER}{ENTER}{ENTER}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shown("Charge engine time at "));
  EXPECT_TRUE(shown("Enter Engine time from tacho as the"));
  EXPECT_TRUE(shown("Interpret SLMG Launch Fee as:-"));
  EXPECT_EQ(ac("FAL", "SLMGTACHO"), "75.50");
  EXPECT_EQ(ac("FAL", "HOB_SE"), "T");
  EXPECT_EQ(ac("FAL", "L_LFEE"), "F");
  // The list is not emptied between the two runs, so this single entry also shows that the first
  // run added none.
  EXPECT_EQ(changes, std::vector<std::string>{"G"});
  EXPECT_EQ(db::ALLTRIM(seen_row(20, 41, 37)), "Engine  75.50 /tacho unit.");
}

TEST_F(AircraftLibrary, ARenamedRegistrationMustBeFreeAndMovesInTheList) {
  club_fleet();
  // The x clears the message about K21, and the registration is then asked again. {C-Y} empties
  // the old type, without which DISCUS 2 would be typed over it.
  capture();
  // A12 to K21: taken, asked again; to Z12, type to DISCUS 2, class kept, status and rates.
  run("{F3}K21xZ12{C-Y}DISCUS 2{ENTER}{ENTER}{ENTER}{ENTER*5}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shown("Type in the changes ^"));
  EXPECT_TRUE(shown("  ALREADY IN LIBRARY  "));
  EXPECT_EQ(ac("Z12", "G_TYPE"), "DISCUS 2");
  EXPECT_EQ(ac("K21", "G_TYPE"), "ASK21");
  // The order is now FAL, K21, Z12, so the renamed aircraft has gone from the first list row, 4,
  // to the third, 6.
  EXPECT_EQ(seen_row(6, 7, 21), "DISCUS 2          Z12");
  EXPECT_EQ(changes, std::vector<std::string>{"G"});
}

TEST_F(AircraftLibrary, DeletingTheLastGoesToTheOneBeforeAndAnyOtherToTheNext) {
  club_fleet();
  aircraft("M01", "PUCHACZ", "B");
  capture();
  // Order A12 FAL K21 M01: M01 (the last) deleted, cursor on K21; no for FAL keeps it; A12
  // deleted, cursor on FAL, the one that followed.
  run("{END}{F4}Y{UP}{F4}N{HOME}{F4}Y{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shown("Delete M01 ?  (Y/N)"));
  EXPECT_EQ(registrations(), (std::vector<std::string>{"K21", "FAL"}));
  // Four aircraft were appended and two deleted; a count of 2 means their records are gone from
  // the table and not merely marked.
  EXPECT_EQ(gliders().reccount(), 2u) << "packed";
  // Finds the first screen that shows the question and returns the aircraft on the next one, which
  // is the state right after the answer. The loop stops one short of the end so that a next screen
  // exists.
  auto current_after = [&](std::string_view text) {
    for (std::size_t i = 0; i + 1 < shots.size(); ++i)
      if (shots[i].text().find(text) != std::string::npos) return current(i + 1);
    return std::string("?");
  };
  EXPECT_EQ(current_after("Delete M01 ?"), "ASK21   K21");
  EXPECT_EQ(current_after("Delete A12 ?"), "SF25C FALKE   FAL");
  EXPECT_EQ(changes, std::vector<std::string>{"G"});
}

TEST_F(AircraftLibrary, PagesMoveAWindowOfSixteenAndStopAtTheEnds) {
  // Three-digit numbers from 101 sort the same as text and as numbers, so the nth aircraft is also
  // the nth in the list. The sixteen rows are 4 to 19. From 1 a page down gives 17, the next would
  // give 33 and stops at 20; a page up gives 4, and the next stops at 1.
  for (int i = 1; i <= 20; ++i) aircraft(db::STR(i + 100, 3), "TYPE " + std::to_string(i), "A");
  capture();
  run("{PGDN}{PGDN}{PGUP}{PGUP}{END}{ESC}");
  EXPECT_EQ(current(1), "TYPE 17   117");
  EXPECT_EQ(current(2), "TYPE 20   120");
  EXPECT_EQ(current(3), "TYPE 4   104");
  EXPECT_EQ(current(4), "TYPE 1   101");
  EXPECT_EQ(current(5), "TYPE 20   120");
  EXPECT_EQ(shots[5].row_text(19, 7, 21), "TYPE 20           120") << "on the bottom row";
}

TEST_F(AircraftLibrary, TypeAheadSearchesRegistrationsUpToThreeCharacters) {
  club_fleet();
  aircraft("FAX", "FOX", "E");
  capture();
  // f: FAL; fa: FAL; fax: FAX; k, a fourth character: the text is K, no move; 2: K2, K21;
  // q: neither K2Q nor Q, stays.
  run("faxk2q{ESC}");
  // Index n is the screen after the nth letter. Shot 4 still shows FAX although K21 begins with K:
  // the fourth character only restarts the text, and the search resumes with the key after it.
  EXPECT_EQ(current(1), "SF25C FALKE   FAL");
  EXPECT_EQ(current(2), "SF25C FALKE   FAL");
  EXPECT_EQ(current(3), "FOX   FAX");
  EXPECT_EQ(current(4), "FOX   FAX");
  EXPECT_EQ(current(5), "ASK21   K21");
  EXPECT_EQ(current(6), "ASK21   K21");
  // The text is kept in upper case, and a key that finds nothing still becomes the new text.
  EXPECT_EQ(tariff_state().aircraft_search, "Q");
}

TEST_F(AircraftLibrary, BrowseModeChangesNothing) {
  club_fleet();
  ui::settings().LOOK = true;
  const std::vector<std::string> before = [&] {
    std::vector<std::string> v;
    for (std::uint32_t r = 1; r <= gliders().reccount(); ++r) v.push_back(record(gliders(), r));
    return v;
  }();
  // The x clears the message. The captures are dropped for each script, otherwise the message from
  // an earlier key would satisfy the check for a later one.
  for (const char* script : {"{F2}", "{F3}", "{F4}", "{F5}"}) {
    SCOPED_TRACE(script);
    shots.clear();
    capture();
    run(std::string(script) + "x{ESC}");
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_TRUE(shown("! Program in Browse Mode !"));
  }
  for (std::uint32_t r = 1; r <= gliders().reccount(); ++r)
    EXPECT_EQ(record(gliders(), r), before[r - 1]);
  EXPECT_EQ(parms().get_int("SOAR_BASE"), 1);
  EXPECT_TRUE(changes.empty());
}

TEST_F(AircraftLibrary, ATableFromTheMediumIsShownAsItIsAndCanBeMended) {
  // A blank registration with a class letter no kind has, and one registration twice.
  aircraft("K21", "ASK21", "B");
  aircraft("K21", "ASK21 SECOND", "B");
  // Z has no description and no rates, so the right-hand frame stays empty below the aircraft's
  // name. The blank registration sorts ahead of K21.
  aircraft("", "MYSTERY", "Z", {{"PIL_STAT", "55"}});
  capture();
  // The blank one is first: its registration, refused blank, becomes NEW; the class menu opens
  // on its first item. Then the second K21 keeps its registration.
  run("{F3}{ENTER}NEW{ENTER}{ENTER}{ENTER}{ENTER*5}{END}{F3}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER*5}"
      "{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  const term::Screen& first = shots.at(0);
  EXPECT_EQ(first.row_text(4, 7, 21), "MYSTERY              ");
  EXPECT_EQ(first.row_text(5, 7, 21), "ASK21             K21");
  EXPECT_EQ(first.row_text(6, 7, 21), "ASK21 SECOND      K21");
  EXPECT_EQ(first.row_text(10, 41, 37), std::string(37, ' '));
  EXPECT_EQ(panel(first), std::vector<std::string>(11, ""));
  EXPECT_TRUE(shown("MYSTERY        NEW ?"));
  EXPECT_EQ(ac("NEW", "DESC"), "A");
  // Plain {ENTER} at the status menu replaced the stored 55 with 5.
  EXPECT_EQ(ac("NEW", "PIL_STAT"), "5");
  EXPECT_EQ(registrations(), (std::vector<std::string>{"K21", "K21", "NEW"}));
  EXPECT_EQ(changes, std::vector<std::string>{"G"});
}

TEST_F(AircraftLibrary, PutsBackWhatItChangedAndWithPickLeavesTheChoiceCurrent) {
  club_fleet();
  db::areas().select("L_FEE");
  gliders().go_to(2);
  // Every cell is filled with a dot, so a cell the screen painted and did not restore differs from
  // the snapshot. Cursor shape, selected area and record position are also set to known values
  // first.
  for (int row = 0; row < term::kRows; ++row) term::say(row, 0, std::string(term::kCols, '.'));
  const std::string before = screen();
  term::set_cursor_shape(term::CursorShape::Block);
  run("{DOWN}{ESC}");
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(term::cursor_shape(), term::CursorShape::Block);
  EXPECT_EQ(db::areas().current().alias(), "L_FEE");
  EXPECT_EQ(gliders().recno(), 2u);
  // AC_LIB is called directly because run() passes false for picking. With true, the record
  // position is the result: it moves from 2 to K21's record instead of being put back.
  keys("k{ENTER}");
  AC_LIB(true, "GLIDER LIST   (ESC exits)", 0);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(db::TRIM(gliders().get_str("G_NUM")), "K21");
  EXPECT_TRUE(changes.empty());
}

TEST_F(AircraftLibrary, TheSoaringUnitIsSetWithF5AndSentWhenItChanged) {
  // The aircraft list is empty here, and the screen must still open and take {F5}. The first {F5}
  // keeps the unit at 1, which the fixture stored; the second is refused 0, cleared with {C-Y},
  // and given 5. One "P" covers the visit.
  capture();
  run("{F5}{ENTER}{F5}0{ENTER}{C-Y}5{ENTER}{ESC}");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(parms().get_int("SOAR_BASE"), 5);
  EXPECT_EQ(seen_row(4, 43, 31), " A unit is set to  5 minute(s) ");
  EXPECT_EQ(changes, std::vector<std::string>{"P"});
}

}  // namespace
}  // namespace tbk::tariff
