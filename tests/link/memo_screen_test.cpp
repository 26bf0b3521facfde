// The memo screens: writing, the inbox and outbox lists, reading, replying, deleting, and the
// offer of a member's memos.
#include "link/memo_screen.h"

#include "link/memos.h"
#include "memo_fixture.h"

namespace tbk::test {
namespace {

const std::string kFred = db::PADR("BLOGGS,FRED", 15);

class MemoScreens : public MemoTest {
 public:
  // The names go in before any screen opens, since the pickers and lists show members. BLOGGS,FRED
  // and HOGGS,FREDA are chosen because they share one memo file.
  MemoScreens() {
    members({"BLOGGS,FRED", "HOGGS,FREDA", "SMITH,JOHN"});
    term::console().keyboard().on_read([this](int k) {
      if (k == term::key::CtrlA) return;
      shots.push_back(term::console().screen().text());
      // Pushed together with the text, so that one index serves both lists; screen_with depends on
      // that. Call it before a test clears shots, which leaves screens as it was.
      screens.push_back(term::console().screen());
    });
  }
  // The first screen shown with text on it.
  const term::Screen* screen_with(std::string_view text) const {
    // The pointer returned leads into screens, so it holds good until another key is read and the
    // vector may move.
    for (std::size_t i = 0; i < shots.size(); ++i)
      if (shots[i].find(text) != std::string::npos) return &screens[i];
    return nullptr;
  }
  std::vector<term::Screen> screens;
};

TEST_F(MemoScreens, ANewMemoIsPickedWrittenAndSavedInTheOutbox) {
  // Enter takes the first name, Ctrl-W saves, and the x answers the "Saved in Outbox" message.
  keys("{ENTER}Please ring{ENTER}the office{C-W}x");
  link::MEM_WRIT("");
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(memo_bytes("OGGSFRED.MTL"), "Please ring\r\nthe office\x1A");
  EXPECT_TRUE(shot_with("Memo to?"));
  const term::Screen* editing = screen_with("Write memo to");
  ASSERT_TRUE(editing);
  // The box runs from row 10, column 0 to row 24, column 79; these two bytes are its opposite
  // corners in CP437.
  EXPECT_EQ(editing->row_bytes(10, 0, 1), "\xDA");
  EXPECT_EQ(editing->row_bytes(24, 79, 1), "\xD9");
  // The title is 25 characters long; the 26th cell shows that the border goes on directly after
  // it.
  EXPECT_EQ(editing->row_bytes(10, 25, 26), "Write memo to Fred Bloggs\xC4");
  EXPECT_EQ(editing->at(10, 25).attr, term::parse_colour(ui::settings().HEAD_COL).standard());
  EXPECT_EQ(editing->row_bytes(24, 10, 62),
            "Press Ctrl-W  to SAVE in Outbox.        ESC leaves unchanged.\xC4");
  EXPECT_EQ(editing->at(24, 10).attr, term::parse_colour(ui::settings().MENU_COL).standard());
  const term::Screen* saved = screen_with("Saved in Outbox");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->row_bytes(16, 37, 15), "Saved in Outbox");
}

TEST_F(MemoScreens, EditsThatSaveNothing) {
  const struct {
    const char* what;
    const char* outbox;  // before; nullptr: none
    const char* keys;
    // The case with a memo already there comes last, so the first two start with no file. Its
    // script has an extra x to answer the message.
    const char* message;  // shown afterwards; nullptr: none
  } cases[] = {
      {"all blanks", nullptr, "   {ENTER} {TAB}{C-W}", nullptr},
      {"Esc in a new memo", nullptr, "Hello{ESC}", nullptr},
      {"Esc in a memo there before", "Old", "Hello{ESC}x", "No change to memo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shots.clear();
    if (c.outbox) link::write_memo("OGGSFRED.MTL", c.outbox);
    // A missing file reads as "", so comparing before and after also shows that no file was made.
    const std::string before = memo_bytes("OGGSFRED.MTL");
    keys(c.keys);
    link::MEM_WRIT1(kFred, "Write memo to ");
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(memo_bytes("OGGSFRED.MTL"), before);
    EXPECT_EQ(shots_with("Saved in Outbox"), 0);
    EXPECT_EQ(shots_with("No change to memo"), c.message ? 1 : 0);
  }
}

TEST_F(MemoScreens, AnOutboxMemoIsEditedFromItsLastLine) {
  link::write_memo("OGGSFRED.MTL", "Old line");
  // The cursor starts on a fresh line below the old text, which is why a line end appears between
  // the two.
  keys("New line{C-W}x");
  link::MEM_WRIT1(kFred, "Edit memo to ");
  EXPECT_EQ(memo_bytes("OGGSFRED.MTL"), "Old line\r\nNew line\x1A");
  // HOGGS,FREDA shares the file: her memo is the same one.
  keys("{C-W}x");
  // Both names give OGGS and FRED, and so one file. Saving without typing keeps the fresh line the
  // editor opened, so the file gains a line end.
  link::MEM_WRIT1("HOGGS,FREDA", "Edit memo to ");
  EXPECT_EQ(memo_bytes("OGGSFRED.MTL"), "Old line\r\nNew line\r\n\x1A");
}

TEST_F(MemoScreens, AReplyStartsFromTheInboxMemoAndGoesToTheOutbox) {
  memo("OGGSFRED.MLT", "Fred owes 5.00");
  const std::string inbox = memo_bytes("OGGSFRED.MLT");
  keys("Will chase{C-W}x");
  link::WRT_REPLY(kFred, "Reply to ");
  EXPECT_EQ(memo_bytes("OGGSFRED.MTL"), "Fred owes 5.00\r\nWill chase\x1A");
  // The reply begins as a copy; the inbox file must keep its bytes.
  EXPECT_EQ(memo_bytes("OGGSFRED.MLT"), inbox);
  EXPECT_TRUE(shot_with("Reply to Fred Bloggs"));
}

TEST_F(MemoScreens, NothingPendingSaysSo) {
  memo("NOBODY_X.MLT", "For nobody we know");  // not a member's: not listed
  link::MEM_PEND();
  EXPECT_EQ(keys_left(), 0u);
  // Taken from the last screen and not from shots, as no key is queued for this message.
  const term::Screen& told = term::console().headless()->last_screen();
  EXPECT_EQ(told.row_bytes(13, 28, 31), "Inbox and Outbox are both empty");
  EXPECT_EQ(told.at(13, 28).attr, term::parse_colour(ui::settings().RED_COL).standard());
}

TEST_F(MemoScreens, OutboxMemoDeletedFromTheListOfBoth) {
  link::write_memo("OGGSFRED.MTL", "To the launch point");
  memo("MITHJOHN.MLT", "From the launch point");
  // Outbox; the second name (the shared file); Delete; yes.
  keys("{ENTER}{DOWN}{ENTER}{DOWN}{ENTER}Y");
  link::MEM_PEND();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("View Pending Memos"));
  EXPECT_TRUE(shot_with("Outbox   (To be sent on next data link)"));
  // Two blanks before the bracket, where the menu's line has three, so this finds the list and not
  // the menu.
  const term::Screen* list = screen_with("Outbox  (To be sent on next data link)");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->row_bytes(13, 12, 11), "BLOGGS,FRED");
  EXPECT_EQ(list->row_bytes(14, 12, 11), "HOGGS,FREDA");
  EXPECT_TRUE(shot_with("Memo to HOGGS,FREDA"));
  EXPECT_TRUE(shot_with("Delete memo to HOGGS,FREDA?    Y/N"));
  // Deleted under the second name, yet it was the first name's memo too.
  EXPECT_FALSE(club.exists("OGGSFRED.MTL"));
  EXPECT_TRUE(club.exists("MITHJOHN.MLT"));
}

