// The whole start-up order, the main loop and the shutdown, run headless on a club folder.
#include "app/start.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "link/link_files.h"
#include "mouse/translator.h"
#include "platform/db/utils.h"
#include "platform/os/text_file.h"
#include "store/filecheck.h"
#include "store/layouts.h"

namespace tbk::app {
namespace {

using test::AppTest;

// Keys that end a no-link run at the menu: the welcome's key, Esc to QUIT, Enter, yes.
constexpr const char* kQuitNoLink = "x{ESC}{ENTER}{ENTER}";

class StartTest : public AppTest {
 protected:
  // A club that has been started before: its tables, its name, its colours done, its last
  // archive made today.
  void prepare_club(const char* name = "DOWNLAND GLIDING CLUB") {
    store::FILECHECK();
    auto parms = db::Table::open(club.path("PARMS.DBF"));
    parms->put_str("NAME", name);
    parms->close();
    os::write_text_file(club.path("CDONE.COL"), "COLOR_SET_DEF\r\n");
    archived_today();
  }
  void archived_today() { os::write_text_file(club.path("_LP.LPD"), "15/08/23  \r\n"); }
  // A treasurer's link in A: (the link drive of a new club); with `used` the launch point has
  // nothing new on it, so the import goes on at once.
  std::filesystem::path link_medium(bool used = true) {
    std::filesystem::path a = club.map_drive('A');
    os::write_text_file(a / "T.ID", link::id_text());
    os::write_text_file(a / "L_VER.DAT", "084\r\n");
    if (used) os::write_text_file(a / "F_L.ID", "USED\r\n");
    return a;
  }
  void add_entry(const char* name, db::Date date, const char* id = "A", double seconds = 100) {
    auto acc = db::Table::open(club.path("ACC.DBF"));
    acc->append_blank();
    acc->put_str("NAME", name);
    acc->put_date("DATE", date);
    acc->put_str("ENTRY_ID", id);
    acc->put_num("SECONDS", seconds);
    acc->close();
  }
  std::vector<std::string> ledger_names() {
    auto acc = db::Table::open(club.path("ACC.DBF"), db::Table::Mode::ReadOnly);
    std::vector<std::string> out;
    for (acc->go_top(); !acc->eof(); acc->skip()) out.push_back(db::TRIM(acc->get_str("NAME")));
    return out;
  }
  std::string parm(const char* field) {
    auto parms = db::Table::open(club.path("PARMS.DBF"), db::Table::Mode::ReadOnly);
    return parms->get_str(field);
  }
  bool shut_down() const {
    return screen().find("Vantrel Tollbook is shut down") != std::string::npos;
  }
};

TEST_F(StartTest, FirstStartWithoutLinkAsksTheNameAndReachesTheMenu) {
  const std::filesystem::path a = link_medium();
  capture_at_keys();
  // Club name; the no-link welcome's key; Esc (to QUIT) and Enter; yes to "QUIT?".
  keys("Downland Gliding Club{ENTER}x{ESC}{ENTER}{ENTER}");
  EXPECT_EQ(C_LOG("/F"), 0);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(db::TRIM(parm("NAME")), "Downland Gliding Club");
  EXPECT_TRUE(shot_with("Enter Club Name"));
  EXPECT_TRUE(shot_with(" NO LINK MODE "));
  EXPECT_TRUE(shot_with(" MAIN MENU "));
  EXPECT_FALSE(os::file_exists(a / "TBK.ID"));    // the medium was never looked at
  EXPECT_FALSE(os::file_exists(a / "F_T.ID"));    // nor written at quit
  EXPECT_EQ(mouse::translator().threshold, 120);  // started for M_SENS 60, and stopped
  EXPECT_FALSE(mouse::translator().installed);
  EXPECT_TRUE(shut_down());
  EXPECT_EQ(os::read_file(club.path("CDONE.COL")), "COLOR_SET_DEF\r\n\x1A");
}

TEST_F(StartTest, NormalModeShowsTheWelcomeTwiceImportsAndExports) {
  const std::filesystem::path a = link_medium();
  archived_today();
  capture_at_keys();
  keys("{WAIT 0.3}Downland Gliding Club{ENTER}{WAIT 5}{ESC}{ENTER}{ENTER}");
  EXPECT_EQ(C_LOG(std::nullopt), 0);
  EXPECT_EQ(keys_left(), 0u);
  // First showing, before the tables: no club name yet (the name form came over it).
  ASSERT_FALSE(shots.empty());
  auto first = test::lines_of(shots[0]);
  EXPECT_NE(first[2].find("Vantrel  Tollbook  Version 084"), std::string::npos);
  EXPECT_EQ(first[1].find("Downland"), std::string::npos);
  EXPECT_NE(first[11].find("Enter Club Name"), std::string::npos);
  // Second showing, behind the menu: now with the club's name.
  bool named = false;
  for (const auto& shot : shots)
    named = named || test::lines_of(shot)[1].find("Downland Gliding Club") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_TRUE(shot_with(" MAIN MENU "));
  EXPECT_TRUE(os::file_exists(a / "TBK.ID"));  // the import checked the medium
  EXPECT_TRUE(os::file_exists(a / "F_T.ID"));  // the export at quit tells the launch point
  EXPECT_TRUE(os::file_exists(a / "ACC.DBF"));
  EXPECT_FALSE(mouse::translator().installed);
  EXPECT_TRUE(shut_down());
}

TEST_F(StartTest, LedgerChecksRunAtANormalStartOnly) {
  prepare_club();
  link_medium();
  add_entry("DATED,ONE", db::Date::from_ymd(2023, 8, 1));
  add_entry("TWICE,TOM", db::Date::from_ymd(2023, 8, 2));
  add_entry("TWICE,TOM", db::Date::from_ymd(2023, 8, 2));
  add_entry("UNDATED,ONE", db::Date());
  keys("{ESC}{ENTER}{ENTER}");
  C_LOG("/B");  // browse mode makes no start-up checks
  EXPECT_EQ(ledger_names(),
            (std::vector<std::string>{"DATED,ONE", "TWICE,TOM", "TWICE,TOM", "UNDATED,ONE"}));
  keys("{WAIT 5.3}{ESC}{ENTER}{ENTER}");
  C_LOG(std::nullopt);
  // ACCCHECK took the undated entry, ACCDUP the second of the twins.
  EXPECT_EQ(ledger_names(), (std::vector<std::string>{"DATED,ONE", "TWICE,TOM"}));
}

TEST_F(StartTest, TheLaunchPointsSoaringUnitIsCheckedAtANormalStartOnly) {
  prepare_club();
  const std::filesystem::path a = link_medium();
  os::write_text_file(club.path("S_BASE.SBS"), "05\r\n");
  capture_at_keys();
  keys(kQuitNoLink);
  C_LOG("/F");  // no link, no start-up checks
  EXPECT_FALSE(shot_with("in the Logkeeping System."));
  // After "Checking files": 2 and the date it applies from; then the menu's QUIT.
  keys("{WAIT 2.5}2{ENTER}{ENTER}x{WAIT 2.5}{ESC}{ENTER}{ENTER}");
  C_LOG(std::nullopt);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("in the Logkeeping System."));
  EXPECT_EQ(parm("SOAR_BASE"), " 2");
  EXPECT_FALSE(os::file_exists(club.path("S_BASE.SBS")));
  // The changed unit went to the launch point with the parameters at quit.
  EXPECT_TRUE(os::file_exists(a / "P_UPDATE.DAT"));
  EXPECT_NE(os::read_text_file(a / "UPDATE.ID").find('P'), std::string::npos);
}

TEST_F(StartTest, ImportSayingStopEndsWithoutMenuOrExport) {
  prepare_club();
  // A link the launch point never started, with an empty ledger here: nothing to run on.
  const std::filesystem::path a = link_medium(false);
  capture_at_keys();
  keys("{WAIT 1}x");
  EXPECT_EQ(C_LOG(std::nullopt), 0);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("Start with a link from the VANTREL Ferrule system.   Hit a key"));
  EXPECT_FALSE(shot_with("MAIN MENU"));
  EXPECT_FALSE(os::file_exists(a / "F_T.ID"));
  EXPECT_TRUE(shut_down());
  EXPECT_EQ(db::areas().table("ACC"), nullptr);
}

