// The link medium check on floppy and other drives.
#include "link/medium.h"

#include "link_fixture.h"

namespace tbk::test {
namespace {

// Puts a drive into the states a link medium may be found in, then checks what FLOPPYDISK answers,
// asks and leaves behind. On D: the link lives in the folder VNTRL_T, while on A: and B: its files
// stand in the root. PARMS.DRV_LET picks the drive, so a test calls use_drive before the check.
// Keys are queued before the call, because the prompts read them while it runs.
class MediumTest : public LinkTest {
 public:
  void use_drive(char d) {
    db::Table& p = *db::areas().table("PARMS");
    p.go_to(1);
    p.put_str("DRV_LET", std::string(1, d));
    p.commit();
  }
  // The club name must match the one the fixture puts in PARMS. The files are compared as raw
  // bytes, so the padding to 40 and both closing 0x1A bytes count.
  std::string id() const { return db::PADR(kClub, 40) + "\xDC\xB1\r\n\x1A\x1A"; }
};

TEST_F(MediumTest, AFloppyBecomesATreasurerLinkUnlessAnotherProgramOwnsIt) {
  fs::path a = club.map_drive('A');
  use_drive('A');
  EXPECT_TRUE(link::FLOPPYDISK());
  EXPECT_EQ(os::read_file(a / "TBK.ID"), id());
  EXPECT_EQ(os::read_file(a / "T.ID"), id());
  EXPECT_EQ(ui::settings().LINKPATH, "");

  // Another program's floppy is refused; the list of its files can be changed.
  fs::path b = club.map_drive('B');
  use_drive('B');
  ui::settings().other_link_ids = {"OTHER.ID"};
  // The name is in lower case while the list has OTHER.ID, so the match must ignore case.
  os::write_text_file(b / "other.id", "x");
  capture_at_keys();
  keys("{ENTER}");
  EXPECT_FALSE(link::FLOPPYDISK());
  EXPECT_TRUE(shot_with("Wrong media.   Needs Tollbook Link.   Hit a key."));
  EXPECT_FALSE(os::file_exists(b / "T.ID"));
}

TEST_F(MediumTest, ALinkInPlaceOfTheLinkFolderIsNeverUsed) {
  const fs::path elsewhere = club.folder();  // the program folder itself
  // The target is the program folder, so following the link would drop T.ID among the club's own
  // files; the check on T.ID below would show it.
  fs::create_directory_symlink(elsewhere, drive / "VNTRL_T");
  capture_at_keys();
  keys("{ENTER}");
  EXPECT_FALSE(link::FLOPPYDISK());
  EXPECT_TRUE(shot_with("Link folder D:\\VNTRL_T is a link, not a folder.  Hit a key."));
  EXPECT_FALSE(club.exists("T.ID"));
  EXPECT_EQ(ui::settings().LINKPATH, "");
}

TEST_F(MediumTest, TemporaryFilesOfAWriteCutShortAreCleared) {
  const fs::path folder = link_dir();
  for (const fs::path& p : {folder / "ACC.DBF.$$$", folder / "F_T.ID.$$$", drive / "TBK.ID.$$$"})
    os::write_file(p, "half");
  os::write_file(folder / "NOTES.TXT", "theirs");
  // A folder with the temporary ending must survive: the clearing takes files, in the link folder
  // and in the drive's root alike.
  fs::create_directory(folder / "KEEP.DBF.$$$");
  EXPECT_TRUE(link::FLOPPYDISK());
  EXPECT_FALSE(fs::exists(folder / "ACC.DBF.$$$"));
  EXPECT_FALSE(fs::exists(folder / "F_T.ID.$$$"));
  EXPECT_FALSE(fs::exists(drive / "TBK.ID.$$$"));
  EXPECT_TRUE(fs::exists(folder / "NOTES.TXT"));
  EXPECT_TRUE(fs::is_directory(folder / "KEEP.DBF.$$$"));
}

TEST_F(MediumTest, NoMediumGivesTheInsertMessageTwice) {
  club.map_missing_drive('A');
  use_drive('A');
  capture_at_keys();
  keys("{ENTER}{ENTER}");
  EXPECT_FALSE(link::FLOPPYDISK());
  // A screen is kept when a key is read, so two matches mean the message was shown and answered
  // twice.
  EXPECT_EQ(std::count_if(shots.begin(), shots.end(),
                          [](const std::string& s) {
                            return s.find(
                                       "Insert Treasurers Link in A:  or check write-protect "
                                       "is off.  Hit a key.") != std::string::npos;
                          }),
            2);
}

TEST_F(MediumTest, AStickGetsItsLinkFolderOnce) {
  capture_at_keys();
  // One key for each of the two messages. The second check below finds the folder marked and has
  // no keys left to use.
  keys("{ENTER}{ENTER}");
  EXPECT_TRUE(link::FLOPPYDISK());
  EXPECT_TRUE(shot_with("Starting new link using D: for Treasurer system. Hit a key"));
  EXPECT_TRUE(shot_with("Discard old, & mark new media in D: as \"Tollbook Link\"   Hit a key."));
  EXPECT_EQ(os::read_file(drive / "VNTRL_T" / "T.ID"), id());
  EXPECT_EQ(os::read_file(drive / "TBK.ID"), id());
  EXPECT_EQ(ui::settings().LINKPATH, "VNTRL_T\\");
  EXPECT_TRUE(link::FLOPPYDISK());  // no more questions
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(MediumTest, ANewLinkFromTheLaunchPointReplacesTheLedgerOnlyWhenConfirmed) {
  // One entry is enough to make the check ask before it empties the ledger.
  local(Entry{"SMITH,JOHN"}.cr(1000).st('A'));
  link_dir();
  on_link("TSTART.ID", link::id_text());
  keys("N");
  EXPECT_FALSE(link::FLOPPYDISK());
  EXPECT_EQ(acc().reccount(), 1u);
  // After a refusal the start mark stays on the medium, so the next check can ask again.
  EXPECT_TRUE(link_has("TSTART.ID"));
  EXPECT_EQ(ui::settings().LINKPATH, "");

  keys("Y");
  EXPECT_TRUE(link::FLOPPYDISK());
  EXPECT_EQ(acc().reccount(), 0u);
  EXPECT_FALSE(link_has("TSTART.ID"));

  // An empty ledger needs no question.
  on_link("TSTART.ID", link::id_text());
  EXPECT_TRUE(link::FLOPPYDISK());
  EXPECT_FALSE(link_has("TSTART.ID"));
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(MediumTest, ANewLinkOnAFloppyNotYetMarkedIsTakenAtTheFirstCheck) {
  // The launch point started a new link on a fresh floppy: TSTART.ID, no T.ID. The restart is
  // settled at this check, not left for the quit, when the ledger holds what was imported.
  fs::path a = club.map_drive('A');
  use_drive('A');
  os::write_text_file(a / "TSTART.ID", link::id_text());
  EXPECT_TRUE(link::FLOPPYDISK());
  EXPECT_FALSE(os::file_exists(a / "TSTART.ID"));
  EXPECT_EQ(os::read_file(a / "T.ID"), id());
  // Had TSTART.ID been left behind, the next check would find this entry and ask to overwrite it.
  local(Entry{"SMITH,JOHN"}.cr(1000).st('L'));
  EXPECT_TRUE(link::FLOPPYDISK());  // the next check asks nothing
  EXPECT_EQ(acc().reccount(), 1u);

  // With entries here already, the treasurer is asked before anything is imported.
  fs::path b = club.map_drive('B');
  use_drive('B');
  os::write_text_file(b / "TSTART.ID", link::id_text());
  capture_at_keys();
  // The entry added above is still in the ledger, so this second medium brings up the question
  // that the first one did not.
  keys("N");
  EXPECT_FALSE(link::FLOPPYDISK());
  EXPECT_TRUE(shot_with("This Link will OVERWRITE ACCOUNT!    CONFIRM  Y/N"));
  EXPECT_EQ(acc().reccount(), 1u);
  EXPECT_TRUE(os::file_exists(b / "TSTART.ID"));
  EXPECT_EQ(keys_left(), 0u);
}

}  // namespace
}  // namespace tbk::test
