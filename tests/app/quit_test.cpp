/*
 * Checks the way out of the program. quit_dialogue asks a Y/N question, or shows a menu when
 * TBKRE.BAT exists and the run is not Browse, and returns whether to quit. Quitting in Normal mode
 * also exports to the link medium, and the menu's first item runs the batch file as a backup.
 * GOODBYE then closes the tables, removes the mouse and leaves a closing message.
 */
#include "app/quit.h"

#include <gtest/gtest.h>

#include "app/run_mode.h"
#include "app_fixture.h"
#include "link/link_files.h"
#include "mouse/translator.h"
#include "platform/os/text_file.h"
#include "store/filecheck.h"
#include "store/open_tables.h"

namespace tbk::app {
namespace {

using test::AppTest;

class QuitTest : public AppTest {
 protected:
  QuitTest() {
    store::FILECHECK();
    store::OPEN_DBF_N();
    // The export writes F_T.ID on the link medium last.
    os::write_text_file(medium / "T.ID", link::id_text());
  }
  // Erases the marker after looking, so each call tells only of an export made since the one
  // before.
  bool exported() {
    const bool done = os::file_exists(medium / "F_T.ID");
    os::erase_file(medium / "F_T.ID");
    return done;
  }
  // Initialised before the constructor body runs, so the drive is already mapped when T.ID is
  // written to it.
  std::filesystem::path medium = club.map_drive('A');
};

TEST_F(QuitTest, TheQuitQuestionByRunModeAndBackupBatch) {
  struct Case {
    const char* name;
    RunMode mode;
    bool batch;
    const char* keys;
    bool quits;
    bool exports;
    bool backed_up;
    const char* asked;  // what the user was shown
  } cases[] = {
      {"normal, yes", RunMode::Normal, false, "{ENTER}", true, true, false, "QUIT?   Y/N"},
      {"normal, no", RunMode::Normal, false, "N", false, false, false, "QUIT?   Y/N"},
      {"normal, Esc", RunMode::Normal, false, "{ESC}", false, false, false, "QUIT?   Y/N"},
      {"no-link, yes", RunMode::NoLink, false, "{ENTER}", true, false, false, "QUIT?   Y/N"},
      {"browse, yes", RunMode::Browse, true, "{ENTER}", true, false, false, "QUIT?   Y/N"},
      {"browse, no", RunMode::Browse, true, "N", false, false, false, "QUIT?   Y/N"},
      {"batch, backup then quit", RunMode::Normal, true, "{ENTER}", true, true, true,
       "QUIT MENU   (or ESC)"},
      {"batch, quit", RunMode::Normal, true, "{DOWN}{ENTER}", true, true, false,
       "BACKUP THEN QUIT"},
      {"batch, Esc", RunMode::Normal, true, "{ESC}", false, false, false, "BACKUP THEN QUIT"},
      {"no-link batch, backup", RunMode::NoLink, true, "{ENTER}", true, false, true,
       "BACKUP THEN QUIT"},
  };
  // {ENTER} takes the Y already standing in the question, or the menu's highlighted first item,
  // which is the backup; {DOWN} moves to plain QUIT.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    apply_run_mode(c.mode);
    // A file left by an earlier case would pass for a backup in this one.
    os::erase_file(club.path("BACKUP.RAN"));
    // The batch file both brings up the menu and, when run, leaves BACKUP.RAN as proof that it was
    // run.
    if (c.batch)
      club.write("TBKRE.BAT", "echo done > BACKUP.RAN\n");
    else
      os::erase_file(club.path("TBKRE.BAT"));
    shots.clear();
    capture_at_keys();
    keys(c.keys);
    EXPECT_EQ(quit_dialogue(), c.quits);
    EXPECT_EQ(exported(), c.exports);
    EXPECT_EQ(club.exists("BACKUP.RAN"), c.backed_up);
    EXPECT_TRUE(shot_with(c.asked));
    // The batch file is there in the Browse cases too, yet the menu must not be offered.
    if (c.mode == RunMode::Browse) {
      EXPECT_FALSE(shot_with("BACKUP THEN QUIT"));
    }
    EXPECT_EQ(keys_left(), 0u);
  }
}

TEST_F(QuitTest, TheQuitQuestionAndTheQuitMenuStandAtTheirPlaces) {
  capture_at_keys();
  keys("N");
  EXPECT_FALSE(quit_dialogue());
  club.write("TBKRE.BAT", "true\n");
  keys("{ESC}");
  EXPECT_FALSE(quit_dialogue());
  ASSERT_EQ(shots.size(), 2u);
  // The question: rows 21-23 from column 28. The menu: rows 20-24, columns 19-59.
  std::vector<std::string_view> yn(21, ""), menu(20, "");
  // The 21 empty rows are rows 0 to 20, so the box starts on row 21; the menu has 20 before it and
  // starts on row 20.
  yn.insert(yn.end(), {"                            ┌────────────────┐",
                       "                            │  QUIT?   Y/N Y │",
                       "                            └────────────────┘"});
  menu.insert(menu.end(), {"                   ┌─────────QUIT MENU   (or ESC)──────────┐",
                           "                   │ BACKUP THEN QUIT                      │",
                           "                   │ QUIT                                  │",
                           "                   │                                       │",
                           "                   └───────────────────────────────────────┘"});
  EXPECT_EQ(shots[0], test::screen_of(yn));
  EXPECT_EQ(shots[1], test::screen_of(menu));
}

TEST_F(QuitTest, GoodbyeClosesEverythingAndSaysSo) {
  // Gives GOODBYE a mouse to remove and a starting colour to go back to.
  mouse::INITLM(120);
  ui::settings().START_COL = "W/N";
  GOODBYE();
  EXPECT_FALSE(mouse::translator().installed);
  EXPECT_EQ(db::areas().table("ACC"), nullptr);
  EXPECT_EQ(db::areas().selected(), 1);
  // Reads 60 columns from column 10. The message is 29 long, which leaves 31 blanks: 15 before it
  // and 16 after.
  EXPECT_EQ(term::console().screen().row_text(13, 10, 60),
            std::string(15, ' ') + "Vantrel Tollbook is shut down" + std::string(16, ' '));
  EXPECT_EQ(term::colour().substr(0, 3), "W/N");
  EXPECT_EQ(term::console().screen().cursor_row(), 24);
}

}  // namespace
}  // namespace tbk::app
