/*
 * Runs the colour setup screen over a freshly filled COL table, with keys queued before each call
 * to SET_COLOR(). The tests check the drawn screen and what is put back on leaving, then editing,
 * wrapping and resetting through the element list. Settings are compared with the table's
 * palettes, since INIT_COL_V() builds them from its records.
 */
#include "ui/colour_setup.h"

#include "ui/col_fixture.h"
#include "ui/colours.h"

namespace tbk::ui {
namespace {

class ColourSetupTest : public test::ColTest {
 protected:
  void SetUp() override {
    ColTest::SetUp();
    // Must follow the base set-up, which creates and fills the COL table that the settings are
    // read from.
    INIT_COL_V();
  }
};

// The text starts right after the opening delimiter and each row ends in a newline, as the
// screen's text() gives it. Row 0 is the top border, the elements stand on rows 6 (HEADER) to 18
// (FLASH), and the key line is row 24.
constexpr const char* kSetupScreen =
    R"(┌─────────────────────────────COLOUR SETUP SCREEN──────────────────────────────┐
│SELECT COLOUR OBJECT TO EDIT (or ESC)                                         │
│      ▼          ┌────── THIS BOX SHOWS EXAMPLES OF THE PRESENT SETUP ──────┐ │
│╔══════════╗     │  LIST (HEADER)       DATA (HEADER)      ╔══════════════╗ │ │
│║OBJECT    ║     │ │    LABEL     │    │              │    ║   MESSAGE:   ║ │ │
│║══════════║     │ │     LIST     │    │   DATA       │    ╚══════════════╝ │ │
│║HEADER    ║     │ │     LIST     │    │   ----       │    ╔══════════════╗ │ │
│║LABEL     ║     │ │     LIST     │    │              │    ║QUESTION Y/N Y║ │ │
│║LIST      ║     │ │     LIST     │    │ For flt no:  │    ╚══════════════╝ │ │
│║DATA      ║     │ │     LIST     │    │    367       │    **************** │ │
│║MENU      ║     │      MENU    <<<    └──────────────┘    >>>HIGH LIGHT<<< │ │
│║HIGHLIGHT ║     │                                         **************** │ │
│║MESSAGE   ║     │ ┌──────────────┐                                         │ │
│║QUESTION  ║     │ │   HELP       │     REPORT  VANTRE     ┌MENU (or ESC)─┐ │ │
│║REPORT    ║     │ │   ----       │                        │   Choice 1   │ │ │
│║HELP      ║     │ │ To add repea │     Pilot:  Fred B     │   Choice 2   │ │ │
│║GETS      ║     │ │ the system,  │     Period: 15/12/     │   Choice 3   │ │ │
│║POINT     ║     │ │ for more inf │                        │   Choice 4   │ │ │
│║FLASH     ║     │ └──────────────┘    Menu: Press KEY:    └──────────────┘ │ │
│╚══════════╝     │                                                          │ │
│                 │   (GETS) Eg: Enter VALUE 123456.0       POINT ►   FLASH  │ │
│                 └──────────────────────────────────────────────────────────┘ │
│                                                                              │
│                                                                              │
 SELECT With Cursor Keys,  ENTER to Pick SELECTION. (R)esets colours. ESC exits 
)";

TEST_F(ColourSetupTest, TheWholeScreenAndWhatItPutsBack) {
  fill_pattern();
  // A colour and a background pattern unlike those of the setup screen, so that the checks after
  // SET_COLOR() can tell whether both were restored.
  term::set_colour("GR/B");
  const std::string before = screen().text();
  capture_at_keys();
  keys("{ESC}");
  SET_COLOR();
  ASSERT_EQ(screens.size(), 1u);
  const term::Screen& s = screens[0];
  EXPECT_EQ(s.text(), kSetupScreen);
  EXPECT_EQ(s.at(0, 0).attr, 0x0F);    // the screen's own colour, W+/N
  EXPECT_EQ(s.at(2, 7).attr, 0x8F);    // the blinking arrow
  EXPECT_EQ(s.at(6, 2).attr, 0x70);    // the highlighted element: the screen's selected pair
  EXPECT_EQ(s.at(24, 0).attr, 0x30);   // the key line in MENU_COL
  EXPECT_EQ(s.at(10, 60).attr, 0x0E);  // HIGH LIGHT in HILITE_COL
  EXPECT_EQ(s.cursor_shape(), term::CursorShape::Hidden);
  EXPECT_EQ(screen().text(), before);
  // GR/B again: background B is 1 and foreground GR is 6, giving 0x16.
  EXPECT_EQ(term::console().standard(), 0x16);
  EXPECT_EQ(screen().cursor_shape(), term::CursorShape::Normal);
}

TEST_F(ColourSetupTest, EnterEditsTheHighlightedElement) {
  // Down to LABEL; foreground N -> B, background BG -> W; then Esc.
  keys("{DOWN}{ENTER}{DOWN}{ENTER}{DOWN*4}{ENTER}{ESC}");
  SET_COLOR();
  // The colours run N, B, G, BG, R, RB, GR, W from 0 to 7. One step down from N (0) gives B (1),
  // and four steps from BG (3) give W (7).
  EXPECT_EQ(settings().LABEL_COL, "B/W");
  // Editing LABEL leaves this flag alone; it is set by a change to the LIST colours or by a reset.
  EXPECT_FALSE(settings().COL_EDIT);
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(ColourSetupTest, UpOnTheFirstElementGoesToTheLast) {
  capture_at_keys();
  // Up wraps to the last element, the first Enter opens it, the next two keep its foreground and
  // background, and Esc leaves the screen.
  keys("{UP}{ENTER}{ENTER}{ENTER}{ESC}");
  SET_COLOR();
  // The element edited was FLASH: its name was rewritten in HILITE_COL on the last row.
  bool seen = false;
  for (const term::Screen& s : screens)
    if (s.row_text(18, 2, 5) == "FLASH" && s.at(18, 2).attr == 0x0E &&
        s.row_text(22, 1, 78) == db::PADC("Changing Color Scheme for FLASH", 78))
      seen = true;
  EXPECT_TRUE(seen);
  // Keeping both colours must also keep the blink mark, which is stored with the background.
  EXPECT_EQ(settings().FLASH_COL, "W+/RB*");
}

TEST_F(ColourSetupTest, ResetWithNoToColourWritesTheMonochromePalette) {
  capture_at_keys();
  // Y agrees to the reset, and N at the second question picks monochrome.
  keys("R{ENTER}YN{ESC}");  // Enter alone is refused by both questions
  SET_COLOR();
  bool asked_reset = false, asked_colour = false;
  for (const term::Screen& s : screens) {
    if (s.row_text(23, 0, 36) == "│  RE-SET TO SYSTEM DEFAULT? Y/N   │") asked_reset = true;
    if (s.row_text(23, 3, 36) == "COLOR? (Y)  (else MONOCHROME)   Y/N?") asked_colour = true;
  }
  EXPECT_TRUE(asked_reset);
  EXPECT_TRUE(asked_colour);
  const auto& mono = default_colour_rows(false);
  // The table is walked in step with the palette rows, so it has to start at its first record.
  col().go_top();
  for (const ColourRow& r : mono) {
    // Stops the test if the table has fewer records than the palette, before fields are read past
    // the end.
    ASSERT_FALSE(col().eof());
    EXPECT_EQ(db::TRIM(col().get_str("OBJECT")), r.object);
    EXPECT_EQ(db::TRIM(col().get_str("COL1")), r.col1) << r.object;
    EXPECT_EQ(db::TRIM(col().get_str("COL2")), r.col2) << r.object;
    EXPECT_EQ(db::TRIM(col().get_str("COL3")), r.col3) << r.object;
    EXPECT_EQ(db::TRIM(col().get_str("COL4")), r.col4) << r.object;
    col().skip();
  }
  // Being at the end after the last palette row shows that no extra records were left behind.
  EXPECT_TRUE(col().eof());
  EXPECT_EQ(settings().HEAD_COL, "N/W");
  // The record supplies only the first two pairs, "N/W" and "W+/N"; the remainder is added when
  // the setting is built.
  EXPECT_EQ(settings().GET_COL, "N/W,W+/N,,,W++/N");
  EXPECT_TRUE(settings().COL_EDIT);
}

TEST_F(ColourSetupTest, ResetAnsweredNoChangesNothing) {
  keys("RN{ESC}");
  SET_COLOR();
  // W+/R is HEADER in the colour palette, so the values from the set-up are still in force.
  EXPECT_EQ(settings().HEAD_COL, "W+/R");
  EXPECT_FALSE(settings().COL_EDIT);
}

TEST_F(ColourSetupTest, DefaultsFollowTheDisplay) {
  // The palette is chosen by the display's colour flag. INIT_COL_V() then rebuilds the settings
  // from the table before they are compared, and the second half shows the way back to colour.
  backend().colour = false;
  SET_DEF_CO(true);
  INIT_COL_V();
  EXPECT_EQ(settings().MENU_COL, "W/N,N/W");
  EXPECT_EQ(settings().FLASH_COL, "W+/N*");
  backend().colour = true;
  SET_DEF_CO(true);
  INIT_COL_V();
  EXPECT_EQ(settings().MENU_COL, "N/BG,W+/B");
}

}  // namespace
}  // namespace tbk::ui
