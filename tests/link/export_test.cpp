// The export at quit and the change recording it sends.
#include "link/export.h"

#include "link/change_list.h"
#include "link/import.h"
#include "link_fixture.h"
#include "maint/del_zeros.h"

namespace tbk::test {
namespace {

class ExportTest : public LinkTest {
 public:
  ExportTest() { link_dir(); }
  db::Table& parms() {
    db::Table& p = *db::areas().table("PARMS");
    p.go_to(1);
    return p;
  }
  void set_date(const char* field, db::Date d) {
    parms().put_date(field, d);
    parms().commit();
  }
  void erase_on_link(std::string_view name) {
    std::filesystem::remove(drive / "VNTRL_T" / std::string(name));
  }
  const db::Date aug20 = db::Date::from_ymd(2023, 8, 20);
};

TEST_F(ExportTest, EveryQuitWritesTheLedgerVersionAndHandshake) {
  on_link("F_L.ID", "USED\r\n\x1A");
  local(Entry{"SMITH,JOHN"}.cr(1000).st('A'));
  for (int quit = 0; quit < 2; ++quit) {
    SCOPED_TRACE(quit);
    for (const char* f : {"ACC.DBF", "T_VER.DAT", "UPDATE.ID", "F_T.ID"}) erase_on_link(f);
    link::EXPORT();
    EXPECT_TRUE(link_has("ACC.DBF"));
    EXPECT_EQ(link_text("T_VER.DAT"), "084\r\n\x1A\x1A");
    EXPECT_EQ(link_text("UPDATE.ID"), "A  \r\n\x1A\x1A");
    EXPECT_NE(link_text("F_T.ID").find('A'), std::string::npos);
    EXPECT_FALSE(link_has("F_L.ID"));
    EXPECT_FALSE(club.exists("UPDATE.ID"));
    EXPECT_FALSE(link_has("PARMS.DBF"));
    EXPECT_TRUE(db::areas().table("ACC"));  // open again, with the account view
    EXPECT_TRUE(acc().has_filter());
  }
  auto sent = db::Table::open(drive / "VNTRL_T" / "ACC.DBF", db::Table::Mode::ReadOnly);
  EXPECT_EQ(sent->reccount(), 1u);
}

TEST_F(ExportTest, PendingKindsGoWithTheirDatesTheOthersLoseTheirs) {
  set_date("E_UPDATE", aug20);  // E is not pending: its date is cleared
  set_date("P_UPDATE", aug20);
  set_date("G_UPDATE", aug20);
  link::SET_EXPLST('G');
  link::SET_EXPLST('P');
  EXPECT_EQ(os::read_file(club.path("UPDATE.ID")), "PG  \r\n\x1A\x1A");
  link::EXPORT();
  EXPECT_TRUE(link_has("GLIDERS.DBF"));
  EXPECT_TRUE(link_has("PARMS.DBF"));
  EXPECT_FALSE(link_has("EXCEP.DBF"));
  EXPECT_FALSE(link_has("L_FEE.DBF"));
  EXPECT_EQ(link_text("G_UPDATE.DAT"), "20/08/23\r\n\x1A\x1A");
  EXPECT_EQ(link_text("P_UPDATE.DAT"), "20/08/23\r\n\x1A\x1A");
  EXPECT_FALSE(link_has("E_UPDATE.DAT"));
  EXPECT_EQ(link_text("UPDATE.ID"), "APG  \r\n\x1A\x1A");
  auto sent = db::Table::open(drive / "VNTRL_T" / "PARMS.DBF", db::Table::Mode::ReadOnly);
  EXPECT_TRUE(sent->rec_at(1).get_date("E_UPDATE").empty());
  EXPECT_EQ(sent->rec_at(1).get_date("P_UPDATE"), aug20);
  EXPECT_TRUE(parms().get_date("E_UPDATE").empty());
}

TEST_F(ExportTest, MemosLeaveTheOutboxReportsGoOnlyWhenAskedFor) {
  club.write("OGGSFRED.MTL", "hi\r\n\x1A");
  club.write("DAILY.TXT", "report");
  parms().put_bool("L_SPARE1", true);
  parms().commit();
  link::EXPORT();
  EXPECT_TRUE(link_has("OGGSFRED.MTL"));
  EXPECT_FALSE(club.exists("OGGSFRED.MTL"));
  EXPECT_FALSE(link_has("DAILY.TXT"));
  parms().put_bool("L_SPARE1", false);
  parms().commit();
  link::EXPORT();
  EXPECT_EQ(link_text("DAILY.TXT"), "report");
}

TEST_F(ExportTest, AnExportCutShortIsDoneAgainAtTheNextQuit) {
  link::SET_EXPLST('E');
  capture_at_keys();
  // The tariff table and its date reach the stick, then the ledger copy fails.
  std::filesystem::create_directory(drive / "VNTRL_T" / "ACC.DBF");
  keys("{ENTER}");
  link::EXPORT();
  EXPECT_TRUE(link_has("EXCEP.DBF"));
  EXPECT_TRUE(shot_with("ERROR  Treasurer's Link NOT updated.    Hit a key"));
  EXPECT_NE(link::read_change_list("UPDATE.ID").find('E'), std::string::npos);
  EXPECT_TRUE(db::areas().table("ACC"));
  EXPECT_FALSE(link_has("F_T.ID"));

  // The seam's full disk at the first copy does the same.
  {
    FailNext full(os::FileOp::Copy, 1);
    keys("{ENTER}");
    link::EXPORT();
  }
  EXPECT_TRUE(link::pending('E'));

  std::filesystem::remove(drive / "VNTRL_T" / "ACC.DBF");
  erase_on_link("EXCEP.DBF");
  link::EXPORT();
  EXPECT_TRUE(link_has("EXCEP.DBF"));
  EXPECT_TRUE(link_has("E_UPDATE.DAT"));
  EXPECT_NE(link_text("F_T.ID").find('E'), std::string::npos);
  EXPECT_FALSE(club.exists("UPDATE.ID"));
}

TEST_F(ExportTest, LinksOnTheMediumAreReplacedNeverWrittenThrough) {
  namespace fs = std::filesystem;
  const fs::path outside = drive.parent_path() / "victim.txt";
  os::write_file(outside, "not the link's");
  link::SET_EXPLST('E');
  club.write("OGGSFRED.MTL", "hi\r\n\x1A");
  for (const char* name : {"ACC.DBF", "T_VER.DAT", "UPDATE.ID", "F_T.ID", "EXCEP.DBF",
                           "E_UPDATE.DAT", "OGGSFRED.MTL", "ACC.DBF.$$$"})
    fs::create_symlink(outside, drive / "VNTRL_T" / name);
  link::EXPORT();
  EXPECT_EQ(os::read_file(outside), "not the link's");
  for (const char* name : {"ACC.DBF", "T_VER.DAT", "UPDATE.ID", "F_T.ID", "EXCEP.DBF",
                           "E_UPDATE.DAT", "OGGSFRED.MTL"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(fs::is_symlink(drive / "VNTRL_T" / name));
    EXPECT_TRUE(link_has(name));
  }
  EXPECT_FALSE(fs::exists(drive / "VNTRL_T" / "ACC.DBF.$$$"));
  EXPECT_EQ(link_text("T_VER.DAT"), "084\r\n\x1A\x1A");
}

TEST_F(ExportTest, ACopyThatFailsKeepsTheTableOnTheMediumWhole) {
  local(Entry{"SMITH,JOHN"}.cr(1000).st('A'));
  link::EXPORT();
  const std::string sent = link_text("ACC.DBF");
  local(Entry{"JONES,ANN"}.dr(500).st('A'));
  // The new copy cannot be made beside the old one (as on a full stick).
  std::filesystem::create_directory(drive / "VNTRL_T" / "ACC.DBF.$$$");
  capture_at_keys();
  keys("{ENTER}");
  link::EXPORT();
  EXPECT_TRUE(shot_with("ERROR  Treasurer's Link NOT updated.    Hit a key"));
  EXPECT_EQ(link_text("ACC.DBF"), sent);  // the last whole copy, never half of the new one
}

TEST_F(ExportTest, AChangeStaysPendingUntilTheExportHasWrittenItsLastFile) {
  // An export failing at each of its copies in turn, up to the one that gets through.
  link::SET_EXPLST('E');
  int copies_before_failure = 0;
  for (;; ++copies_before_failure) {
    SCOPED_TRACE(copies_before_failure);
    bool failed = false;
    {
      FailNext full(os::FileOp::Copy, 1, copies_before_failure);
      capture_at_keys();
      shots.clear();
      keys("{ENTER}");
      link::EXPORT();
      failed = shot_with("ERROR  Treasurer's Link NOT updated.");
      if (!failed) {
        ASSERT_EQ(keys_left(), 1u);  // the Enter for a message never shown
      }
    }
    if (!failed) break;
    EXPECT_TRUE(link::pending('E'));
    ASSERT_LT(copies_before_failure, 20);
  }
  EXPECT_GE(copies_before_failure, 5);  // T_VER.DAT, UPDATE.ID, EXCEP.DBF, its date, ACC.DBF ...
  EXPECT_FALSE(club.exists("UPDATE.ID"));
  EXPECT_NE(link_text("UPDATE.ID").find('E'), std::string::npos);
  EXPECT_NE(link_text("F_T.ID").find('E'), std::string::npos);
}

TEST_F(ExportTest, ASecondQuitSendsAgainWhatTheLaunchPointHasNotTaken) {
  set_date("S_UPDATE", aug20);
  link::SET_EXPLST('S');
  link::EXPORT();
  EXPECT_EQ(link_text("UPDATE.ID"), "AS  \r\n\x1A\x1A");
  erase_on_link("ITEMS.DBF");
  erase_on_link("S_UPDATE.DAT");
  link::EXPORT();  // no F_L.ID: the launch point has not been here
  EXPECT_EQ(link_text("UPDATE.ID"), "AS  \r\n\x1A\x1A");
  EXPECT_TRUE(link_has("ITEMS.DBF"));
  EXPECT_EQ(link_text("S_UPDATE.DAT"), "20/08/23\r\n\x1A\x1A");
  EXPECT_EQ(parms().get_date("S_UPDATE"), aug20);

  // Once the launch point has published again, its take is over: nothing is sent again.
  on_link("F_L.ID", "NEW 21/08/23\r\n\x1A");
  link::EXPORT();
  EXPECT_EQ(link_text("UPDATE.ID"), "A  \r\n\x1A\x1A");
  EXPECT_TRUE(parms().get_date("S_UPDATE").empty());
}

TEST_F(ExportTest, AStartAfterAnExportCutShortKnowsItsMedium) {
  local(Entry{"SMITH,JOHN"}.cr(1000).st('A'));
  on_link("F_L.ID", "USED\r\n\x1A");
  // Killed after F_L.ID was erased, before F_T.ID was written (the seam's failure stands in
  // for the kill: the mark stays either way).
  {
    FailNext pulled(os::FileOp::Copy, 10);
    keys("{ENTER}");
    link::EXPORT();
  }
  ASSERT_FALSE(link_has("F_L.ID"));
  ASSERT_FALSE(link_has("F_T.ID"));
  EXPECT_NE(club.read("EXPORT.FLG").find("2023-08-15 10:30:00"), std::string::npos);
  maint::DEL_ZEROS();  // the start-up clean-up leaves it
  EXPECT_TRUE(club.exists("EXPORT.FLG"));

  // Each start says so rather than asking whether the medium was lost, and goes on.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    capture_at_keys();
    shots.clear();
    keys("{ENTER}{ENTER}");
    EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
    EXPECT_TRUE(shot_with("The last export to the Link did not finish."));
    EXPECT_TRUE(shot_with("It will be written again when you quit."));
    EXPECT_FALSE(shot_with("Starting new drive, or old media discarded or lost?"));
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_TRUE(link_has("T.ID"));
  }
  link::EXPORT();
  EXPECT_TRUE(link_has("F_T.ID"));
  EXPECT_FALSE(club.exists("EXPORT.FLG"));
  EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));  // F_T.ID: nothing to import, nothing to ask
}

