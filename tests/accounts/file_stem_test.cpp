/*
 * Checks how account names become file stems of at most kStemWidth characters. natural_stem
 * reduces one name on its own, and FileStems settles a whole list so that no two names share a
 * stem, also passing over those that reserved_stem refuses. FWHO does the same over the ALLNAME
 * list.
 */
#include "accounts/file_stem.h"

#include <gtest/gtest.h>

#include "accounts/name_list.h"
#include "ledger_fixture.h"
#include "platform/os/file.h"

namespace tbk::accounts {
namespace {

TEST(FileStem, NaturalStemsAreShortPlainNames) {
  struct Case {
    const char* what;
    // A std::string because one case holds a NUL; its length of 5 is given so that the C after the
    // NUL is still part of the name.
    std::string name;
    const char* stem;
  } cases[] = {
      {"ordinary", "BLOGGS,FRED", "BLOGGSFR"},
      {"short", "OX,AL", "OXAL"},
      {"padded to 15", "OX,AL          ", "OXAL"},
      {"long surname", "WOLFESCHLEGELST", "WOLFESCH"},
      {"blanks and hyphens", "SMITH-JONES,A B", "SMITHJON"},
      {"apostrophe", "O'NEILL,PAT", "ONEILLPA"},
      {"digits and underscore kept", "BLOGGS_2,FRED", "BLOGGS_2"},
      {"small letters", "Smith,jo", "SMITHJO"},
      {"accented CP437", "M\x9ALLER,J\x94RG", "MULLERJO"},
      {"ligature and sharp s", "\x92RO,GRO\xE1", "AEROGROS"},
      {"path", "../../X", "X"},
      {"shell", "$(X)", "X"},
      {"backslash and NUL", std::string("A\\B\0C", 5), "ABC"},
      {"nothing usable", "$$,##", "_"},
      {"empty", "", "_"},
  };
  for (const Case& c : cases) {
    const std::string stem = natural_stem(c.name);
    EXPECT_EQ(stem, c.stem) << c.what;
    EXPECT_LE(stem.size(), kStemWidth) << c.what;
    EXPECT_TRUE(os::is_plain_name(stem + ".TXT")) << c.what;
    for (char ch : stem)
      EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_') << c.what;
  }
}

TEST(FileStem, SharedStemsAreSettledInNameOrder) {
  // Given out of order: the list is sorted first, so ALEXANDER,DAN keeps the stem.
  FileStems stems({"ALEXANDER,ROBER", "BLOGGS,FRED", "ALEXANDER,DAN", "ALEXANDER,ZOE"});
  EXPECT_EQ(stems.stem("ALEXANDER,DAN"), "ALEXANDE");
  EXPECT_EQ(stems.stem("ALEXANDER,ROBER"), "ALEXAND1");
  // Trailing blanks do not matter: the padded name finds the stem settled for ALEXANDER,ZOE.
  EXPECT_EQ(stems.stem("ALEXANDER,ZOE  "), "ALEXAND2");
  EXPECT_EQ(stems.stem("BLOGGS,FRED"), "BLOGGSFR");
  EXPECT_EQ(stems.file("BLOGGS,FRED"), "BLOGGSFR.TXT");
}

TEST(FileStem, ANumberedStemNeverTakesAnotherNamesOwnStem) {
  // ABCDEFG~1 sorts after the two ABCDEFGH but its own stem is ABCDEFG1, the first number the
  // second ABCDEFGH would try.
  FileStems stems({"ABCDEFGH,A", "ABCDEFGH,B", "ABCDEFG~1"});
  EXPECT_EQ(stems.stem("ABCDEFGH,A"), "ABCDEFGH");
  EXPECT_EQ(stems.stem("ABCDEFG~1"), "ABCDEFG1");
  // Number 1 is passed over although ABCDEFG~1 comes later in the order, so the names' own stems
  // have to count as taken before numbers are given out.
  EXPECT_EQ(stems.stem("ABCDEFGH,B"), "ABCDEFG2");
}

TEST(FileStem, TenAndMoreSharersGetLongerNumbers) {
  std::vector<std::string> names;
  // Twelve names: A keeps ALEXANDE, B to J take 1 to 9, and from K on the two-digit number costs
  // one more letter, which keeps the stem at eight.
  for (char c = 'A'; c <= 'L'; ++c) names.push_back(std::string("ALEXANDER,") + c);
  FileStems stems(names);
  EXPECT_EQ(stems.stem("ALEXANDER,J"), "ALEXAND9");
  EXPECT_EQ(stems.stem("ALEXANDER,K"), "ALEXAN10");
  EXPECT_EQ(stems.stem("ALEXANDER,L"), "ALEXAN11");
}

TEST(FileStem, ReportNamesAndDevicesAreNeverGiven) {
  EXPECT_TRUE(reserved_stem("SUMBAL"));
  EXPECT_TRUE(reserved_stem("WP"));
  EXPECT_TRUE(reserved_stem("TRACE_A"));
  EXPECT_TRUE(reserved_stem("LPT1"));
  EXPECT_FALSE(reserved_stem("LPT0"));
  EXPECT_FALSE(reserved_stem("SALESJO"));
  // A stem with room to spare gets the number added at its end: the reserved COM1 turns into
  // COM11.
  FileStems stems({"SUM,BAL", "W,P", "PR,N", "COM,1"});
  EXPECT_EQ(stems.stem("SUM,BAL"), "SUMBAL1");
  EXPECT_EQ(stems.stem("W,P"), "WP1");
  EXPECT_EQ(stems.stem("PR,N"), "PRN1");
  EXPECT_EQ(stems.stem("COM,1"), "COM11");
}

TEST(FileStem, ANameOutsideTheListGetsAStemNobodyInItHas) {
  FileStems stems({"ALEXANDER,DAN", "ALEXANDER,ROBER"});
  // ANN sorts before DAN but comes too late for the plain stem: those already settled for the list
  // stay as they are.
  EXPECT_EQ(stems.stem("ALEXANDER,ANN"), "ALEXAND2");
  EXPECT_EQ(stems.stem("ALEXANDER,ANN"), "ALEXAND2");  // and keeps it
  EXPECT_EQ(stems.stem("ZED,ZOE"), "ZEDZOE");
}

using NamesList = test::LedgerTest;

TEST_F(NamesList, FwhoSettlesOverTheNamesList) {
  // ALEXANDER,ROBER is a member, ALEXANDER,DAN has only an account: both are in ALLNAME.
  member("ALEXANDER,ROBER", 'A');
  credit("ALEXANDER,DAN", "1.00");
  // Builds ALLNAME from both tables, so it has to follow the entries above and precede FWHO.
  SET_ALLNAM();
  EXPECT_EQ(FWHO("ALEXANDER,DAN"), "ALEXANDE");
  EXPECT_EQ(FWHO("ALEXANDER,ROBER"), "ALEXAND1");
}

}  // namespace
}  // namespace tbk::accounts
