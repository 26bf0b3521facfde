/*
 * Checks turning a report into a PDF, singly, in bulk and from the viewer's F6 key. The report's
 * CP437 bytes are split into pages, written as a PDF beside the report and read back with
 * pdftotext, so the tests compare what a reader sees and not the bytes of the PDF. Tests built on
 * ReportPdfTest are skipped where that tool is not installed. The file name rule and the page
 * splitting are plain functions, tested without the fixture and therefore also without the tool.
 */
#include "ui/report_pdf.h"

#include "platform/os/file.h"
#include "report_fixture.h"
#include "support/pdf_text.h"

namespace tbk::ui {
namespace {

using testing::TextPages;

class ReportPdfTest : public test::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Skipping here, in SetUp, keeps the test body from running at all.
    if (!testing::have_pdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  std::string row(int r) const { return screens.back().row_text(r); }
};

// Lines of CP437 bytes as a report writes them, and the pages a reader must see (UTF-8).
struct PdfCase {
  const char* what;
  std::string bytes;
  TextPages pages;
};

std::string as_report(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\r\n" + l;
  return out;
}

// Must be called from a running test and not at start-up, because footer_text() uses the club name
// that the fixture sets.
std::vector<PdfCase> pdf_cases() {
  std::vector<PdfCase> cases;
  {
    // A statement: the empty first line, a name with accents, the pound sign, box lines and
    // the footer; each line in CP437 and as a reader must show it.
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"", ""},
        {"                        STATEMENT OF ACCOUNT",
         "                        STATEMENT OF ACCOUNT"},
        {"  Name: Ren\x82 M\x81ller                     Balance: \x9C"
         "12.50",
         "  Name: René Müller                     Balance: £12.50"},
        {"  \xDA\xC4\xC4\xC4\xC4\xBF  \xC9\xCD\xCD\xBB", "  ┌────┐  ╔══╗"},
        {"  \xB3 ok \xB3  \xBA\xBA", "  │ ok │  ║║"},
        {"  \xC0\xC4\xC4\xC4\xC4\xD9  \xC8\xCD\xCD\xBC", "  └────┘  ╚══╝"},
        {"", ""},
        {"  01/03/26  Launch fee            -\x9C"
         "8.00",
         "  01/03/26  Launch fee            -£8.00"},
        {footer_text(), footer_text()}};
    std::vector<std::string> bytes, shown;
    for (const auto& [b, u] : lines) {
      bytes.push_back(b);
      shown.push_back(u);
    }
    cases.push_back({"statement", as_report(bytes), {shown}});
  }
  {
    // A wide report: every column of 80 used, first and last.
    std::string ruler;
    // Each group of ten ends in its own number, 0 to 7, so a lost or shifted column can be told
    // from its neighbours.
    for (int i = 0; i < 8; ++i) ruler += "123456789" + std::to_string(i);
    const std::string edges = "|" + std::string(78, ' ') + "|";
    cases.push_back({"wide", as_report({"", ruler, edges, ruler}), {{ruler, edges, ruler}}});
  }
  {
    // Several pages: a page holds pdf_lines_per_page() lines, counting the two empty lines
    // the file begins with (the one before the first line end and the report's empty line).
    const int per_page = os::pdf_lines_per_page();
    std::vector<std::string> lines = {""};
    for (int i = 1; i < 2 * per_page + 5; ++i) lines.push_back("Line " + std::to_string(i));
    TextPages pages(3);
    for (int i = 1; i < 2 * per_page + 5; ++i)
      pages[static_cast<std::size_t>((i + 1) / per_page)].push_back("Line " + std::to_string(i));
    cases.push_back({"several pages", as_report(lines), pages});
  }
  // A form feed ends the page where it stands.
  cases.push_back({"form feed",
                   as_report({"", "Page one", "\fPage two", "more", "\f", "Page three"}),
                   {{"Page one"}, {"Page two", "more"}, {"Page three"}}});
  return cases;
}

TEST_F(ReportPdfTest, EachPageReadsBackAsTheReportsLinesOfThatPage) {
  for (const PdfCase& c : pdf_cases()) {
    SCOPED_TRACE(c.what);
    // Each case uses the same name, so from the second on the PDF also has to replace an earlier
    // one.
    club.write("REPORT.TXT", c.bytes);
    EXPECT_EQ(write_report_pdf(club.path("REPORT.TXT")), club.path("REPORT.PDF"));
    const auto pages = testing::pdf_pages(club.path("REPORT.PDF"));
    ASSERT_TRUE(pages);
    EXPECT_EQ(*pages, testing::comparable(c.pages));
  }
}

