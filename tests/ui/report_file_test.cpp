/*
 * Checks how report files are written, joined and deleted. SET_PRNT names the report, report_line
 * and report_text add to it, FOOTER ends the page and close_report finishes the file, which is
 * read back only after that. CONCAT joins two reports by way of the LINE table, so its tests also
 * look at that table and at the selected work area. Several tests use names that differ only in
 * letter case, which must count as the same report.
 */
#include "ui/report_file.h"

#include "platform/db/areas.h"
#include "platform/os/dir.h"
#include "platform/os/error_handler.h"
#include "report_fixture.h"
#include "store/layouts.h"
#include "ui/line_table.h"

namespace tbk::ui {
namespace {

using test::pad80;

class ReportFileTest : public test::ReportTest {};

TEST_F(ReportFileTest, EveryLineIsCrLfThenTextAndTheFooterPutsTheClubNameInColumn54) {
  SET_PRNT("SALES.TXT");
  EXPECT_TRUE(report_open());
  report_line("");
  // The literal is split because a hex escape takes in every hex digit after it; joined up, the 2
  // would become part of \x9C.
  report_line(
      "Sale of 1 badge \x9C"
      "2.50");
  report_text(" (paid)");
  FOOTER();
  close_report();
  EXPECT_FALSE(report_open());

  // 44 blanks and the ten characters of the fixture's club name make 54.
  const std::string footer = std::string(5 + 38 + 1, ' ') + "GLIDING CL" + "   Vantrel TBK 084";
  EXPECT_EQ(club.read("SALES.TXT"),
            "\r\n\r\nSale of 1 badge \x9C"
            "2.50 (paid)\r\n" +
                footer);
  EXPECT_EQ(footer.find("GLIDING CL") + 10, 54u);  // the name ends in the 54th column
}

TEST_F(ReportFileTest, FooterOfALongClubNameHasNoPadding) {
  settings().CLUB_NAME = std::string(50, 'X');
  EXPECT_EQ(footer_text(), std::string(6, ' ') + std::string(50, 'X') + "   Vantrel TBK 084");
  // The padding is 48 less the length of the name, so 48 characters is the first length with none.
  // The six fixed blanks stay, and a longer name pushes the rest to the right.
  settings().CLUB_NAME = std::string(48, 'Y');
  EXPECT_EQ(footer_text(), std::string(6, ' ') + std::string(48, 'Y') + "   Vantrel TBK 084");
}

TEST_F(ReportFileTest, ANewReportReplacesTheOldOneWhateverItsLetterCase) {
  club.write("sales.txt", std::string(200000, 'x'));
  SET_PRNT("SALES.TXT");
  // Enough lines to be written in more than one block.
  for (int i = 0; i < 2000; ++i) report_line(std::string(70, 'a' + i % 26));
  close_report();
  const auto files = os::list_folder(club.folder(), "*.TXT");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, "SALES.TXT");
  ASSERT_TRUE(club.exists("SALES.TXT"));
  const std::string text = club.read("SALES.TXT");
  // Each line is 70 characters plus CR LF. The total of 144000 is less than the old file's 200000,
  // so leftovers of the old text would show in the size.
  EXPECT_EQ(text.size(), 2000u * 72);
  EXPECT_EQ(text.substr(0, 4), "\r\naa");
  EXPECT_EQ(text.substr(text.size() - 70), std::string(70, 'a' + 1999 % 26));
}

TEST_F(ReportFileTest, InABatchOtherSpellingsAreStillReplaced) {
  club.write("sales.txt", "old");
  {
    ReportBatch batch;
    SET_PRNT("SALES.TXT");  // listed when the batch began
    report_line("new");
    // Changing to another report without close_report still leaves the earlier one complete, as
    // the check of SALES.TXT below shows.
    SET_PRNT("debt.txt");
    report_line("lower");
    SET_PRNT("DEBT.TXT");  // made in the batch
    report_line("upper");
    close_report();
    EXPECT_THROW(SET_PRNT("../X.TXT"), os::InternalError);
  }
  std::vector<std::string> names;
  for (const os::DirEntry& e : os::list_folder(club.folder(), "*.TXT")) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"DEBT.TXT", "SALES.TXT"}));
  EXPECT_EQ(club.read("SALES.TXT"), "\r\nnew");
  EXPECT_EQ(club.read("DEBT.TXT"), "\r\nupper");
}