TEST_F(MemoScreens, EscLeavesTheChoiceOfInboxOrOutbox) {
  link::write_memo("OGGSFRED.MTL", "To the launch point");
  memo("MITHJOHN.MLT", "From the launch point");
  keys("{ESC}");
  link::MEM_PEND();
  EXPECT_EQ(keys_left(), 0u);
  // A single showing means Esc left the menu and did not bring it up again.
  EXPECT_EQ(shots_with("View Pending Memos"), 1);
}

TEST_F(MemoScreens, InboxMemoReadThenDeleted) {
  memo("OGGSFRED.MLT", "Line one\r\nLine two");
  // The only name; Read; the viewer; Delete is highlighted; yes.
  keys("{ENTER}{ENTER}{ESC}{ENTER}Y");
  link::MEM_PEND();
  EXPECT_EQ(keys_left(), 0u);
  const term::Screen* viewer = screen_with("Report File: L_MEMO.MEM");
  ASSERT_TRUE(viewer);
  EXPECT_NE(viewer->text().find("     Line one"), std::string::npos);
  EXPECT_NE(viewer->text().find("     Line two"), std::string::npos);
  EXPECT_TRUE(shot_with("From BLOGGS,FRED"));
  EXPECT_TRUE(shot_with("Reply to BLOGGS,FRED"));
  EXPECT_TRUE(shot_with("Delete memo from BLOGGS,FRED?    Y/N"));
  EXPECT_FALSE(club.exists("OGGSFRED.MLT"));
  // The viewer reads this file, not the memo itself: two lines of margin, then the text with five
  // blanks before each line.
  EXPECT_EQ(os::read_text_file(club.path("L_MEMO.MEM")),
            "     \r\n     \r\n     Line one\r\n     Line two\r\n");
}

