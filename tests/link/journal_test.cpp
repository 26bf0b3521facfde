// The link journal: one line for every import and export, appended, never in the way.
#include "link/journal.h"

#include "link/export.h"
#include "link/import.h"
#include "link_fixture.h"

namespace tbk::test {
namespace {

// Runs imports and exports on a test club and its link drive, then reads the journal back and
// checks its text. One test formats a LinkStep directly, and the main one lets SI1 and EXPORT add
// the lines. Lines pile up within a test, so an index into lines() depends on the links made
// before it.
class JournalTest : public LinkTest {
 public:
  std::vector<std::string> lines() { return link::journal_tail(100); }
  // The tab-separated fields of a line.
  static std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Takes the text before each tab; the push after the loop takes what follows the last one. Six
    // tabs therefore give seven fields, and an empty field keeps its place.
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      out.push_back(line.substr(start, tab - start));
    out.push_back(line.substr(start));
    return out;
  }
};

TEST_F(JournalTest, ALineSaysWhenWhatWhereWhichFilesHowTheLedgersStandAndHowItEnded) {
  link::LinkStep step;
  step.kind = "export";
  // A raw tab here would shift the later fields, so the line must show a blank instead.
  step.medium = "/media/stick\twith a tab/VNTRL_T";
  step.files = {{"ACC.DBF", 1234}, {"F_T.ID", 7}};
  // The fourth count is zero and leaves no "other=" in the line; theirs is not set and shows as
  // "-".
  step.ours = link::LedgerCounts{120, 3, 7, 0, db::Money::from_pence(-21240)};
  step.outcome = "done";
  EXPECT_EQ(link::journal_line(step, {{2023, 8, 15}, 10, 30, 5, 0}),
            "2023-08-15 10:30:05\texport\t/media/stick with a tab/VNTRL_T\tACC.DBF=1234 "
            "F_T.ID=7\tours L=120 A=3 D=7 balance=-212.40\ttheirs -\tdone\n");
}

TEST_F(JournalTest, EveryImportAndExportAddsOneLine) {
  local(Entry{"SMITH,JOHN"}.cr(1000).st('A').sec(3));
  local(Entry{"OLD,MAN"}.dr(300).st('D').sec(4));
  link_dir();
  on_link("F_L.ID", "NEW 12/08/23\r\n\x1A");
  link_ledger({Entry{"SMITH,JOHN"}.dr(1250).sec(1), Entry{"SMITH,JOHN"}.cr(1000).st('A').sec(3),
               Entry{"OLD,MAN"}.dr(300).st('L').sec(4), Entry{"JONES,ANN"}.dr(500).st('T').sec(5)});
  ASSERT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  ASSERT_EQ(lines().size(), 1u);
  const auto imported = fields(lines()[0]);
  ASSERT_EQ(imported.size(), 7u);
  EXPECT_EQ(imported[0], "2023-08-15 10:30:00");
  EXPECT_EQ(imported[1], "import");
  EXPECT_EQ(imported[2], (drive / "VNTRL_T").string());
  EXPECT_NE(imported[3].find("L_ACC.DBF="), std::string::npos);
  // Counted after the import: the A entry is now L, so 10.00 - 12.50 = -2.50. The D entry of 3.00
  // stays out of the balance.
  EXPECT_EQ(imported[4], "ours L=2 A=0 D=1 balance=-2.50");
  // 10.00 - 12.50 - 3.00 = -5.50; the T entry of 5.00 counts under other and not in the balance.
  EXPECT_EQ(imported[5], "theirs L=2 A=1 D=0 other=1 balance=-5.50");  // T: the launch point's
  EXPECT_EQ(imported[6], "done");

  EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));  // F_L.ID now says USED
  EXPECT_EQ(fields(lines()[1])[6], "nothing new (F_L.ID says USED)");

  link::EXPORT();
  const auto exported = fields(lines()[2]);
  EXPECT_EQ(exported[1], "export");
  EXPECT_NE(exported[3].find("ACC.DBF="), std::string::npos);
  EXPECT_NE(exported[3].find("F_T.ID="), std::string::npos);
  EXPECT_EQ(exported[4], "ours L=2 A=0 D=1 balance=-2.50");
  EXPECT_EQ(exported[6], "done");

  // A refusal says why, a failure where.
  on_link("F_L.ID", "NEW\r\n\x1A");
  on_link("PILOTS.DBF", "not a table");
  keys("{ENTER}{ENTER}{ENTER}");
  EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  // rfind from position 0 tests how the field begins, leaving the detail after it open.
  EXPECT_EQ(fields(lines()[3])[6].rfind("refused: PILOTS.DBF: ", 0), 0u) << lines()[3];
  ui::settings().KILL_IMPOR = false;
  // A folder holding the temporary file's name blocks the writing of ACC.DBF.
  std::filesystem::create_directory(drive / "VNTRL_T" / "ACC.DBF.$$$");
  keys("{ENTER}");
  link::EXPORT();
  EXPECT_EQ(fields(lines()[4])[6].rfind("failed at ACC.DBF: ", 0), 0u) << lines()[4];
  EXPECT_EQ(lines().size(), 5u);
}

TEST_F(JournalTest, AJournalThatCannotBeWrittenNeverStopsALink) {
  // A folder of that name cannot be opened as a file, so the journal write fails.
  std::filesystem::create_directory(club.path("LINK.LOG"));
  link_dir();
  link::EXPORT();
  EXPECT_TRUE(link_has("F_T.ID"));
  EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
}

TEST_F(JournalTest, TheTailIsTheLastLinesHoweverLongTheJournal) {
  std::string text;
  for (int i = 1; i <= 3000; ++i) text += "line " + std::to_string(i) + "\n";
  club.write("LINK.LOG", text);
  const auto tail = link::journal_tail(20);
  ASSERT_EQ(tail.size(), 20u);
  // 3000 - 20 + 1 = 2981.
  EXPECT_EQ(tail.front(), "line 2981");
  EXPECT_EQ(tail.back(), "line 3000");
  EXPECT_EQ(link::journal_tail(5000).size(), 3000u);
}

}  // namespace
}  // namespace tbk::test
