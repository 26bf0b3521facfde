/*
 * Checks both ways a report reaches paper: line by line to a DOS device, or as a whole file handed
 * to a Windows print program. Each printing test writes a report into the club folder, sets up the
 * device or the program, calls PRINTIT and compares the bytes that came out. The Windows way needs
 * both the marker WINDOS.PRN and the program WINPRINT.EXE, and passes the report through a copy
 * named WP.TXT. Failures are provoked with commands that fail or with file operations made to
 * fail, and scripted keys answer the messages.
 */
#include "platform/term/console.h"
#include "report_fixture.h"
#include "ui/printing.h"

namespace tbk::ui {
namespace {

using test::pad80;

class PrintTest : public test::ReportTest {};

TEST_F(PrintTest, PrintItSendsResetThenEveryLineAs80CharactersThenAFormFeed) {
  write_report("DREP.TXT", {"", std::string(100, 'x'), "ten chars!"});
  fill_pattern();
  const std::string before = screen().text();
  const std::string colour = term::colour();
  // Printing uses the LINE table, so an unrelated work area is selected first to show that it is
  // selected again afterwards and that LINE is closed.
  db::areas().select(5);

  EXPECT_TRUE(PRINTIT("DREP.TXT"));

  // The file begins with CR LF, so the empty text before it counts as a line of its own: two blank
  // lines come out before the x line, which is cut from 100 to 80 characters.
  EXPECT_EQ(printed(), "\x1B\x40\r\n" + pad80("") + "\r\n" + pad80("") + "\r\n" +
                           std::string(80, 'x') + "\r\n" + pad80("ten chars!") + "\f");
  EXPECT_EQ(screen().text(), before);  // row 10 put back
  EXPECT_EQ(term::colour(), colour);
  EXPECT_EQ(db::areas().selected(), 5);
  EXPECT_EQ(db::areas().table("LINE"), nullptr);
}

TEST_F(PrintTest, GetDevReadsDosprnAndFallsBackToLpt1) {
  struct Case {
    const char* content;  // nullptr: no file
    const char* device;
  };
  // Lower case is accepted, and what follows the device name is dropped, be it CR LF and 0x1A or
  // the X of LPT3X. A missing file, an empty one or an unknown name gives LPT1.
  const Case cases[] = {
      {nullptr, "LPT1"}, {"LPT2\r\n\x1A", "LPT2"}, {"com1\r\n\x1A", "COM1"},
      {"COM2", "COM2"},  {"XYZ\r\n\x1A", "LPT1"},  {"", "LPT1"},
      {"LPT3X", "LPT3"},
  };
  for (const Case& c : cases) {
    if (c.content)
      club.write("DOSPRN.PRN", c.content);
    else
      std::filesystem::remove(club.path("DOSPRN.PRN"));
    EXPECT_EQ(GET_DEV(), c.device) << (c.content ? c.content : "(no file)");
  }
}

TEST_F(PrintTest, PrintsToTheDeviceDosprnNamesWithoutAReadinessCheck) {
  club.write("DOSPRN.PRN", "LPT2\r\n\x1A");
  // Hides the fixture's member of the same name for this test. The value is a plain file path,
  // where the one for LPT1 is a command.
  test::ScopedEnv lpt2("TBK_PRINT_LPT2", club.path("LPT2.OUT").string());
  write_report("A.TXT", {"one"});
  capture_at_keys();
  EXPECT_TRUE(PRINTIT("A.TXT"));
  EXPECT_EQ(club.read("LPT2.OUT"), "\x1B\x40\r\n" + pad80("") + "\r\n" + pad80("one") + "\f");
  EXPECT_EQ(printed(), "");
}

TEST_F(PrintTest, PrinterOffLineAsksToRetryAndNoGivesUp) {
  test::ScopedEnv lpt1("TBK_PRINT_LPT1", "no-such-print-command-tbk");
  write_report("A.TXT", {"one"});
  capture_at_keys();
  keys("N");
  EXPECT_FALSE(PRINTIT("A.TXT"));
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(test::lines_of(shots[0])[11].find("Printer Off Line.   Turn ON & Retry?  Y/N"),
            std::string::npos);
}

TEST_F(PrintTest, AFailingPrintCommandIsOffLineAndYesTriesAgain) {
  // Fails the first time, prints the second.
  test::ScopedEnv lpt1("TBK_PRINT_LPT1",
                       "sh -c 'if [ -e TRIED ]; then cat > OUT.PRN; else touch TRIED; exit 1; fi'");
  write_report("A.TXT", {"one"});
  keys("Y");
  EXPECT_TRUE(PRINTIT("A.TXT"));
  // The first run finds no TRIED, creates it and exits with 1 without reading its input; the
  // second finds it and prints. The output therefore holds the report once.
  EXPECT_EQ(printed(), "\x1B\x40\r\n" + pad80("") + "\r\n" + pad80("one") + "\f");
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(PrintTest, PrintItOfAMissingFileSaysSoAndPrintsNothing) {
  capture_at_keys();
  keys("{WAIT 1}{SPACE}");
  EXPECT_FALSE(PRINTIT("NONE.TXT"));
  EXPECT_EQ(printed(), "");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(test::lines_of(shots[0])[23].substr(0, 29), "   Cannot find file: NONE.TXT");
  // The missing report is noticed before the line table is created.
  EXPECT_FALSE(club.exists("LINE.DBF"));
}

TEST_F(PrintTest, WindowsPrintingHandsACopyOfTheFileToThePrintProgramAndDeletesIt) {
  make_winprint("cp \"$1\" WIN.OUT");
  club.write("WINDOS.PRN", "  ");
  write_report("A.TXT", {"", std::string(100, 'w')});
  club.write("WP.TXT", "an old copy");
  EXPECT_TRUE(windows_printing());
  EXPECT_TRUE(PRINTIT("A.TXT"));
  EXPECT_EQ(club.read("WIN.OUT"), club.read("A.TXT"));  // the file itself, lines uncut
  EXPECT_FALSE(club.exists("WP.TXT"));
  EXPECT_EQ(printed(), "");
}

TEST_F(PrintTest, APrintProgramScriptWithoutAShebangLineIsRunByTheShell) {
  // The system cannot execute a text file that has no #! line by itself, so this script runs only
  // if it is passed to a shell.
  club.write("WINPRINT.EXE", "cp \"$1\" WIN.OUT\n");
  std::filesystem::permissions(club.path("WINPRINT.EXE"), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
  club.write("WINDOS.PRN", "  ");
  write_report("A.TXT", {"x"});
  EXPECT_TRUE(PRINTIT("A.TXT"));
  EXPECT_EQ(club.read("WIN.OUT"), club.read("A.TXT"));
}

TEST_F(PrintTest, WindowsPrintingWaitsWhileTheCopyCannotBeDeleted) {
  make_winprint("true");
  club.write("WINDOS.PRN", "  ");
  write_report("A.TXT", {"x"});
  double start = now();
  EXPECT_TRUE(PRINTIT("A.TXT"));
  // The undisturbed run takes 7 s and is the baseline; with two failed deletions the next run must
  // take 7 + 10 = 17 s.
  const double plain = now() - start;
  EXPECT_DOUBLE_EQ(plain, 1 + 1 + 5);

  club.write("WP.TXT", "held");
  {
    test::FailNext fail(os::FileOp::Erase, 2);
    start = now();
    EXPECT_TRUE(PRINTIT("A.TXT"));
  }
  EXPECT_DOUBLE_EQ(now() - start, plain + 2 * 5);  // a 5-second message per failed deletion
  EXPECT_FALSE(club.exists("WP.TXT"));
}

TEST_F(PrintTest, EscGivesUpWaitingForThePrintProgram) {
  make_winprint("true");
  club.write("WINDOS.PRN", "  ");
  club.write("WP.TXT", "held");
  write_report("A.TXT", {"x"});
  // Far more failures than the wait can use up, so only the Esc at 7 s ends it. WP.TXT still reads
  // "held" afterwards: the report is not copied over a file that could not be deleted.
  test::FailNext fail(os::FileOp::Erase, 1000);
  keys("{WAIT 7}{ESC}");
  EXPECT_FALSE(PRINTIT("A.TXT"));
  EXPECT_EQ(club.read("WP.TXT"), "held");
}

TEST_F(PrintTest, AWindowsPrintProgramThatFailsIsReported) {
  make_winprint("exit 3");
  club.write("WINDOS.PRN", "  ");
  write_report("A.TXT", {"x"});
  capture_at_keys();
  keys("{WAIT 2.5}{SPACE}");
  EXPECT_FALSE(PRINTIT("A.TXT"));
  EXPECT_FALSE(club.exists("WP.TXT"));
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(test::lines_of(shots[0])[11].find("Printing to Windows FAILED."), std::string::npos);
}

TEST_F(PrintTest, TheMarkerAloneDoesNotSelectWindowsPrinting) {
  club.write("WINDOS.PRN", "  ");
  write_report("A.TXT", {"one"});
  EXPECT_FALSE(windows_printing());
  EXPECT_TRUE(PRINTIT("A.TXT"));
  EXPECT_NE(printed(), "");
}

}  // namespace
}  // namespace tbk::ui