TEST_F(MemoScreens, InboxReplyLeavesTheInboxMemo) {
  memo("OGGSFRED.MLT", "Fred owes 5.00");
  // The name; Reply; a line; saved; back at the names; Esc.
  keys("{ENTER}{DOWN}{ENTER}On it{C-W}x{ESC}");
  link::MEM_PEND();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(memo_bytes("OGGSFRED.MTL"), "Fred owes 5.00\r\nOn it\x1A");
  EXPECT_TRUE(club.exists("OGGSFRED.MLT"));
}

TEST_F(MemoScreens, HostileInboxMemosAreShownWithoutHarm) {
  std::string binary;
  // 0x1A ends a memo when it is read, so including it would hide the bytes after it.
  for (int b = 0; b < 256; ++b)
    if (b != 0x1A) binary += static_cast<char>(b);
  std::string endless;
  while (endless.size() < 100 * 1024) endless += "word ";
  // The second text is longer than the reading limit, and the third is empty but still opens the
  // viewer.
  for (const std::string& text : {binary, endless, std::string()}) {
    club.write("OGGSFRED.MLT", text);
    shots.clear();
    keys("{ESC}");
    link::MEM_READ(kFred);
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(shots_with("Report File: L_MEMO.MEM"), 1);
    // Five blanks of margin and at most 75 characters of text make 80.
    for (const std::string& line : os::read_text_lines(club.path("L_MEMO.MEM")))
      EXPECT_LE(line.size(), 80u);
  }
  // The binary one's control bytes as their glyphs: 0x01 ☺, 0x02 ☻.
  club.write("OGGSFRED.MLT", binary);
  shots.clear();
  keys("{ESC}");
  link::MEM_READ(kFred);
  // The zero byte comes before these two and must show as a blank.
  EXPECT_TRUE(shot_with("     \u263A\u263B"));
  // A missing memo shows nothing.
  std::filesystem::remove(club.path("OGGSFRED.MLT"));
  shots.clear();
  link::MEM_READ(kFred);
  // No key was read, so no screen was kept.
  EXPECT_TRUE(shots.empty());
}