TEST_F(StartTest, StartUpSetsTheYearWindowSoaringUnitAndMouse) {
  prepare_club();
  {
    auto parms = db::Table::open(club.path("PARMS.DBF"));
    parms->put_int("SOAR_BASE", 0);
    parms->put_int("M_SENS", 0);
    parms->put_int("EPOCH", 1900);
  }
  // What the welcome's key finds, after the start-up steps and before the menu.
  bool looked = false;
  term::console().keyboard().on_read([&](int) {
    if (looked) return;
    looked = true;
    EXPECT_EQ(ui::settings().CLUB_NAME, "DOWNLAND GLIDING CLUB");
    EXPECT_EQ(ui::settings().SYS_DATE, db::Date::from_ymd(2023, 8, 15));
    EXPECT_EQ(db::settings().epoch, 1973);
    db::Table& acc = *db::areas().table("ACC");
    EXPECT_TRUE(acc.has_filter());
    EXPECT_EQ(db::areas().alias(db::areas().selected()), "ACC");
    EXPECT_EQ(term::colour().substr(0, ui::settings().LIST_COL.size()), ui::settings().LIST_COL);
    EXPECT_TRUE(mouse::translator().installed);
    EXPECT_EQ(mouse::translator().threshold, 80);  // M_SENS 0 counts as 40
  });
  keys(kQuitNoLink);
  C_LOG("/F");
  EXPECT_TRUE(looked);
  EXPECT_FALSE(mouse::translator().installed);
  EXPECT_EQ(parm("EPOCH"), "1973");
  EXPECT_EQ(db::ALLTRIM(parm("SOAR_BASE")), "1");
}

