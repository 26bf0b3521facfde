// The mail-merge export as the treasurer runs it: with statement files, with the club's own
// compressor, and with the member list's oddest names and addresses; every file read back
// with python's own readers (csv, zipfile, dbfread).
#include "accounts/mail_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "accounts/name_list.h"
#include "ledger_fixture.h"
#include "platform/os/file.h"
#include "support/run_command.h"

namespace tbk::accounts {
namespace {

namespace fs = std::filesystem;

class MailMerge : public test::LedgerTest {
 protected:
  // A debtor with an e-mail address, one with a postal address only, one with neither, and a
  // member without an account; the names list made from them.
  void three_debtors() {
    contact("MAIL,MARY", "mary@example.org", {"1 High St", "", "", "", ""}, "101");
    contact("POST,PETER", "", {"2 Low Rd", "", "", "", ""}, "102");
    contact("LOST,LUCY", "", {}, "103");
    member("GONE,GARY", 'A');
    debit("MAIL,MARY", "10.00");
    debit("POST,PETER", "12.50");
    debit("LOST,LUCY", "3.00");
    SET_ALLNAM();
  }
  std::string python(const std::string& code) {
    fs::create_directories(club.base() / "py");
    return testing::run_python(club.base() / "py",
                               "D = '" + club.folder().string() + "/'\n" + code);
  }
};

TEST_F(MailMerge, StatementsReplaceTheProgramsOwnTextFilesAndArePacked) {
  three_debtors();
  club.write("ACCOUNT.TXT", "an old report");
  club.write("GONEGARY.TXT", "an old statement");  // a names-list stem, not made again
  club.write("notes.txt", "mine");
  club.write("NOTES.TXT", "mine too");
  capture();

  keys("Y{ESC}x");
  MERGE();
  EXPECT_EQ(keys("").keys_left(), 0u);

  EXPECT_FALSE(club.exists("ACCOUNT.TXT"));
  EXPECT_FALSE(club.exists("GONEGARY.TXT"));
  EXPECT_EQ(club.read("notes.txt"), "mine");
  EXPECT_EQ(club.read("NOTES.TXT"), "mine too");
  for (const auto& [file, name] : {std::pair{"MAILMARY.TXT", "Mary Mail"},
                                   {"POSTPETE.TXT", "Peter Post"},
                                   {"LOSTLUCY.TXT", "Lucy Lost"}})
    EXPECT_NE(club.read(file).find(name), std::string::npos) << file;
  const std::string report = club.read("MERGE.TXT");
  EXPECT_NE(report.find("       There are also 3 statement files with a .TXT extension."),
            std::string::npos);
  EXPECT_EQ(report.find("STATEMENT is blank"), std::string::npos);
  EXPECT_NE(shots.find("MERGE.ZIP contains the files needed for mailmerge"), std::string::npos);

  const std::string out = python(R"(
import csv, dbfread, zipfile
z = zipfile.ZipFile(D + 'MERGE.ZIP')
print('bad', z.testzip())
print(sorted(z.namelist()))
print('same', all(z.read(n) == open(D + n, 'rb').read() for n in z.namelist()))
print('EMAIL', [(r['NAME'], r['STATEMENT']) for r in dbfread.DBF(D + 'EMAIL.DBF', encoding='cp437')])
print('SMAIL', [(r['NAME'], r['STATEMENT']) for r in dbfread.DBF(D + 'SMAIL.DBF', encoding='cp437')])
with open(D + 'EMAIL.CSV', newline='', encoding='utf-8') as f:
    print('CSV', [r[-2:] for r in csv.reader(f)])
)");
  EXPECT_NE(out.find("bad None"), std::string::npos) << out;
  EXPECT_NE(out.find("['ALL.CSV', 'EMAIL.CSV', 'EMAIL.DBF', 'LOSTLUCY.PDF', 'LOSTLUCY.TXT', "
                     "'MAILMARY.PDF', 'MAILMARY.TXT', 'MERGE.TXT', 'POSTPETE.PDF', 'POSTPETE.TXT', "
                     "'SMAIL.CSV', 'SMAIL.DBF']"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("same True"), std::string::npos) << out;
  EXPECT_NE(out.find("EMAIL [('MARY MAIL', 'MAILMARY.TXT')]"), std::string::npos) << out;
  EXPECT_NE(out.find("SMAIL [('PETER POST', 'POSTPETE.TXT')]"), std::string::npos) << out;
  EXPECT_NE(out.find("CSV [['STATEMENT', 'PDF'], ['MAILMARY.TXT', 'MAILMARY.PDF']]"),
            std::string::npos)
      << out;
}

// The club's own compressor, where it is kept: a stand-in that records its arguments and ends
// with the status asked of it.
TEST_F(MailMerge, TheClubsCompressorIsRunWithItsArgumentsAndNoShell) {
  struct Case {
    const char* file;
    const char* answer;  // to "Create statement files?"
    int status;
    const char* args;
    bool message;
  } cases[] = {
      {"PKZIP.EXE", "Y", 0, "MERGE\nEMAIL.DBF\nSMAIL.DBF\nALL.CSV\n*.TXT\n*.PDF\n", true},
      {"pkzip.exe", "N", 3, "MERGE\nEMAIL.DBF\nSMAIL.DBF\nALL.CSV\n", false},
  };
  three_debtors();
  // A name made to break out of a command line, had there been one.
  contact("X;touch PWNED", "x@y.org", {}, "104");
  credit("X;touch PWNED", "1.00");
  SET_ALLNAM();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    shots.clear();
    capture();
    club.write("MERGE.ZIP", "last year's package");
    club.write(c.file, "#!/bin/sh\nprintf '%s\\n' \"$@\" > ARGS.LOG\nexit " +
                           std::to_string(c.status) + "\n");
    fs::permissions(club.path(c.file), fs::perms::owner_all);

    keys(std::string(c.answer) + "{ESC}" + (c.message ? "x" : ""));
    MERGE();
    EXPECT_EQ(keys("").keys_left(), 0u);
    EXPECT_EQ(club.read("ARGS.LOG"), c.args);
    // The old package goes first; the compressor makes the new one, nothing else does.
    EXPECT_FALSE(club.exists("MERGE.ZIP"));
    EXPECT_EQ(shots.find("MERGE.ZIP contains the files needed for mailmerge") != std::string::npos,
              c.message);
    if (c.message) {
      EXPECT_NE(shots.find("It is in "), std::string::npos);
    }
    EXPECT_FALSE(club.exists("PWNED"));
    EXPECT_TRUE(club.exists("EMAIL.CSV"));
    fs::remove(club.path(c.file));
  }
}

// Names and addresses as a member list may hold them after years of typing: nothing of them
// breaks a CSV row, a table or a file name.
TEST_F(MailMerge, OddNamesAndAddressesStayWhole) {
  struct Person {
    std::string name, email;
    std::array<std::string, 5> addr;
  } people[] = {
      {"", "blank@name.org", {"Nowhere", "", "", "", ""}},
      {"LONGSURNAMEOFAPERSONWHOHASMANY,NAMES", "long@name.org", {"1 St", "", "", "", ""}},
      {"../../etc/x", "dots@name.org", {"2 St", "", "", "", ""}},
      {"O\"NEIL,JO,ANN", "\"jo\"@o.ie", {"3 \"The\" Row, Cork", "", "", "", ""}},
      {"NEW\nLINE,NED", "ned@x.org\r\nBcc: all@y.org", {"4 St\nUpper", "", "", "", ""}},
      {"M\x9ALLER,J\x9ARG",
       "j\x81rg@m\x81ller.de",
       {"\x9C"
        "5 Stra\xE1"
        "e",
        "", "", "", ""}},
      {"COMMA,CARL", "carl,jr@x.org", {"6 St, Flat 1", "Town, County", "", "", ""}},
      {"POST,PAT", "", {"7 St", "", "", "", ""}},
  };
  for (const Person& p : people) {
    contact(p.name, p.email, p.addr, "9");
    debit(p.name, "1.00");
  }
  SET_ALLNAM();
  capture();
  keys("Y{ESC}x");
  MERGE();
  EXPECT_EQ(keys("").keys_left(), 0u);

  // Every file is in the program folder itself.
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(club.base())) {
    if (e.is_directory()) continue;
    EXPECT_EQ(e.path().parent_path(), club.folder()) << e.path();
  }