TEST_F(ReportFileTest, WritingWithNoReportOpenIsAProgramError) {
  EXPECT_THROW(report_line("x"), os::InternalError);
  EXPECT_THROW(SET_PRNT("../X.TXT"), os::InternalError);
}

TEST_F(ReportFileTest, ConcatOntoTheFirstFileKeepsItsLinesThenTheSecondFilesLines) {
  write_report("EXP_TEMP.REP", {"", "local 1", std::string(100, 'L')});
  write_report("LP.REP", {"", "from the field"});
  db::areas().select(7);

  // The output is also the first input, so both files must have been read before it is replaced.
  ASSERT_TRUE(CONCAT("EXP_TEMP.REP", "LP.REP", "EXP_TEMP.REP"));

  std::string expected;
  // Seven lines: each file gives an extra empty one for the text before its first CR LF, and the
  // 100 L's are cut to 80.
  for (const std::string& line :
       {std::string(), std::string(), std::string("local 1"), std::string(80, 'L'), std::string(),
        std::string(), std::string("from the field")})
    expected += "\r\n" + pad80(line);
  EXPECT_EQ(club.read("EXP_TEMP.REP"), expected);
  EXPECT_EQ(club.read("LP.REP"), "\r\n\r\nfrom the field");
  // The line table is empty and closed again, and the work area as it was.
  EXPECT_EQ(db::areas().selected(), 7);
  EXPECT_EQ(db::areas().table("LINE"), nullptr);
  EXPECT_EQ(db::Table::open(club.path("LINE.DBF"))->reccount(), 0u);
}

TEST_F(ReportFileTest, ConcatCountsAMissingFileAsEmptyAndLeavesOutputAloneWhenItCannotWrite) {
  write_report("A.TXT", {"one"});
  ASSERT_TRUE(CONCAT("A.TXT", "MISSING.TXT", "B.TXT"));
  EXPECT_EQ(club.read("B.TXT"), "\r\n" + pad80("") + "\r\n" + pad80("one"));

  {
    // The failure comes at the rename that puts the finished output in place, so B.TXT must keep
    // its two lines; a successful join of A.TXT with itself would have given four.
    test::FailNext fail(os::FileOp::Rename);
    EXPECT_FALSE(CONCAT("A.TXT", "A.TXT", "B.TXT"));
  }
  EXPECT_EQ(club.read("B.TXT"), "\r\n" + pad80("") + "\r\n" + pad80("one"));
}

TEST_F(ReportFileTest, ADamagedLineTableIsMadeAgain) {
  // The line table is only scratch space, so an unreadable one is replaced and the join still
  // succeeds.
  club.write("LINE.DBF", "not a table");
  write_report("A.TXT", {"one"});
  ASSERT_TRUE(CONCAT("A.TXT", "MISSING.TXT", "B.TXT"));
  EXPECT_EQ(db::Table::open(club.path("LINE.DBF"))->layout(), line_layout());
}

TEST_F(ReportFileTest, DelTxtDeletesEveryTxtFileAndNothingElse) {
  club.write("SALES.TXT", "x");
  club.write("drep.txt", "x");
  club.write("ACC.DBF", "x");
  club.write("EXP_TEMP.REP", "x");
  EXPECT_EQ(DEL_TXT(), 2);
  EXPECT_FALSE(club.exists("SALES.TXT"));
  EXPECT_FALSE(club.exists("drep.txt"));
  EXPECT_TRUE(club.exists("ACC.DBF"));
  EXPECT_TRUE(club.exists("EXP_TEMP.REP"));
}

}  // namespace
}  // namespace tbk::ui
