/*
 * Checks printing a report to a file in the VNTRL_P folder, from the proposed name to the finished
 * copy. FILEPRN runs the whole dialog: it offers a name, has it confirmed and copies the report.
 * COPYFN is the copying step with its overwrite question and failure message, and is also called
 * directly here. The tests script the answers, then compare the bytes of the target file and the
 * screens seen at the key reads.
 */
#include "ui/print_file.h"

#include "report_fixture.h"

namespace tbk::ui {
namespace {

class PrintFileTest : public test::ReportTest {
 protected:
  // Drive C: is mapped to the folder C under the club's base, so C:\VNTRL_P\SALES.TXT is found at
  // C/VNTRL_P/SALES.TXT there.
  std::filesystem::path target(std::string_view name) const {
    return club.base() / "C" / "VNTRL_P" / std::string(name);
  }
};

TEST_F(PrintFileTest, TheProposedNameIsTheNameBeforeTheDot) {
  // The result is eight characters wide, in capitals, padded or cut to fit. One letter before the
  // dot, or no dot at all, gives eight blanks, so nothing is proposed.
  const std::pair<const char*, const char*> cases[] = {
      {"SALES.TXT", "SALES   "}, {"AB.TXT", "AB      "},         {"A.TXT", "        "},
      {"NODOT", "        "},     {"LONGREPORT.TXT", "LONGREPO"}, {"drep.txt", "DREP    "},
  };
  for (const auto& [name, proposed] : cases) EXPECT_EQ(proposed_name(name), proposed) << name;
}

TEST_F(PrintFileTest, ValidFnTakesOnlyLettersDigitsAndUnderscore) {
  struct Case {
    const char* name;
    bool ok;
    bool message;
  };
  // Blanks at the end are padding and are accepted, but a blank before or inside the name is
  // refused. An empty or blank name is refused without a message.
  const Case cases[] = {
      {"SALES   ", true, false},
      {"A_1", true, false},
      {"12345678", true, false},
      {"", false, false},
      {"        ", false, false},
      {"SA LES", false, true},
      {"SA.LES", false, true},
      {"sales", false, true},
      {"../X", false, true},
      {"A/B", false, true},
      {" SALES", false, true},
      {"\x9C"
       "1",
       false, true},
  };
  for (const Case& c : cases) {
    const double start = now();
    EXPECT_EQ(VALID_FN(c.name), c.ok) << c.name;
    // The message shows itself by the 2 s it stays up; a name judged silently takes no time.
    EXPECT_DOUBLE_EQ(now() - start, c.message ? 2.0 : 0.0) << c.name;
  }
}

TEST_F(PrintFileTest, AcceptingTheProposedNameCopiesSalesToVntrlP) {
  write_report("SALES.TXT", {"", "sales"});
  ASSERT_EQ(print_drive(), "C:\\");
  capture_at_keys();
  // The first Enter accepts the proposed name, the second the Y already offered by the question.
  keys("{ENTER}{ENTER}");
  EXPECT_TRUE(FILEPRN("SALES.TXT", print_drive()));
  EXPECT_EQ(test::read_file_bytes(target("SALES.TXT")), club.read("SALES.TXT"));
  ASSERT_GE(shots.size(), 2u);
  const term::Screen& dialog = screens[0];
  EXPECT_EQ(dialog.row_text(11, 16, 48), "PRINT THIS REPORT TO A FILE IN FOLDER C:\\VNTRL_P");
  EXPECT_EQ(dialog.row_text(12, 10, 54), "Enter filename (.TXT extension will be added) SALES   ");
  EXPECT_EQ(dialog.row_bytes(10, 5, 71), "\xDA" + std::string(69, '\xC4') + "\xBF");
  EXPECT_NE(test::lines_of(shots[1])[15].find("Filename: SALES.TXT  ok?  (Y/N) Y"),
            std::string::npos);
  EXPECT_EQ(tunes(), std::vector<std::string>{"GOODTONE"});
}

TEST_F(PrintFileTest, NoToTheNameAsksAgainWithAnEmptyField) {
  write_report("SALES.TXT", {"x"});
  // SALES is accepted, then rejected with N. MY FILE is refused for its blank, so after Ctrl-Y the
  // name is entered as MY_FILE and confirmed. No key left over means that each prompt came up as
  // expected.
  keys("{ENTER}NMY FILE{ENTER}{C-Y}MY_FILE{ENTER}{ENTER}");
  EXPECT_TRUE(FILEPRN("SALES.TXT", "C:\\"));
  EXPECT_TRUE(std::filesystem::exists(target("MY_FILE.TXT")));
  EXPECT_FALSE(std::filesystem::exists(target("SALES.TXT")));
  EXPECT_EQ(backend().keys_left(), 0u);
}

TEST_F(PrintFileTest, EscAbortsAndMakesNoFolder) {
  write_report("SALES.TXT", {"x"});
  fill_pattern();
  const std::string before = screen().text();
  keys("{ESC}");
  EXPECT_FALSE(FILEPRN("SALES.TXT", "C:\\"));
  EXPECT_FALSE(std::filesystem::exists(club.base() / "C" / "VNTRL_P"));
  EXPECT_EQ(screen().text(), before);
}

TEST_F(PrintFileTest, AnExistingTargetIsOverwrittenOnlyOnConfirmation) {
  write_report("SALES.TXT", {"new"});
  // This call makes one level only, so the folder C must already exist.
  std::filesystem::create_directory(club.base() / "C" / "VNTRL_P");
  test::write_file_bytes(target("SALES.TXT"), "old");
  capture_at_keys();
  keys("N");
  EXPECT_FALSE(COPYFN("SALES.TXT", "SALES.TXT", "C:\\"));
  EXPECT_EQ(test::read_file_bytes(target("SALES.TXT")), "old");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(test::lines_of(shots[0])[15].find(
                "C:\\VNTRL_P\\SALES.TXT already exists. Overwrite it? (Y/N)"),
            std::string::npos);

  keys("Y");
  EXPECT_TRUE(COPYFN("SALES.TXT", "SALES.TXT", "C:\\"));
  EXPECT_EQ(test::read_file_bytes(target("SALES.TXT")), club.read("SALES.TXT"));
}

TEST_F(PrintFileTest, ACopyThatFailsSaysFailed) {
  capture_at_keys();
  keys("{WAIT 1}{SPACE}");
  EXPECT_FALSE(COPYFN("NONE.TXT", "NONE.TXT", "C:\\"));
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(test::lines_of(shots[0])[14].find("Printing to file C:\\VNTRL_P\\NONE.TXT FAILED."),
            std::string::npos);
  // The good tone belongs to a successful copy, so a failed one plays nothing.
  EXPECT_TRUE(tunes().empty());
}

TEST_F(PrintFileTest, WithNoDriveLetterTheFolderIsInTheProgramFolder) {
  // An empty map leaves no drive letter to print to, so print_drive() is empty and the folder
  // moves under the program folder.
  os::init_drives(os::DriveMap{}, club.folder());
  write_report("SALES.TXT", {"x"});
  EXPECT_EQ(print_drive(), "");
  EXPECT_EQ(print_folder(), club.folder() / "VNTRL_P");
  keys("{WAIT 6}{SPACE}");
  EXPECT_TRUE(COPYFN("SALES.TXT", "SALES.TXT", print_drive()));
  EXPECT_EQ(test::read_file_bytes(club.folder() / "VNTRL_P" / "SALES.TXT"), club.read("SALES.TXT"));
}

}  // namespace
}  // namespace tbk::ui
