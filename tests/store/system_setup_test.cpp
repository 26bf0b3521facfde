/*
 * Drives the system setup menu and its forms with scripted keys, then checks the stored settings,
 * the captured screens, the tones played and the state of the mouse translator. Keys are queued
 * before a form is called, because the call returns only once the script has closed it. Where the
 * display matters, capture is switched on first and takes one picture for each key read.
 */
#include "store/system_setup.h"

#include <algorithm>

#include "app/wiring.h"
#include "mouse/translator.h"
#include "store/parms_fixture.h"
#include "ui/tones.h"

namespace tbk::store {
namespace {

class SystemSetupTest : public test::ParmsTest {
 protected:
  void SetUp() override {
    ParmsTest::SetUp();
    // Wired after the base set-up but before the test body, so a test that puts its own function
    // in ENTER_CLUB replaces the wired one.
    app::wire_program();  // the club-name form and the translator's restart
  }
  void TearDown() override {
    if (mouse::translator().installed) mouse::DEINITLM();
    ParmsTest::TearDown();
  }
};

TEST_F(SystemSetupTest, SoundOffEndsWithOneShortToneAndSilenceFollows) {
  SOUNDONOFF();
  EXPECT_FALSE(parms().get_bool("SOUND"));
  EXPECT_EQ(played(), std::vector<std::string>{"SOUNDOFF"});
  ui::GOODTONE();
  EXPECT_EQ(played(), std::vector<std::string>{"SOUNDOFF"});
  SOUNDONOFF();
  EXPECT_TRUE(parms().get_bool("SOUND"));
  // The earlier direct GOODTONE call left no entry because sound was off; this one comes from
  // switching sound on again.
  EXPECT_EQ(played(), (std::vector<std::string>{"SOUNDOFF", "GOODTONE"}));
}

TEST_F(SystemSetupTest, MouseSensitivityArrowsStepAndWrap) {
  struct Case {
    int start;
    const char* script;
    int result;
  };
  // The arrows run from 1 to 99 and wrap at both ends. Esc keeps the steps already made, so 98
  // goes through 99 and 1 to 2 and stays there. A typed digit replaces the old value before the
  // arrow acts, so 7 then up gives 8. A stored 0 lies outside the arrows' range, and down takes it
  // to 99.
  const Case cases[] = {
      {99, "{UP}{ENTER}", 1},
      {1, "{DOWN}{ENTER}", 99},
      {60, "{UP}{UP}{DOWN}{ENTER}", 61},
      {60, "45", 45} /* a full field leaves by itself */,
      {60, "{ESC}", 60},
      {98, "{UP}{UP}{UP}{ESC}", 2},
      {60, "7{UP}{ENTER}", 8},
      {0, "{DOWN}{ENTER}", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    parms().put_int("M_SENS", c.start);
    keys(c.script);
    MOUSE_SENS(10, 10);
    EXPECT_EQ(parms().get_int("M_SENS"), c.result);
    EXPECT_EQ(backend().keys_left(), 0u);
  }
}

TEST_F(SystemSetupTest, MouseSensitivityFieldBesideItsItem) {
  parms().put_int("M_SENS", 42);
  capture_at_keys();
  keys("{ENTER}");
  MOUSE_SENS(10, 10);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].row_text(17, 13, 17), "Mouse Sensitivity");
  EXPECT_EQ(screens[0].row_text(17, 61, 5), "\u2191\u2193 42");
}

TEST_F(SystemSetupTest, AChangedSensitivityRestartsTheTranslator) {
  mouse::INITLM(120);
  keys("{UP}{ENTER}");
  MOUSE_SENS(10, 10);
  EXPECT_TRUE(mouse::translator().installed);
  // The stored value goes from 60 to 61 and the threshold is twice the sensitivity, so 120 becomes
  // 122.
  EXPECT_EQ(mouse::translator().threshold, 122);
  EXPECT_EQ(played(), std::vector<std::string>{"GOODTONE"});
  // The restarted translator is the one the mouse reaches.
  term::console().mouse().report({term::MouseReport::Kind::Press, 0, 0, 0});
  EXPECT_EQ(term::inkey(), term::key::Enter);

  // The same value again: nothing restarted, no tone.
  mouse::translator().threshold = 7;
  keys("{ENTER}");
  MOUSE_SENS(10, 10);
  // 7 serves as a marker: with 61 still stored, a restart would have set 122 again.
  EXPECT_EQ(mouse::translator().threshold, 7);
  EXPECT_EQ(played().size(), 1u);
}

TEST_F(SystemSetupTest, ATypedZeroRestartsAsAtStartUp) {
  mouse::INITLM(120);
  keys("0{ENTER}");
  MOUSE_SENS(10, 10);
  EXPECT_EQ(parms().get_int("M_SENS"), 0);
  // Doubling would give a threshold of 0 here; a sensitivity of 0 gives 80 instead.
  EXPECT_EQ(mouse::translator().threshold, 80);
}

TEST_F(SystemSetupTest, WithoutTheMouseNothingIsStarted) {
  ui::settings().LMOUSE = false;
  keys("{UP}{ENTER}");
  MOUSE_SENS(10, 10);
  EXPECT_EQ(parms().get_int("M_SENS"), 61);
  EXPECT_FALSE(mouse::translator().installed);
}

TEST_F(SystemSetupTest, MenuShowsTheValuesAndTogglesReportCopiesAndInterest) {
  parms().put_str("AUTOSET", "Y");
  parms().put_str("DRV_LET", "E");
  fill_pattern();
  const std::string before = screen().text();
  capture_at_keys();
  // Item 7, item 8, then Esc.
  keys("{DOWN*6}{ENTER}{DOWN}{ENTER}{ESC}");
  SET_SYSTEM();
  // Ten keys are read (six downs, Enter, down, Enter, Esc), so there are ten pictures: the first
  // shows the menu before any key, the last as it waits for Esc.
  ASSERT_EQ(screens.size(), 10u);
  const term::Screen& first = screens[0];
  EXPECT_EQ(first.row_text(11, 11, 59), db::PADC("System Setup  (ESC exits)", 59));
  EXPECT_EQ(first.row_text(15, 52, 14), "E: Auto set ON");
  EXPECT_EQ(first.row_text(16, 52, 3), "ON ");
  EXPECT_EQ(first.row_text(17, 52, 14), "MICKEYS:    60");
  EXPECT_EQ(first.row_text(20, 52, 3), "No ");
  EXPECT_EQ(first.row_text(21, 52, 3), "No ");
  EXPECT_EQ(first.row_text(14, 13, 19), "Colour Scheme Setup");
  EXPECT_EQ(first.row_text(21, 13, 26), "Impose interest on debtors");
  const term::Screen& last = screens.back();
  EXPECT_EQ(last.row_text(20, 52, 3), "Yes");
  EXPECT_EQ(last.row_text(21, 52, 3), "Yes");
  // This flag is stored the other way round: the menu shows Yes while L_SPARE1 is false.
  EXPECT_FALSE(parms().get_bool("L_SPARE1"));
  EXPECT_EQ(parms().get_str("LINT"), "Y");
  EXPECT_EQ(screen().text(), before);

  keys("{DOWN*7}{ENTER}{ESC}");
  SET_SYSTEM();
  // Interest off is stored as a blank, not as N, so the second toggle must clear the field.
  EXPECT_EQ(db::TRIM(parms().get_str("LINT")), "");
}

TEST_F(SystemSetupTest, WholeScreenWithABlankLinkDrive) {
  // A blank letter (left so by DRIVE_CHEC) still puts the colon one column after the letter.
  parms().put_str("DRV_LET", " ");
  fill_pattern();
  capture_at_keys();
  keys("{ESC}");
  SET_SYSTEM();
  const std::vector<std::string> box{
      "┌───────────────────────────────────────────────────────────┐",
      "│                 System Setup  (ESC exits)                 │",
      "│                                                           │",
      "│┌──────────────────-───────────────────┐                   │",
      "││ Colour Scheme Setup                  │                   │",
      "││ Data Link Drive                      │  :                │",
      "││ Sound prompts ON/OFF                 │ ON                │",
      "││ Mouse Sensitivity                    │ MICKEYS:    60    │",
      "││ Club Name                            │                   │",
      "││ Treasurer's Address                  │                   │",
      "││ Copy report files to link media      │ No                │",
      "││ Impose interest on debtors           │ No                │",
      "│└──────────────────────────────────────┘                   │",
      "└───────────────────────────────────────────────────────────┘"};
  std::vector<std::pair<int, std::string>> rows;
  // Row 10 has the background letter k and row 23 has x. Ten letters, the 61-column box and nine
  // letters fill the 80 columns.
  for (int i = 0; i < 14; ++i) {
    const char c = static_cast<char>('a' + 10 + i);
    rows.emplace_back(10 + i, std::string(10, c) + box[i] + std::string(9, c));
  }
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0], test::pattern_with(rows));
}

