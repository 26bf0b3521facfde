// The mail-merge run's statement PDFs: one beside each statement file, named in the CSV files'
// last column and packed into MERGE.ZIP; read back by python's csv and zipfile and by pdftotext.
#include <gtest/gtest.h>

#include "accounts/mail_merge.h"
#include "ledger_fixture.h"
#include "platform/os/file.h"
#include "platform/os/pdf_file.h"
#include "platform/term/cp437.h"
#include "support/pdf_text.h"
#include "support/run_command.h"

namespace tbk::accounts {
namespace {

class MergePdf : public test::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    if (!testing::have_pdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    contact("MAIL,MARY", "mary@example.org", {"1 High St", "", "", "", ""});
    // A name in code page 437: Ü and É.
    contact("M\x9ALLER,REN\x90", "rene@example.org", {"2 Low Rd", "", "", "", ""});
    contact("POST,PETER", "", {"3 The Park", "", "", "", ""});
    debit("MAIL,MARY", "10.00");
    debit("M\x9ALLER,REN\x90", "12.50");
    debit("POST,PETER", "4.00");
  }
  // Each CSV's header's last field, then name and last field of every row; the zip's names.
  std::string read_back() {
    return testing::run_python(club.base(), "D = '" + club.path("").string() + "/'\n" + R"(
import csv, zipfile
for n in ('EMAIL.CSV', 'SMAIL.CSV'):
    with open(D + n, newline='', encoding='utf-8') as f:
        rows = list(csv.reader(f))
    print(n, rows[0][-2:], [(r[0], r[-1]) for r in rows[1:]])
print(sorted(n for n in zipfile.ZipFile(D + 'MERGE.ZIP').namelist() if n.endswith('.PDF')))
)");
  }
};

TEST_F(MergePdf, EachStatementGetsItsPdfNamedInTheCsvAndPacked) {
  keys("Y{ESC}x");
  MERGE();
  const std::string out = read_back();
  EXPECT_NE(out.find("EMAIL.CSV ['STATEMENT', 'PDF'] [('MARY MAIL', 'MAILMARY.PDF'), "
                     "('RENÉ MÜLLER', 'MULLERRE.PDF')]"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("SMAIL.CSV ['STATEMENT', 'PDF'] [('PETER POST', 'POSTPETE.PDF')]"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("['MAILMARY.PDF', 'MULLERRE.PDF', 'POSTPETE.PDF']"), std::string::npos) << out;

  // The PDF holds the statement's lines, the accented name among them.
  const auto pages = testing::pdf_pages(club.path("MULLERRE.PDF"));
  ASSERT_TRUE(pages);
  const std::string statement = os::read_file(club.path("MULLERRE.TXT"));
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; at <= statement.size(); at = end + 2) {
    end = std::min(statement.find("\r\n", at), statement.size());
    lines.push_back(term::cp437_to_utf8(statement.substr(at, end - at)));
  }
  ASSERT_LE(lines.size(), static_cast<std::size_t>(os::pdf_lines_per_page()));
  EXPECT_EQ(*pages, testing::comparable({lines}));
  bool named = false;
  for (const std::string& line : pages->front())
    named = named || line.find("RenÉ MÜller") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(MergePdf, WithoutStatementsThePdfColumnIsBlankAndNoPdfIsMade) {
  keys("N{ESC}x");
  MERGE();
  const std::string out = read_back();
  EXPECT_NE(out.find("EMAIL.CSV ['STATEMENT', 'PDF'] [('MARY MAIL', ''), ('RENÉ MÜLLER', '')]"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n[]"), std::string::npos) << out;
  EXPECT_FALSE(club.exists("MAILMARY.PDF"));
}

}  // namespace
}  // namespace tbk::accounts
