/*
 * Checks how the COL records become colour settings and how the palette picker, the element editor
 * and the sample panel use them. The editor works on the table's current record, so go() has to
 * select it first; the number passed to edit_colour_element() is the screen row on which the name
 * is rewritten. Keys are queued before each call, and with capture on, a screen is kept at each
 * key read, so the number of screens shows how many keys were asked for.
 */
#include "ui/colours.h"

#include "ui/col_fixture.h"
#include "ui/colour_sample.h"

namespace tbk::ui {
namespace {

class ColoursTest : public test::ColTest {};

TEST_F(ColoursTest, InitColVBuildsEverySetting) {
  // Clears the settings from earlier use, so the values below can come only from INIT_COL_V().
  reset_settings();
  col().go_to(5);
  INIT_COL_V();
  const Settings& s = settings();
  EXPECT_EQ(s.HEAD_COL, "W+/R");
  EXPECT_EQ(s.LABEL_COL, "N/BG");
  EXPECT_EQ(s.LIST_COL, "N/W,W+/B");
  EXPECT_EQ(s.DATA_COL, "W+/N");
  EXPECT_EQ(s.MENU_COL, "N/BG,W+/B");
  EXPECT_EQ(s.HILITE_COL, "GR+/N");
  EXPECT_EQ(s.MESS_COL, "BG+/B");
  EXPECT_EQ(s.QUE_COL, "N/BG");
  EXPECT_EQ(s.REPORT_COL, "N/W,W+/B");
  EXPECT_EQ(s.HELP_COL, "W+/G");
  EXPECT_EQ(s.GET_COL, "N/BG,W+/N,,,W++/N");
  EXPECT_EQ(s.POINT_COL, "W+/N");
  EXPECT_EQ(s.FLASH_COL, "W+/RB*");
  EXPECT_EQ(col().recno(), 5u);  // the browse on COL keeps its place
}

TEST_F(ColoursTest, MissingPointAndFlashRecordsFallBack) {
  go("POINT");
  col().delete_rec();
  go("FLASH");
  // The fall-back for FLASH equals its palette value, so the record gets other colours first;
  // GR+/B turning up later would mean the deleted record was still read.
  col().put_str("COL1", "GR+");
  col().put_str("COL2", "B");
  col().delete_rec();
  // Deleting only marks a record; pack() removes it from the table.
  col().pack();
  INIT_COL_V();
  EXPECT_EQ(settings().POINT_COL, "W+/R");
  EXPECT_EQ(settings().FLASH_COL, "W+/RB*");
  EXPECT_EQ(settings().HELP_COL, "W+/G");
}

TEST_F(ColoursTest, PickColWrapsAndKeepsTheStartingArrow) {
  capture_at_keys();
  keys("{UP}{UP}{ENTER}");
  // Colour n stands on screen row 3 + n, so N (0) is on row 3, B (1) on row 4 and W+ (15) on row
  // 18.
  EXPECT_EQ(PICK_COL("B", true), "W+");  // row 1 up to 0, then round to 15
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[0].row_text(4, 15, 4), "►►██");  // both arrows beside B (row 4)
  EXPECT_EQ(screens[0].at(4, 15).attr, 0x0F);
  EXPECT_EQ(screens[1].row_text(3, 15, 2), " ►");  // the moving arrow at N
  EXPECT_EQ(screens[1].row_text(4, 15, 2), "► ");  // the fixed one stays beside B
  EXPECT_EQ(screens[2].row_text(18, 15, 2), " ►");
  EXPECT_EQ(screen().at(18, 17).ch, 0xDB);  // 16 rows of foregrounds
  EXPECT_EQ(screen().at(18, 17).attr, 0x0F);
  EXPECT_EQ(screen().row_text(4, 15, 2), "  ");  // arrows cleared at the end
}

TEST_F(ColoursTest, PickColBackgroundsAreTheFirstEightAndKeepTheBlink) {
  keys("{UP*4}{ENTER}");
  // Four steps up from RB (5) give B (1), and the star of the starting colour is put back on the
  // result.
  EXPECT_EQ(PICK_COL("RB*", false), "B*");
  EXPECT_EQ(screen().at(10, 17).ch, 0xDB);
  // Eight backgrounds fill rows 3 to 10, so row 11 must stay blank.
  EXPECT_EQ(screen().at(11, 17).ch, ' ');
  keys("{UP}{ESC}");
  // Up from N (0) wraps to W (7), not to 15. Esc still returns the colour under the arrow, so a
  // caller has to look at lastkey() to tell it from Enter.
  EXPECT_EQ(PICK_COL("N", false), "W");
  EXPECT_EQ(term::lastkey(), term::key::Esc);
  keys("{ENTER}");
  EXPECT_EQ(PICK_COL("W+", false), "N");  // not a background: the first row
}

TEST_F(ColoursTest, ClrPaletRestoresTheFrameEdge) {
  PAINT_PALE(ACOL, true);
  CLR_PALET();
  // The sixteen palette rows cover the frame's left edge, which has to be whole again on each of
  // them.
  for (int row = 3; row <= 18; ++row) EXPECT_EQ(screen().row_text(row, 17, 2), " │");
}

TEST_F(ColoursTest, EqualBackgroundIsRefusedAndTheForegroundAskedAgain) {
  go("HEADER");
  capture_at_keys();
  // Foreground W+ -> W; background R -> W: refused (the x ends the message); then keep W,
  // and the background R.
  keys("{UP*8}{ENTER}{DOWN*3}{ENTER}x{ENTER}{ENTER}");
  edit_colour_element(4);
  bool seen = false;
  for (const auto& s : shots)
    if (test::lines_of(s)[23].find("PICK DIFFERENT COLOURS") != std::string::npos) seen = true;
  EXPECT_TRUE(seen);
  EXPECT_EQ(db::TRIM(col().get_str("COL1")), "W");
  EXPECT_EQ(db::TRIM(col().get_str("COL2")), "R");
  // W+ (15) up eight is W (7), and R (4) down three is also W, hence the refusal. The second round
  // starts from the new foreground W but from the old background R, so two plain Enters give W/R.
  EXPECT_EQ(settings().HEAD_COL, "W/R");
  EXPECT_EQ(backend().keys_left(), 0u);
  EXPECT_EQ(term::console().recorded_sound()->played(), std::vector<std::string>{"GOODTONE"});
}

TEST_F(ColoursTest, ElementWithoutSelectedPairAsksOnlyTheNormalPair) {
  go("DATA");
  capture_at_keys();
  keys("{ENTER}{ENTER}");
  edit_colour_element(7);
  // Two keys read means two questions: DATA has no COL3, so no selected pair is asked for.
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NE(test::lines_of(shots[0])[24].find("Pick Colour for Normal Foreground"),
            std::string::npos);
  EXPECT_NE(test::lines_of(shots[1])[24].find("Pick Colour for Normal Background"),
            std::string::npos);
  EXPECT_EQ(screens[0].row_text(22, 1, 78), db::PADC("Changing Color Scheme for DATA", 78));
  EXPECT_EQ(screens[0].row_text(23, 1, 78), db::PADC("Use Cursor Up/Dn then ENTER to", 78));
  // BG+/B: background B is 1 and bright BG is 3 + 8 = 11, giving 0x1B.
  EXPECT_EQ(screens[0].at(22, 1).attr, 0x1B);  // MESS_COL
  EXPECT_EQ(screens[0].row_text(7, 2, 10), "DATA      ");
  EXPECT_EQ(screens[0].at(7, 2).attr, 0x0E);  // rewritten in HILITE_COL
  EXPECT_EQ(screen().row_text(22), std::string(80, ' '));
}

TEST_F(ColoursTest, SelectedPairOfTheListMarksTheListColoursChanged) {
  go("LIST");
  capture_at_keys();
  keys("{ENTER}{ENTER}{DOWN}{ENTER}{ENTER}");
  edit_colour_element(6);
  // One screen per key: two for the normal pair, two for the selected foreground because of the
  // Down, and one for its background.
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_NE(test::lines_of(shots[2])[24].find("ENHANCED Foreground"), std::string::npos);
  EXPECT_NE(test::lines_of(shots[4])[24].find("ENHANCED Background"), std::string::npos);
  EXPECT_EQ(settings().LIST_COL, "N/W,N/B");  // W+ (row 15) down wraps to N
  EXPECT_TRUE(settings().COL_EDIT);
}

TEST_F(ColoursTest, FlashKeepsBlinkingWithANewBackground) {
  go("FLASH");
  keys("{ENTER}{UP*4}{ENTER}");  // foreground W+ kept; background RB up to B
  edit_colour_element(18);
  // RB (5) up four is B (1); the picker shows no blinking colours, so the star has to be carried
  // over from the old value.
  EXPECT_EQ(db::TRIM(col().get_str("COL2")), "B*");
  EXPECT_EQ(settings().FLASH_COL, "W+/B*");
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(ColoursTest, EscOnTheNormalPairSkipsTheSelectedPair) {
  go("MENU");
  keys("{ESC}");
  edit_colour_element(8);
  EXPECT_EQ(settings().MENU_COL, "N/BG,W+/B");
  // The single Esc was enough; a question for the selected pair would have needed another key.
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(ColoursTest, SamplePanelDrawsEachElementInItsColours) {
  term::set_colour("W+/N,N/W,,,W/N");
  INIT_COL_V();
  PAINT_COLS();
  EXPECT_EQ(screen().row_text(2, 25, 46), " THIS BOX SHOWS EXAMPLES OF THE PRESENT SETUP ");
  EXPECT_EQ(screen().at(2, 25).attr, 0x4F);  // HEAD_COL W+/R
  EXPECT_EQ(screen().row_text(7, 21, 14), "     LIST     ");
  EXPECT_EQ(screen().at(7, 21).attr, 0x1F);  // the list field, W+/B
  EXPECT_EQ(screen().at(6, 21).attr, 0x70);  // the list, N/W
  EXPECT_EQ(screen().row_text(10, 33, 3), "<<<");
  EXPECT_EQ(screen().row_text(8, 42, 11), "For flt no:");
  EXPECT_EQ(screen().at(8, 42).attr, 0x30);  // LABEL_COL N/BG
  EXPECT_EQ(screen().row_text(3, 60, 16), "╔══════════════╗");
  EXPECT_EQ(screen().at(7, 74).attr, 0x0F);  // "Y" in GET_COL's selected pair
  EXPECT_EQ(screen().row_text(10, 60, 16), ">>>HIGH LIGHT<<<");
  EXPECT_EQ(screen().row_text(17, 21, 13), " for more inf");
  EXPECT_EQ(screen().at(15, 41).attr, 0x1F);  // "Pilot:  Fred B" as a field
  EXPECT_EQ(screen().row_text(15, 61, 14), "   Choice 2   ");
  EXPECT_EQ(screen().row_text(20, 21, 32), " (GETS) Eg: Enter VALUE 123456.0");
  EXPECT_EQ(screen().row_text(20, 60, 7), "POINT ►");
  EXPECT_EQ(screen().row_text(20, 69, 7), " FLASH ");
  // The blink bit 0x80, background RB (5) as 0x50 and foreground W+ as 0x0F add up to 0xDF.
  EXPECT_EQ(screen().at(20, 70).attr, 0xDF);  // W+/RB*, blinking
}

}  // namespace
}  // namespace tbk::ui