TEST_F(SystemSetupTest, MenuItemsReachTheirScreens) {
  int club_forms = 0;
  parms_hooks().ENTER_CLUB = [&] { ++club_forms; };
  ui::settings().LOOK = true;  // the menu itself does not ask
  // Colours (item 1, no COL table here: nothing to show), sound (item 3), club name (item 5),
  // sensitivity (item 4) up by one.
  keys("{ENTER}{DOWN*2}{ENTER}{DOWN*2}{ENTER}{UP}{ENTER}{UP}{ENTER}{ESC}");
  // The bar stays on the item last used, so the moves add up: from 1 two down to 3, two down to 5,
  // one up to 4. The last up and Enter go to the sensitivity field and take 60 to 61.
  SET_SYSTEM();
  EXPECT_FALSE(parms().get_bool("SOUND"));
  EXPECT_EQ(club_forms, 1);
  EXPECT_EQ(parms().get_int("M_SENS"), 61);
}

TEST_F(SystemSetupTest, AddressFormEditsTheFiveLines) {
  parms().put_str("ADDR2", "Old Lane");
  capture_at_keys();
  // A bare Enter leaves a line as it was, so the second line keeps Old Lane and the fourth is
  // passed over.
  keys("1 Hangar Row{ENTER}{ENTER}Gliding Field{ENTER}{ENTER}01234 567890{ENTER}");
  CLUB_ADDRE();
  EXPECT_EQ(db::TRIM(parms().get_str("ADDR1")), "1 Hangar Row");
  EXPECT_EQ(db::TRIM(parms().get_str("ADDR2")), "Old Lane");
  EXPECT_EQ(db::TRIM(parms().get_str("ADDR3")), "Gliding Field");
  EXPECT_EQ(db::TRIM(parms().get_str("ADDR5")), "01234 567890");
  // Taken before the first key, so it shows the stored text. The lines start at row 13, which puts
  // the fifth, the telephone line, at row 17.
  const term::Screen& shown = screens.at(0);
  EXPECT_EQ(shown.row_text(11, 11, 59), db::PADC(" Treasurer's Address ", 59));
  EXPECT_EQ(shown.row_text(13, 12, 9), " Address:");
  EXPECT_EQ(shown.row_text(14, 22, 8), "Old Lane");
  EXPECT_EQ(shown.row_text(17, 12, 9), " Tel/fax:");
}

