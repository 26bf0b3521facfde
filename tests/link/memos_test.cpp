// Memo file names, reading and showing memo files, and who has memos waiting.
#include "link/memos.h"

#include "link/import.h"
#include "memo_fixture.h"
#include "platform/os/dir.h"

namespace tbk::test {
namespace {

using link::MEMO_LT;
using link::MEMO_TL;

// Checks the rules beneath the memo screens: how a member's name becomes a file name, how a memo
// is read, written and laid out for viewing, and whose memos count as waiting. The names matter
// most, because a waiting memo is found by building the file name from a member's name. The file
// tests use a club folder, while the name and view tests need none.
TEST(MemoNames, TheSharedRuleWithHostileCharactersMadeSafe) {
  const struct {
    const char* name;
    const char* stem;
  } cases[] = {
      {"BLOGGS,FRED", "OGGSFRED"},
      {"BLOGGS,FRED    ", "OGGSFRED"},  // as the tables hold it, 15 wide
      {"HOGGS,FREDA", "OGGSFRED"},      // shared by design
      {"BLOGGS, FRED", "OGGS_FRE"},     // only trailing blanks of the forenames go
      {"CHER", "HER_CHER"},             // no comma: the name and one blank
      {"AB,C", "C_ABC_AB"},             // shorter than eight
      {"A,", "_A_A"},
      {"", "__"},
      {"SMITH,JO-ANN", "MITHJO-A"},  // what a DOS name holds stays
      {"O'NEIL,PAT", "NEILPAT_"},
      {"SMITH,JO ANN", "MITHJO_A"},
      {"SMITH,JO,ANN", "MITHJO_A"},  // a second comma
      {"../../ETC,X", "_ETCX___"},
      {"C:\\X,Y", "C__XY_C_"},
      {"X,Y*Z?", "Z__XY_Z_"},
      {"A|B,<C>", "_A_B_C__"},
      {"SMITH,A\tB", "MITHA_B_"},
      {"SMITH,A\x7F", "MITHA__S"},
      {"SMITH,JOS\x90", "MITHJOS\xC3\x89"},  // CP437 É as a Linux mount shows it
      {"\x80NAR,ALI", "\xC3\x87NARALI_"},    // Ç
  };
  // The stems follow one rule. The name is turned round as forenames, blank, surname; its last
  // four characters come first, then its first four, and blanks and unsafe characters become "_".
  // BLOGGS,FRED turns into "FRED BLOGGS", giving OGGS and FRED. AB,C turns into "C AB", which is
  // only four long, so both halves are C_AB.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stem = c.stem;
    EXPECT_EQ(MEMO_TL(c.name), stem + ".MTL");
    EXPECT_EQ(MEMO_LT(c.name), stem + ".MLT");
    EXPECT_TRUE(os::is_plain_name(MEMO_LT(c.name)));
    EXPECT_TRUE(os::is_dos_name(MEMO_LT(c.name)));
  }
}

class Memos : public MemoTest {};

TEST_F(Memos, ReadingStopsAtEndOfFileAndAt64KiB) {
  memo("OGGSFRED.MLT", "Hello\r\n");  // the writer's 0x1A ends it
  // Asked for in lower case, the file is still found.
  EXPECT_EQ(link::read_memo("oggsfred.mlt"), "Hello\r\n");
  club.write("HUGE.MLT", std::string(100 * 1024, 'x'));
  EXPECT_EQ(link::read_memo("HUGE.MLT")->size(), link::kMemoLimit);
  // A missing memo gives no value, which differs from the empty text of an empty file below.
  EXPECT_EQ(link::read_memo("NONE.MLT"), std::nullopt);
  EXPECT_EQ(link::read_memo("../CLUB/OGGSFRED.MLT"), std::nullopt);  // never a path
  club.write("EMPTY.MLT", "");
  EXPECT_EQ(link::read_memo("EMPTY.MLT"), "");
}

TEST_F(Memos, WrittenWholeOrNotAtAll) {
  link::write_memo("OGGSFRED.MTL", "First");
  EXPECT_EQ(memo_bytes("OGGSFRED.MTL"), "First\x1A");
  {
    // The failure is armed for this block. The first memo must survive it, with no temporary file
    // left over.
    FailNext fail(os::FileOp::Write);
    EXPECT_THROW(link::write_memo("OGGSFRED.MTL", "Second"), os::OsError);
  }
  EXPECT_EQ(memo_bytes("OGGSFRED.MTL"), "First\x1A");
  EXPECT_EQ(os::list_folder(club.folder(), "*.$$$").size(), 0u);
  // Another spelling of the same DOS name is replaced, not kept beside it.
  std::filesystem::remove(club.path("OGGSFRED.MTL"));
  // Where the file system tells case apart, both spellings could stand side by side and a reader
  // might get the old one.
  club.write("oggsfred.mtl", "old");
  link::write_memo("OGGSFRED.MTL", "New");
  EXPECT_FALSE(club.exists("oggsfred.mtl"));
  EXPECT_EQ(memo_bytes("OGGSFRED.MTL"), "New\x1A");
}

TEST(MemoView, MarginLinesAndWrapping) {
  const std::string m = "     ";
  // The view opens with two lines holding just the margin, and an empty memo adds a third.
  const std::string head = m + "\r\n" + m + "\r\n";
  const struct {
    const char* what;
    std::string text, shown;
  } cases[] = {
      {"empty", "", head + m + "\r\n"},
      {"hard and soft line ends", "One\r\nTwo\x8D\nThree",
       head + m + "One\r\n" + m + "Two\r\n" + m + "Three\r\n"},
      {"lone LF and CR", "a\nb\rc", head + m + "a\r\n" + m + "b\r\n" + m + "c\r\n"},
      {"a lone 0x8D is the letter", "Nicol\x8D", head + m + "Nicol\x8D\r\n"},
      {"control bytes stay", std::string("a\0b\tc\x07", 6),
       head + m + std::string("a\0b\tc\x07", 6) + "\r\n"},
      {"a long line wraps at a blank", std::string(70, 'a') + " " + std::string(10, 'b'),
       head + m + std::string(70, 'a') + " \r\n" + m + std::string(10, 'b') + "\r\n"},
      {"a long word is cut", std::string(80, 'z'),
       head + m + std::string(75, 'z') + "\r\n" + m + "zzzzz\r\n"},
  };
  // A line holds 75 characters after the margin. 70 letters, a blank and 10 more make 81, so the
  // break falls after the blank; 80 letters without a blank split into 75 and 5. The explicit
  // length 6 in the control byte case keeps the text from ending at its zero byte.
  for (const auto& c : cases) EXPECT_EQ(link::memo_view_text(c.text), c.shown) << c.what;
}

TEST(MemoView, BlankMemos) {
  // 0x8D before a line feed is a soft line end and counts as blank; alone it is a letter, as the
  // next loop shows.
  for (const char* blank : {"", "   ", " \r\n\t\r\n", "  \x8D\n  "})
    EXPECT_TRUE(link::is_blank_memo(blank)) << blank;
  for (const char* text : {".", "  x", "\x8D"}) EXPECT_FALSE(link::is_blank_memo(text)) << text;
}

TEST_F(Memos, OnlyMembersMemosAreListedAndRaiseTheFlag) {
  members({"BLOGGS,FRED", "HOGGS,FREDA", "SMITH,JOHN", "ADAMS,ANN"});
  EXPECT_FALSE(link::MEM_FROMLO());
  memo("NOBODY_X.MLT", "For someone not in the member list");
  // A memo on its way out must not raise the flag, which tells of the inbox.
  memo("MITHJOHN.MTL", "To the launch point");
  EXPECT_FALSE(link::MEM_FROMLO());
  memo("OGGSFRED.MLT", "From the launch point");
  EXPECT_TRUE(link::MEM_FROMLO());
  const link::PendingMemos p = link::pending_memos();
  // One file gives two names here, because both members share it.
  EXPECT_EQ(p.inbox,
            (std::vector<std::string>{db::PADR("BLOGGS,FRED", 15), db::PADR("HOGGS,FREDA", 15)}));
  EXPECT_EQ(p.outbox, (std::vector<std::string>{db::PADR("SMITH,JOHN", 15)}));
}

TEST_F(Memos, AMemoInACp437NameComesInWithTheImportAndIsFound) {
  members({"SMITH,JOS\x90"});
  // The import needs NEW here; a medium marked USED has nothing to take in.
  os::write_text_file(link_dir() / "F_L.ID", "NEW\r\n");
  // The file name is in UTF-8 while the member's name holds the CP437 byte 0x90; the last check
  // passes only if the two meet.
  os::write_text_file(link_dir() / "MITHJOS\xC3\x89.MLT", "Ola\r\n");
  ASSERT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_TRUE(club.exists("MITHJOS\xC3\x89.MLT"));
  EXPECT_FALSE(link_has("MITHJOS\xC3\x89.MLT"));
  EXPECT_TRUE(link::MEM_FROMLO());
}

}  // namespace
}  // namespace tbk::test