TEST_F(StartTest, DeletingTheColourMarkerResetsTheColoursOnce) {
  prepare_club();
  auto set_first_colour = [&](const char* text) {
    auto col = db::Table::open(club.path("COL.DBF"));
    col->put_str(0, text);
  };
  auto first_colour = [&] {
    auto col = db::Table::open(club.path("COL.DBF"), db::Table::Mode::ReadOnly);
    return col->get_str(0);
  };
  std::string original = first_colour();
  set_first_colour("CHANGED");
  keys(kQuitNoLink);
  C_LOG("/F");
  EXPECT_EQ(db::TRIM(first_colour()), "CHANGED");  // marker there: the user's colours stay
  os::erase_file(club.path("CDONE.COL"));
  keys(kQuitNoLink);
  C_LOG("/F");
  EXPECT_EQ(first_colour(), original);
  EXPECT_EQ(os::read_file(club.path("CDONE.COL")), "COLOR_SET_DEF\r\n\x1A");
}

TEST_F(StartTest, InterruptedLinkIsRestoredBeforeTheTablesOpen) {
  prepare_club();
  add_entry("BEFORE,IMPORT", db::Date::from_ymd(2023, 8, 1));
  os::copy_file(club.path("ACC.DBF"), club.path("SECURE.DBF"));
  add_entry("HALF,IMPORTED", db::Date::from_ymd(2023, 8, 2));
  os::write_text_file(club.path("LLINK.FLG"), "15/08/23....\r\n");
  capture_at_keys();
  keys(std::string("x") + kQuitNoLink);
  C_LOG("/F");
  EXPECT_TRUE(shot_with("Last Data Link failed. About to restore last Account file. Hit a key"));
  EXPECT_EQ(ledger_names(), (std::vector<std::string>{"BEFORE,IMPORT"}));
  EXPECT_FALSE(club.exists("LLINK.FLG"));
  EXPECT_FALSE(club.exists("SECURE.DBF"));
}

TEST_F(StartTest, InterruptedArchiveIsRestoredAndItsHalfArchiveRemoved) {
  prepare_club();
  add_entry("BEFORE,ARCHIVE", db::Date::from_ymd(2023, 8, 1));
  os::copy_file(club.path("ACC.DBF"), club.path("ARCTEMP.DBF"));
  os::copy_file(club.path("ACC.DBF"), club.path("_A000001.DBF"));
  add_entry("BROUGHT,FORWARD", db::Date::from_ymd(2023, 8, 2));
  os::write_text_file(club.path("ARCFLAG.DAT"), "_A000001.DBF \r\n");
  capture_at_keys();
  keys(std::string("x") + kQuitNoLink);
  C_LOG("/F");
  EXPECT_TRUE(shot_with("Last Archive failed. About to restore.    Hit a key"));
  EXPECT_EQ(ledger_names(), (std::vector<std::string>{"BEFORE,ARCHIVE"}));
  EXPECT_FALSE(club.exists("_A000001.DBF"));
  EXPECT_FALSE(club.exists("ARCTEMP.DBF"));
  EXPECT_FALSE(club.exists("ARCFLAG.DAT"));
}

TEST_F(StartTest, ALedgerLeftHalfWrittenByTheImportIsRestoredFromItsCopy) {
  prepare_club();
  add_entry("BEFORE,IMPORT", db::Date::from_ymd(2023, 8, 1));
  os::copy_file(club.path("ACC.DBF"), club.path("SECURE.DBF"));
  os::write_text_file(club.path("LLINK.FLG"), "15/08/23....\r\n");
  // Killed while appending: a record's bytes are there, the header does not count them yet.
  std::string acc = club.read("ACC.DBF");
  club.write("ACC.DBF", acc.substr(0, acc.size() - 1) + acc.substr(acc.size() - 1 - 20));
  EXPECT_THROW(db::Table::open(club.path("ACC.DBF")), db::DbError);
  keys(std::string("x") + kQuitNoLink);
  C_LOG("/F");
  EXPECT_EQ(ledger_names(), (std::vector<std::string>{"BEFORE,IMPORT"}));
  EXPECT_FALSE(club.exists("LLINK.FLG"));
}