TEST_F(SystemSetupTest, AddressFormInBrowseModeOnlyShows) {
  ui::settings().LOOK = true;
  parms().put_str("ADDR1", "1 Hangar Row");
  fill_pattern();
  const std::string before = screen().text();
  capture_at_keys();
  keys("x{DOWN}xyz");  // the first x ends the browse-mode message
  CLUB_ADDRE();
  EXPECT_TRUE(std::any_of(shots.begin(), shots.end(), [](const std::string& s) {
    return s.find("! Program in Browse Mode !") != std::string::npos;
  }));
  EXPECT_EQ(db::TRIM(parms().get_str("ADDR1")), "1 Hangar Row");
  // Five keys were queued; x, down and x are used up, which leaves y and z.
  EXPECT_EQ(backend().keys_left(), 2u);  // one key (not an arrow) ended it
  EXPECT_EQ(screen().text(), before);
}

// Opened again on a late item, the menu still shows every item on its own row, beside its value.
TEST_F(SystemSetupTest, ReopenedOnALateItemEveryItemStaysBesideItsValue) {
  parms_hooks().ENTER_CLUB = [] {};
  capture_at_keys();
  keys("{DOWN*6}{ENTER}{ESC}");  // item 7, then the menu again on item 7
  SET_SYSTEM();
  ASSERT_FALSE(screens.empty());
  const term::Screen& again = screens.back();  // when Esc was read
  const char* const items[] = {"Colour Scheme Setup",
                               "Data Link Drive",
                               "Sound prompts ON/OFF",
                               "Mouse Sensitivity",
                               "Club Name",
                               "Treasurer's Address",
                               "Copy report files to link media",
                               "Impose interest on debtors"};
  // The item at index i belongs on row 14 + i, so index 7 is on row 21. A list scrolled towards
  // item 7 would shift these rows.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(items[i]);
    EXPECT_EQ(again.row_text(14 + i, 13, static_cast<int>(std::string_view(items[i]).size())),
              items[i]);
  }
  EXPECT_EQ(again.row_text(17, 52, 14), "MICKEYS:    60");
  EXPECT_EQ(again.row_text(18, 52, 12), "            ");  // nothing beside Club Name
  EXPECT_EQ(again.row_text(20, 52, 3), "Yes");
}

}  // namespace
}  // namespace tbk::store
