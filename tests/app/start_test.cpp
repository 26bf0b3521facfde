// The whole start-up order, the main loop and the shutdown, run headless on a club folder.
#include "app/start.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app_fixture.h"
#include "platform/db/utils.h"
#include "platform/os/text_file.h"
#include "store/filecheck.h"
#include "store/layouts.h"

namespace tbk::app {
namespace {

using test::AppTest;

class StartTest : public AppTest {
 protected:
  StartTest() {
    Hooks& h = hooks();
    h.START_IMPO = [this] {
      note("START_IMPO");
      at_import = screen();
      return import_result;
    };
    h.EXPORT = [this] { note("EXPORT"); };
    h.AUTOPURGE = [this] { note("AUTOPURGE"); };
    h.CHECK_SOAR = [this] { note("CHECK_SOAR"); };
    h.ACCDUP = [this] { note("ACCDUP"); };
    h.LIMITVIS = [this](int n) { note("LIMITVIS " + std::to_string(n)); };
    h.INITLM = [this](std::int16_t n) { note("INITLM " + std::to_string(n)); };
    h.DEINITLM = [this] { note("DEINITLM"); };
  }
  void note(std::string what) { calls.push_back(std::move(what)); }
  bool called(std::string_view what) const {
    return std::find(calls.begin(), calls.end(), what) != calls.end();
  }