// Empty files are cleared before the table check: a table a failure left at zero bytes is made
// anew with its seeds, or comes back from its upgrade copy when one is beside it.
TEST_F(StartTest, ZeroByteTablesAreMadeAgainOrPutBackFromTheirCopy) {
  prepare_club();
  for (const char* f : {"L_FEE.DBF", "ACC.DBF", "COL.DBF", "GLIDERS.DBF"}) club.write(f, "");
  {
    auto copy =
        db::Table::create(club.path("XLIDERS.DBF"), {{"G_TYPE", 'C', 10, 0}, {"G_NUM", 'C', 3, 0}});
    for (const char* g : {"K21", "DG505"}) {
      copy->append_blank();
      copy->put_str("G_TYPE", g);
    }
  }
  keys(kQuitNoLink);
  EXPECT_EQ(C_LOG("/F"), 0);
  auto records = [&](const char* f) {
    return db::Table::open(club.path(f), db::Table::Mode::ReadOnly)->reccount();
  };
  EXPECT_EQ(records("L_FEE.DBF"), 20u);
  EXPECT_EQ(records("ACC.DBF"), 0u);
  EXPECT_EQ(records("COL.DBF"), 13u);
  EXPECT_EQ(records("GLIDERS.DBF"), 2u);  // upgraded from the copy, not seeded anew
  EXPECT_EQ(db::read_layout(club.path("GLIDERS.DBF")), store::gliders_layout());
  EXPECT_FALSE(club.exists("XLIDERS.DBF"));
}

TEST_F(StartTest, ADamagedTableStopsTheStartNamingItAndIsNotOverwritten) {
  prepare_club();
  std::string acc = club.read("ACC.DBF");
  std::string cut = acc.substr(0, 40);
  club.write("ACC.DBF", cut);
  try {
    C_LOG("/F");
    ADD_FAILURE() << "the start went on";
  } catch (const db::DbError& e) {
    EXPECT_NE(std::string(e.what()).find("ACC.DBF"), std::string::npos) << e.what();
  }
  EXPECT_EQ(club.read("ACC.DBF"), cut);
}

TEST_F(StartTest, EveryStartLimitsTheVisibleArchivesAndANormalStartRemindsOfTheLink) {
  prepare_club();
  {
    auto parms = db::Table::open(club.path("PARMS.DBF"));
    parms->put_int("VISARCS", 2);
  }
  for (const char* name : {"_A000001.DBF", "_H000002.DBF", "_A000003.DBF"})
    db::create_table(club.path(name), store::acc_layout());
  add_entry("ARCHIVED,ONE", db::Date::from_ymd(2023, 8, 1), "D");
  link_medium();
  capture_at_keys();
  keys(kQuitNoLink);
  C_LOG("/F");  // no reminder without the link
  EXPECT_FALSE(shot_with("link soon"));
  EXPECT_TRUE(os::file_exists(club.path("_H000001.DBF")));
  EXPECT_TRUE(os::file_exists(club.path("_A000002.DBF")));
  EXPECT_TRUE(os::file_exists(club.path("_A000003.DBF")));
  keys("{WAIT 30}x{WAIT 30}{ESC}{ENTER}{ENTER}");
  C_LOG(std::nullopt);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("This has data for the Log System, link soon.  Hit a key"));
}

TEST_F(StartTest, AFirstNormalStartMakesTheFirstArchiveAfterTheClockCheck) {
  link_medium();
  capture_at_keys();
  // The club name; the archive notice; yes, the clock is right; the menu; quit.
  keys("{WAIT 0.3}Downland Gliding Club{ENTER}{WAIT 30}x{WAIT 30}Y{WAIT 30}{ESC}{ENTER}{ENTER}");
  EXPECT_EQ(C_LOG(std::nullopt), 0);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("Account Archive Maybe Due.  Press a key & check correct date"));
  EXPECT_TRUE(os::file_exists(club.path("_A000001.DBF")));
  EXPECT_EQ(os::read_text_file(club.path("_LP.LPD")), "15/08/23  \r\n");
}

TEST(StartInRoot, ARootFolderIsRefusedBeforeAnythingIsWritten) {
  test::TempClub root({.program_folder_is_root = true});
  reset_run_state();
  wire_program();
  term::use_headless("x");
  EXPECT_EQ(C_LOG("/F"), 1);
  EXPECT_NE(term::console().headless()->last_screen().text().find(
                "then run it again from that folder. Hit a key"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(root.folder()));
  reset_run_state();
}

}  // namespace
}  // namespace tbk::app