TEST_F(ReportPdfTest, TheViewersF6WritesThePdfBesideTheReportAndSaysWhere) {
  write_report("SALES.TXT", {"", "Line A", "Line B", footer_text()});
  std::vector<std::string> seen;
  term::console().keyboard().on_read([&](int k) {
    // The space is the key that dismisses the message, so at this read the message is still on the
    // screen.
    if (k == ' ') seen = test::lines_of(screen().text());
  });
  keys("{F6}{SPACE}{ESC}");
  DISPLAY_IT("SALES.TXT");
  ASSERT_TRUE(club.exists("SALES.PDF"));
  const auto pages = testing::pdf_pages(club.path("SALES.PDF"));
  ASSERT_TRUE(pages);
  EXPECT_EQ(*pages, testing::comparable({{"Line A", "Line B", footer_text()}}));
  ASSERT_EQ(seen.size(), 25u);
  const std::string where = os::dos_path_of(club.path("SALES.PDF")).value();
  // 13 is the length of "PDF written: ", and the message starts in column 5.
  EXPECT_EQ(seen[14].substr(5, 13 + where.size()), "PDF written: " + where) << seen[14];
  // The viewer's own rows stay as they are.
  EXPECT_EQ(seen[0],
            db::PADC("Report File: SALES.TXT      F7 Prints to file            Esc exits", 80));
}

TEST_F(ReportPdfTest, AReportThatCannotBeReadGivesTheViewersMessageAndNoPdf) {
  write_report("SALES.TXT", {"", "Line A"});
  std::vector<std::string> seen;
  term::console().keyboard().on_read([&](int k) {
    // The viewer has read the file; F6 finds it unreadable.
    if (k == term::key::F6) os::fail_next(os::FileOp::Open);
    if (k == ' ') seen = test::lines_of(screen().text());
  });
  keys("{F6}{SPACE}{ESC}");
  DISPLAY_IT("SALES.TXT");
  ASSERT_EQ(seen.size(), 25u);
  EXPECT_NE(seen[23].find("Error.   Cannot find file: SALES.TXT"), std::string::npos) << seen[23];
  EXPECT_FALSE(club.exists("SALES.PDF"));
}

TEST_F(ReportPdfTest, ManyPdfsAtOnceAreEachTheirOwnFilesAndStopAtOneThatCannotBeRead) {
  std::vector<std::filesystem::path> files;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "S" + std::to_string(i) + ".TXT";
    write_report(name, {"", "Statement " + std::to_string(i)});
    files.push_back(club.path(name));
  }
  // S30.TXT exists, but its place in the list is taken by a file that does not.
  files[30] = club.path("GONE.TXT");
  const ReportPdfs made = write_report_pdfs(files);
  ASSERT_TRUE(made.error);
  EXPECT_EQ(made.error->path(), club.path("GONE.TXT"));
  // The files before the missing one, S0 to S29, are all reported as written, in the order given.
  ASSERT_EQ(made.written.size(), 30u);
  for (int i : {0, 17, 29}) {
    EXPECT_EQ(made.written[static_cast<std::size_t>(i)],
              club.path("S" + std::to_string(i) + ".PDF"));
    const auto pages = testing::pdf_pages(made.written[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(pages);
    // The empty lines at the start of the report do not appear in the text read back.
    EXPECT_EQ(*pages, (TextPages{{"Statement " + std::to_string(i)}}));
  }
  // S31.TXT is there and readable, so a missing PDF shows that nothing after the failed file is
  // left behind.
  EXPECT_FALSE(club.exists("S31.PDF"));
}

TEST(PdfPathOf, KeepsTheStemAndTheCaseOfTheName) {
  // Only the last extension is replaced. The new one follows the case of the old, as in a.b.TXT;
  // without an extension it follows the name, and .1, which has no letters, gives small letters.
  // Capitals or small letters in the folder do not count.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"FILE.TXT", "FILE.PDF"},   {"file.txt", "file.pdf"},
      {"Notes.txt", "Notes.pdf"}, {"NOTES", "NOTES.PDF"},
      {"notes", "notes.pdf"},     {"dir/MONTH.REP", "dir/MONTH.PDF"},
      {"a.b.TXT", "a.b.PDF"},     {"/tmp/club/x.1", "/tmp/club/x.pdf"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(pdf_path_of(in), out) << in;
}

TEST(ReportPages, SplitAtLineEndsFormFeedsAndFullPages) {
  // A line feed ends a line with or without a carriage return, but a carriage return alone is a
  // character and becomes a note sign. A form feed straight after a line end adds no empty line,
  // one at the very end adds no empty page, and a line end right after a form feed is swallowed.
  // Empty input still gives one page with one empty line, and a closing 0x1A is dropped.
  const std::vector<std::pair<std::string, TextPages>> cases = {
      {"\r\nA\r\nB", {{"", "A", "B"}}},
      {"", {{""}}},
      {"\r\nA\fB", {{"", "A"}, {"B"}}},
      {"\r\nA\r\n\f", {{"", "A"}}},
      {"\r\nA\r\n\f\r\nB", {{"", "A"}, {"B"}}},
      {"a\nb\nc\nd\ne", {{"a", "b", "c"}, {"d", "e"}}},
      {"x\r\ny\x1A", {{"x", "y"}}},
      {"\x9C\x82\xC4\x01", {{"£é─☺"}}},
      {"a\rb", {{"a♪b"}}},
  };
  // Pages of three lines keep the cases short: a to e fill one page with a, b, c and carry d, e to
  // the next.
  for (const auto& [bytes, pages] : cases) EXPECT_EQ(report_pages(bytes, 3), pages) << bytes;
}

}  // namespace
}  // namespace tbk::ui