TEST_F(ExportTest, NoMediumAtQuitKeepsEverythingPending) {
  link::SET_EXPLST('S');
  club.map_missing_drive('D');
  capture_at_keys();
  keys("{ENTER}{ENTER}{ENTER}");
  link::EXPORT();
  EXPECT_TRUE(shot_with("ERROR  Treasurer's Link NOT updated.    Hit a key"));
  EXPECT_TRUE(link::pending('S'));
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(ExportTest, AChangeMadeWithoutTheLinkSurvivesTheNextImportAndIsSent) {
  ui::settings().KILL_IMPOR = true;
  keys("{ENTER}{ENTER}");  // the date offered (today), then the message
  EXPECT_TRUE(link::APPLY_CHG_("G"));
  EXPECT_EQ(parms().get_date("G_UPDATE"), ui::today());
  const std::string ours = os::read_file(club.path("GLIDERS.DBF"));

  // The next normal start: the launch point's aircraft table does not replace ours.
  ui::settings().KILL_IMPOR = false;
  on_link("F_L.ID", "NEW\r\n\x1A");
  link_table("GLIDERS.DBF", store::gliders_layout(), 4);
  link_ledger({});
  ASSERT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_EQ(db::areas().table("GLIDERS")->reccount(), 1u);
  link::EXPORT();
  EXPECT_EQ(link_text("GLIDERS.DBF"), ours);
  EXPECT_EQ(link_text("G_UPDATE.DAT"), db::DTOC(ui::today()) + "\r\n\x1A\x1A");
}

TEST_F(ExportTest, ApplyChangeAsksWhatTheKindNeeds) {
  capture_at_keys();
  // No to the sundry items question records nothing.
  keys("N");
  EXPECT_FALSE(link::APPLY_CHG_("S"));
  EXPECT_TRUE(shot_with("Have you made changes to Sundry Sale Items?  Y/N"));
  EXPECT_FALSE(club.exists("UPDATE.ID"));
  keys("{ESC}");
  EXPECT_FALSE(link::APPLY_CHG_("L"));
  EXPECT_FALSE(club.exists("UPDATE.ID"));

  // Yes: the stored date is offered; the classes are recorded as "H".
  set_date("L_UPDATE", aug20);
  keys("Y{ENTER}{ENTER}");
  EXPECT_TRUE(link::APPLY_CHG_("L"));
  EXPECT_TRUE(shot_with("When do you want these changes to be applied?"));
  EXPECT_TRUE(shot_with("OK. Changes will be effective from 20/08/23 after next link."));
  EXPECT_EQ(link::read_change_list("UPDATE.ID"), "H  \r\n");
  EXPECT_EQ(link::read_change_list("F_T.ID"), "H  \r\n");
  keys("{ENTER}{ENTER}");
  EXPECT_TRUE(link::APPLY_CHG_("E"));
  EXPECT_EQ(link::read_change_list("UPDATE.ID"), "EH  \r\n");

  // Browse mode records nothing and asks nothing.
  ui::settings().LOOK = true;
  EXPECT_FALSE(link::APPLY_CHG_("G"));
  EXPECT_FALSE(link::pending('G'));
  EXPECT_EQ(keys_left(), 0u);
}

}  // namespace
}  // namespace tbk::test
