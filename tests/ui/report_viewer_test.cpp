/*
 * Runs the report viewer on a headless console, with reports and printing choices kept as files in
 * a club folder. A test writes a report, queues a key script and calls DISPLAY_IT, which reads the
 * keys as it runs, so the script and the screen capture must both be set up before that call. The
 * capture stores the screen when a key is read, and the layout checks use those stored screens
 * because the viewer puts the old screen back before it returns. DOSPRN.PRN and WINDOS.PRN carry
 * the printing choice between the tests and the viewer.
 */
#include "ui/report_viewer.h"

#include "platform/db/xbase.h"
#include "report_fixture.h"
#include "ui/printing.h"

namespace tbk::ui {
namespace {

using test::pad80;

class ReportViewerTest : public test::ReportTest {
 protected:
  // SALES.TXT as a report writes it: the empty first line, three lines, the footer.
  void make_sales_report() {
    SET_PRNT("SALES.TXT");
    report_line("");
    report_line("Line A");
    report_line("Line B");
    report_line("Line C");
    FOOTER();
  }
  // Reads the newest captured screen, the one that stood when the last key was read, so at least
  // one capture must exist.
  std::string row(int r) const { return screens.back().row_text(r); }
};

const char* const kTitle = "Report File: SALES.TXT      F7 Prints to file            Esc exits";

TEST_F(ReportViewerTest, ShowsTheViewerRowsAboveTheReportWithTheHighlightOnTheThirdLine) {
  make_sales_report();
  fill_pattern();
  const std::string before = screen().text();
  // Selecting area 3 gives the viewer a selection to put back; the check after the call fails if
  // another area stays selected.
  db::areas().select(3);
  capture_at_keys();
  keys("{ESC}");
  DISPLAY_IT("SALES.TXT");

  EXPECT_FALSE(report_open());
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(row(0), db::PADC(kTitle, 80));
  EXPECT_EQ(row(1), db::PADC("F10  DOS prints to device LPT1       (F8 selects device).", 80));
  EXPECT_EQ(row(2), pad80(""));
  EXPECT_EQ(row(3), pad80(""));
  EXPECT_EQ(row(4), pad80("Line A"));
  EXPECT_EQ(row(7), pad80(footer_text()));
  EXPECT_EQ(row(8), pad80(""));
  const term::Screen& s = screens.back();
  EXPECT_EQ(s.at(0, 0).attr, 0x4F);  // HEAD_COL
  EXPECT_EQ(s.at(1, 0).attr, 0x30);  // MENU_COL
  EXPECT_EQ(s.at(3, 0).attr, 0x70);  // REPORT_COL
  EXPECT_EQ(s.at(4, 0).attr, 0x1F);  // its enhanced pair: the highlight
  EXPECT_EQ(s.at(5, 0).attr, 0x70);

  // Everything is put back afterwards.
  EXPECT_EQ(screen().text(), before);
  EXPECT_EQ(db::areas().selected(), 3);
  EXPECT_EQ(db::areas().table("LINE"), nullptr);
  // The work table stays on disk, but its records are gone.
  EXPECT_EQ(db::Table::open(club.path("LINE.DBF"))->reccount(), 0u);
}

TEST_F(ReportViewerTest, TheReportScrollsUnderTheViewerRows) {
  SET_PRNT("LONG.TXT");
  for (int i = 1; i <= 60; ++i) report_line("line " + std::to_string(i));
  capture_at_keys();
  keys("{PGDN}{C-PGDN}{ESC}");
  DISPLAY_IT("LONG.TXT");
  EXPECT_EQ(row(0),
            db::PADC("Report File: LONG.TXT      F7 Prints to file            Esc exits", 80));
  EXPECT_EQ(row(24), pad80("line 60"));
  EXPECT_EQ(row(2), pad80("line 38"));
  EXPECT_EQ(screens.back().at(24, 0).attr, 0x1F);
}

TEST_F(ReportViewerTest, TheKeysLineFollowsThePrintingChoice) {
  club.write("DOSPRN.PRN", "LPT3\r\n\x1A");
  EXPECT_EQ(viewer_keys_line(), "F10  DOS prints to device LPT3       (F8 selects device).");
  // WINDOS.PRN alone changes nothing: the Windows choice also needs the print program that
  // make_winprint sets up. Once the program is there, the file's presence picks Windows and its
  // absence picks DOS.
  club.write("WINDOS.PRN", "  ");
  EXPECT_EQ(viewer_keys_line(), "F10  DOS prints to device LPT3       (F8 selects device).");
  make_winprint("true");
  EXPECT_EQ(viewer_keys_line(),
            "F10 prints to Windows Printer.     F9 sets to DOS print to device LPT3");
  std::filesystem::remove(club.path("WINDOS.PRN"));
  EXPECT_EQ(viewer_keys_line(),
            "F10 DOS prints to device LPT3 (F8 sets device).    F9 sets to Windows Printer");
}

TEST_F(ReportViewerTest, F9DoesNothingWithoutThePrintProgram) {
  make_sales_report();
  keys("{F9}{ESC}");
  DISPLAY_IT("SALES.TXT");
  EXPECT_FALSE(club.exists("WINDOS.PRN"));
  EXPECT_TRUE(tunes().empty());
}

TEST_F(ReportViewerTest, F9SwitchesToWindowsPrintingAndBackAgain) {
  make_sales_report();
  make_winprint("true");
  capture_at_keys();
  keys("{F9}{F9}{ESC}");
  DISPLAY_IT("SALES.TXT");
  EXPECT_FALSE(club.exists("WINDOS.PRN"));
  EXPECT_EQ(tunes(), (std::vector<std::string>{"GOODTONE", "GOODTONE"}));
  // The screens at the second F9 and at Esc.
  ASSERT_GE(screens.size(), 2u);
  // The last capture belongs to Esc, so the one before it shows the screen after the first F9 and
  // before the second.
  const auto at_second = screens[screens.size() - 2];
  EXPECT_EQ(at_second.row_text(1),
            db::PADC("F10 prints to Windows Printer.     F9 sets to DOS print to device LPT1", 80));
  EXPECT_EQ(at_second.row_text(0), db::PADC(kTitle, 80));  // drawn again over the browse
  EXPECT_EQ(row(1), db::PADC("F10 DOS prints to device LPT1 (F8 sets device).    F9 sets to "
                             "Windows Printer",
                             80));

  // A single F9 leaves the file behind, so the choice outlasts the viewer.
  keys("{F9}{ESC}");
  DISPLAY_IT("SALES.TXT");
  EXPECT_EQ(club.read("WINDOS.PRN"), "  ");
}

TEST_F(ReportViewerTest, F10PrintsTheLinesHeldInTheLineTable) {
  SET_PRNT("DREP.TXT");
  report_line("");
  report_line(std::string(100, 'x'));
  report_line("ten chars!");
  keys("{F10}{ESC}");
  DISPLAY_IT("DREP.TXT");
  // Three report lines print as four rows, because a blank row comes ahead of the report's own
  // empty line. The 100 x's are cut to 80, the short line is padded to 80, and a form feed follows
  // the last row in place of a line break.
  EXPECT_EQ(printed(), "\x1B\x40\r\n" + pad80("") + "\r\n" + pad80("") + "\r\n" +
                           std::string(80, 'x') + "\r\n" + pad80("ten chars!") + "\f");
}

TEST_F(ReportViewerTest, F8OpensTheDeviceChoiceOnlyWithDosPrinting) {
  make_sales_report();
  int calls = 0;
  set_dos_set_hook([&] {
    ++calls;
    club.write("DOSPRN.PRN", "LPT2\r\n\x1A");
    return std::string("LPT2");
  });
  capture_at_keys();
  keys("{F8}{ESC}");
  DISPLAY_IT("SALES.TXT");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(row(1), db::PADC("F10  DOS prints to device LPT2       (F8 selects device).", 80));

  make_winprint("true");
  // With Windows printing chosen F8 must not reach the hook, so the count stays at 1.
  club.write("WINDOS.PRN", "  ");
  keys("{F8}{ESC}");
  DISPLAY_IT("SALES.TXT");
  EXPECT_EQ(calls, 1);
}

TEST_F(ReportViewerTest, F7CopiesTheReportToTheFileFolder) {
  make_sales_report();
  capture_at_keys();
  keys("{F7}{ENTER}{ENTER}{WAIT 6}{ESC}");
  DISPLAY_IT("SALES.TXT");
  EXPECT_EQ(test::read_file_bytes(club.base() / "C" / "VNTRL_P" / "SALES.TXT"),
            club.read("SALES.TXT"));
  EXPECT_EQ(row(0), db::PADC(kTitle, 80));
  EXPECT_EQ(row(4), pad80("Line A"));
}

TEST_F(ReportViewerTest, AMissingReportIsAnError) {
  capture_at_keys();
  keys("{WAIT 1}{SPACE}");
  DISPLAY_IT("NONE.TXT");
  // One capture means one key read: the error message took the Space and no browse followed.
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(row(23).substr(0, 38), "   Error.   Cannot find file: NONE.TXT");
  EXPECT_FALSE(club.exists("LINE.DBF"));
}

}  // namespace
}  // namespace tbk::ui