  // Each CSV row is the table's record, field for field (the CSV in UTF-8, the table in code
  // page 437), and names the fields as the table does.
  const std::string out = python(R"(
import csv, dbfread, re
for n in ('EMAIL', 'SMAIL'):
    t = dbfread.DBF(D + n + '.DBF', encoding='cp437', char_decode_errors='strict')
    with open(D + n + '.CSV', newline='', encoding='utf-8') as f:
        rows = list(csv.reader(f))
    print(n, 'header', rows[0] == t.field_names + ['PDF'], len(rows) - 1, len(t))
    for row, rec in zip(rows[1:], t):
        for k, v in zip(rows[0], row):
            if k == 'PDF':
                continue  # the statement's PDF, which the table has no field for
            want = rec[k]
            if k == 'CBALANCE':
                want = want.strip(' ')
            elif isinstance(want, str):
                want = want.rstrip(' ')
            elif k == 'BALANCE':
                want, v = float(want), float(v)
            else:
                continue
            if want != v:
                print('DIFF', n, k, repr(want), repr(v))
    for rec in t:
        if not re.fullmatch(r'[A-Z0-9_]{1,8}\.TXT', rec['STATEMENT']):
            print('BADSTEM', repr(rec['STATEMENT']))
    print(n, [(r[0], r[4], r[5]) for r in rows[1:]])
)");
  EXPECT_EQ(out.find("DIFF"), std::string::npos) << out;
  EXPECT_EQ(out.find("BADSTEM"), std::string::npos) << out;
  EXPECT_NE(out.find("EMAIL header True 7 7"), std::string::npos) << out;
  EXPECT_NE(out.find("SMAIL header True 1 1"), std::string::npos) << out;
  EXPECT_NE(out.find("('JO,ANN O\"NEIL', '\"jo\"@o.ie', '3 \"The\" Row, Cork')"), std::string::npos)
      << out;
  EXPECT_NE(out.find("('NED NEW\\nLINE', 'ned@x.org\\r\\nBcc: all@y.org', '4 St\\nUpper')"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("('JÜRG MÜLLER', 'jürg@müller.de', '£5 Straße')"), std::string::npos) << out;
  EXPECT_NE(out.find("('CARL COMMA', 'carl,jr@x.org', '6 St, Flat 1')"), std::string::npos) << out;
}

}  // namespace
}  // namespace tbk::accounts