TEST_F(MemoScreens, MemoCheckOffersTheMembersOwnMemo) {
  memo("OGGSFRED.MLT", "Call the office");
  // Read it (Enter is yes); the viewer; delete it (Enter is yes).
  keys("{ENTER}{ESC}{ENTER}");
  EXPECT_TRUE(link::MEMO_CHECK(kFred));
  EXPECT_EQ(keys_left(), 0u);
  const term::Screen* asked = screen_with("Memo from BLOGGS,FRED.  Read it?      Y/N");
  ASSERT_TRUE(asked);
  // The question is centred in 63 cells, so the padding on both sides is checked too.
  EXPECT_EQ(asked->row_bytes(11, 8, 63), db::PADC("Memo from BLOGGS,FRED.  Read it?      Y/N", 63));
  EXPECT_TRUE(shot_with("Delete that Memo?    Y/N"));
  EXPECT_FALSE(club.exists("OGGSFRED.MLT"));
  // Declined: nothing shown, nothing deleted.
  memo("OGGSFRED.MLT", "Call the office");
  shots.clear();
  keys("N");
  // Declining gives false, where reading the memo above gave true.
  EXPECT_FALSE(link::MEMO_CHECK(kFred));
  EXPECT_EQ(shots_with("Report File"), 0);
  EXPECT_TRUE(club.exists("OGGSFRED.MLT"));
}

TEST_F(MemoScreens, MemoCheckFindsAStrangersMemoByItsTextInFullAndBySurname) {
  memo("NOBODY_X.MLT", "Tell smith,john his glider is ready");
  memo("NOBODY_Y.MLT", "Mr Smith paid cash");
  // Both offers of the first declined, then the second by surname.
  keys("NNN");
  // The first memo matches the full name despite its lower case, then is offered again by surname;
  // the second matches by surname alone. That makes three offers for three keys.
  EXPECT_FALSE(link::MEMO_CHECK(db::PADR("SMITH,JOHN", 15)));
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(shots_with("Memo contains a reference to SMITH,JOHN.  Read it?  Y/N"), 1);
  EXPECT_EQ(shots_with("Memo contains a reference to SMITH.  Read it?  Y/N"), 1);
  EXPECT_EQ(shots_with("Another Memo contains a reference to SMITH. Read it?"), 1);
  EXPECT_EQ(shots_with("Memo from SMITH,JOHN"), 0);

  // Erased at its first offer, the memo is not offered again by surname.
  shots.clear();
  // Enter reads the first memo, Esc leaves the viewer and Y deletes it; N then declines the other
  // one.
  keys(
      "{ENTER}{ESC}Y"
      "N");
  // Still true although the last offer was declined, since one memo was read.
  EXPECT_TRUE(link::MEMO_CHECK("SMITH,JOHN"));
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_FALSE(club.exists("NOBODY_X.MLT"));
  EXPECT_EQ(shots_with("Memo contains a reference to SMITH.  Read it?  Y/N"), 1);  // NOBODY_Y
  EXPECT_EQ(shots_with("Another Memo"), 0);

  // A name without a surname, or no name at all, is not looked for in every memo.
  shots.clear();
  // An empty surname would be found in any text, and NOBODY_Y is still there to be offered.
  EXPECT_FALSE(link::MEMO_CHECK(",JOHN"));
  EXPECT_FALSE(link::MEMO_CHECK(""));
  EXPECT_EQ(shots_with("Read it?"), 0);
}

TEST_F(MemoScreens, MemoMenuAsksTheGuardAndStartsAtTheCurrentName) {
  // The current record of the selected table is the starting point of the picker.
  db::Table& pilots = *db::areas().table("PILOTS");
  db::areas().select("PILOTS");
  // The name is compared with its padding to 15. The record found stays current, and the picker
  // starts from it.
  ASSERT_TRUE(
      pilots.locate([](const db::Rec& r) { return r.get_str("NAME") == "SMITH,JOHN     "; }));
  // No arrow key is sent in the picker, so the second Enter takes SMITH,JOHN only if it is already
  // highlighted.
  keys("{UP}{ENTER}{ENTER}Hi John{C-W}x{ESC}");
  link::MEM_MAN();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(memo_bytes("MITHJOHN.MTL"), "Hi John\x1A");
  const term::Screen* menu = screen_with("Memos");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->row_bytes(13, 17, 11), "Send a Memo");

  ui::settings().LOOK = true;
  shots.clear();
  // The x answers the refusal, and Esc then leaves the menu.
  keys("{UP}{ENTER}x{ESC}");
  link::MEM_MAN();
  EXPECT_EQ(shots_with("! Program in Browse Mode !"), 1);
  EXPECT_EQ(shots_with("Memo to?"), 0);
}

}  // namespace
}  // namespace tbk::test