  // A club that has been started before: its tables, its name, its colours done.
  void prepare_club(const char* name = "DOWNLAND GLIDING CLUB") {
    store::FILECHECK();
    auto parms = db::Table::open(club.path("PARMS.DBF"));
    parms->put_str("NAME", name);
    parms->close();
    os::write_text_file(club.path("CDONE.COL"), "COLOR_SET_DEF\r\n");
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

  std::vector<std::string> calls;
  std::string at_import;
  bool import_result = true;
};

TEST_F(StartTest, FirstStartWithoutLinkAsksTheNameAndReachesTheMenu) {
  capture_at_keys();
  // Club name; the no-link welcome's key; Esc (to QUIT) and Enter; yes to "QUIT?".
  keys("Downland Gliding Club{ENTER}x{ESC}{ENTER}{ENTER}");
  EXPECT_EQ(C_LOG("/F"), 0);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(db::TRIM(parm("NAME")), "Downland Gliding Club");
  EXPECT_TRUE(shot_with("Enter Club Name"));
  EXPECT_TRUE(shot_with(" NO LINK MODE "));
  EXPECT_TRUE(shot_with(" MAIN MENU "));
  EXPECT_FALSE(called("EXPORT"));
  EXPECT_FALSE(called("AUTOPURGE"));
  EXPECT_TRUE(called("DEINITLM"));
  EXPECT_NE(screen().find("Vantrel Tollbook is shut down"), std::string::npos);
  EXPECT_EQ(os::read_file(club.path("CDONE.COL")), "COLOR_SET_DEF\r\n\x1A");
}

TEST_F(StartTest, NormalModeShowsTheWelcomeTwiceAndRunsTheChecks) {
  capture_at_keys();
  keys("{WAIT 0.3}Downland Gliding Club{ENTER}{WAIT 5}{ESC}{ENTER}{ENTER}");
  C_LOG(std::nullopt);
  // First showing, before the tables: no club name yet (the name form came over it).
  auto first = test::lines_of(at_import);
  EXPECT_NE(first[2].find("Vantrel  Tollbook  Version 084"), std::string::npos);
  EXPECT_EQ(first[1].find("Downland"), std::string::npos);
  EXPECT_NE(first[10].find("BROWSE MODE:-        Run TBK.EXE /B"), std::string::npos);
  // Second showing, behind the menu: now with the club's name.
  bool named = false;
  for (const auto& shot : shots)
    named = named || test::lines_of(shot)[1].find("Downland Gliding Club") != std::string::npos;
  EXPECT_TRUE(named);
  std::vector<std::string> want = {"LIMITVIS 12", "INITLM 120", "START_IMPO", "AUTOPURGE",
                                   "CHECK_SOAR",  "ACCDUP",     "EXPORT",     "DEINITLM"};
  EXPECT_EQ(calls, want);
}

TEST_F(StartTest, UndatedEntryIsRemovedAtANormalStartOnly) {
  prepare_club();
  add_entry("DATED,ONE", db::Date::from_ymd(2023, 8, 1));
  add_entry("UNDATED,ONE", db::Date());
  keys("{ESC}{ENTER}{ENTER}");
  C_LOG("/B");  // browse mode makes no start-up checks
  EXPECT_EQ(ledger_names(), (std::vector<std::string>{"DATED,ONE", "UNDATED,ONE"}));
  keys("{WAIT 5.3}{ESC}{ENTER}{ENTER}");
  C_LOG(std::nullopt);
  EXPECT_EQ(ledger_names(), (std::vector<std::string>{"DATED,ONE"}));
}

// A start that stops after the start-up steps, as when the link import says to end.
class StartStepsTest : public StartTest {
 protected:
  StartStepsTest() { import_result = false; }
};

TEST_F(StartStepsTest, ImportSayingStopEndsWithoutMenuOrExport) {
  prepare_club();
  C_LOG("/F");  // no key is read
  EXPECT_EQ(calls,
            (std::vector<std::string>{"LIMITVIS 12", "INITLM 120", "START_IMPO", "DEINITLM"}));
  EXPECT_NE(screen().find("Vantrel Tollbook is shut down"), std::string::npos);
  EXPECT_EQ(db::areas().table("ACC"), nullptr);
}

TEST_F(StartStepsTest, StartUpSetsTheYearWindowSoaringUnitAndMouse) {
  prepare_club();
  {
    auto parms = db::Table::open(club.path("PARMS.DBF"));
    parms->put_int("SOAR_BASE", 0);
    parms->put_int("M_SENS", 0);
    parms->put_int("EPOCH", 1900);
  }
  hooks().START_IMPO = [this] {
    EXPECT_EQ(ui::settings().CLUB_NAME, "DOWNLAND GLIDING CLUB");
    EXPECT_EQ(ui::settings().SYS_DATE, db::Date::from_ymd(2023, 8, 15));
    EXPECT_EQ(db::settings().epoch, 1973);
    db::Table& acc = *db::areas().table("ACC");
    EXPECT_TRUE(acc.has_filter());
    EXPECT_EQ(db::areas().alias(db::areas().selected()), "ACC");
    EXPECT_EQ(term::colour().substr(0, ui::settings().LIST_COL.size()), ui::settings().LIST_COL);
    return false;
  };
  C_LOG("/F");
  EXPECT_EQ(calls, (std::vector<std::string>{"LIMITVIS 12", "INITLM 80", "DEINITLM"}));
  EXPECT_EQ(parm("EPOCH"), "1973");
  EXPECT_EQ(db::ALLTRIM(parm("SOAR_BASE")), "1");
}

TEST_F(StartStepsTest, DeletingTheColourMarkerResetsTheColoursOnce) {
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
  C_LOG("/F");
  EXPECT_EQ(db::TRIM(first_colour()), "CHANGED");  // marker there: the user's colours stay
  os::erase_file(club.path("CDONE.COL"));
  C_LOG("/F");
  EXPECT_EQ(first_colour(), original);
  EXPECT_EQ(os::read_file(club.path("CDONE.COL")), "COLOR_SET_DEF\r\n\x1A");
}

TEST_F(StartStepsTest, InterruptedLinkIsRestoredBeforeTheTablesOpen) {
  prepare_club();
  add_entry("BEFORE,IMPORT", db::Date::from_ymd(2023, 8, 1));
  os::copy_file(club.path("ACC.DBF"), club.path("SECURE.DBF"));
  add_entry("HALF,IMPORTED", db::Date::from_ymd(2023, 8, 2));
  os::write_text_file(club.path("LLINK.FLG"), "15/08/23....\r\n");
  capture_at_keys();
  keys("x");
  C_LOG("/F");
  EXPECT_TRUE(shot_with("Last Data Link failed. About to restore last Account file. Hit a key"));
  EXPECT_EQ(ledger_names(), (std::vector<std::string>{"BEFORE,IMPORT"}));
  EXPECT_FALSE(club.exists("LLINK.FLG"));
  EXPECT_FALSE(club.exists("SECURE.DBF"));
}

TEST_F(StartStepsTest, InterruptedArchiveIsRestoredAndItsHalfArchiveRemoved) {
  prepare_club();
  add_entry("BEFORE,ARCHIVE", db::Date::from_ymd(2023, 8, 1));
  os::copy_file(club.path("ACC.DBF"), club.path("ARCTEMP.DBF"));
  os::copy_file(club.path("ACC.DBF"), club.path("_A000001.DBF"));
  add_entry("BROUGHT,FORWARD", db::Date::from_ymd(2023, 8, 2));
  os::write_text_file(club.path("ARCFLAG.DAT"), "_A000001.DBF \r\n");
  capture_at_keys();
  keys("x");
  C_LOG("/F");
  EXPECT_TRUE(shot_with("Last Archive failed. About to restore.    Hit a key"));
  EXPECT_EQ(ledger_names(), (std::vector<std::string>{"BEFORE,ARCHIVE"}));
  EXPECT_FALSE(club.exists("_A000001.DBF"));
  EXPECT_FALSE(club.exists("ARCTEMP.DBF"));
  EXPECT_FALSE(club.exists("ARCFLAG.DAT"));
}

TEST_F(StartStepsTest, ALedgerLeftHalfWrittenByTheImportIsRestoredFromItsCopy) {
  prepare_club();
  add_entry("BEFORE,IMPORT", db::Date::from_ymd(2023, 8, 1));
  os::copy_file(club.path("ACC.DBF"), club.path("SECURE.DBF"));
  os::write_text_file(club.path("LLINK.FLG"), "15/08/23....\r\n");
  // Killed while appending: a record's bytes are there, the header does not count them yet.
  std::string acc = club.read("ACC.DBF");
  club.write("ACC.DBF", acc.substr(0, acc.size() - 1) + acc.substr(acc.size() - 1 - 20));
  EXPECT_THROW(db::Table::open(club.path("ACC.DBF")), db::DbError);
  keys("x");
  C_LOG("/F");
  EXPECT_EQ(ledger_names(), (std::vector<std::string>{"BEFORE,IMPORT"}));
  EXPECT_FALSE(club.exists("LLINK.FLG"));
}

// Empty files are cleared before the table check: a table a failure left at zero bytes is made
// anew with its seeds, or comes back from its upgrade copy when one is beside it.
TEST_F(StartStepsTest, ZeroByteTablesAreMadeAgainOrPutBackFromTheirCopy) {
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
  C_LOG("/F");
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

TEST_F(StartStepsTest, ADamagedTableStopsTheStartNamingItAndIsNotOverwritten) {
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

TEST(StartInRoot, ARootFolderIsRefusedBeforeAnythingIsWritten) {
  test::TempClub root({.program_folder_is_root = true});
  ui::reset_settings();
  reset_hooks();
  term::use_headless("x");
  EXPECT_EQ(C_LOG("/F"), 1);
  EXPECT_NE(term::console().headless()->last_screen().text().find(
                "then run it again from that folder. Hit a key"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(root.folder()));
}

}  // namespace
}  // namespace tbk::app
