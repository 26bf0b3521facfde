/*
 * Produces whole statements and checks them as files: the current statement, one from an archive
 * table, the viewer, the printer and the choice of file names. Most tests post entries, build the
 * name list and call ACC_STAT or PRN_STAT, which handle the report file themselves. STATEMENTA and
 * period_lines write into a report the caller has opened, so those tests open and close it around
 * the call. The longest layouts are compared with golden files, the rest with short literals.
 */
#include "accounts/statements.h"

#include <gtest/gtest.h>

#include "accounts/name_list.h"
#include "accounts/statement_lines.h"
#include "statement_fixture.h"

namespace tbk::accounts {
namespace {

using test::aug;
using test::E;
using test::gbp;

class Statements : public test::StatementTest {
 protected:
  // The small club of the golden statements: Fred Bloggs, a member with an address, and his
  // month of entries and flights.
  void fred() {
    // The entries add up to 10.00 - 23.50 + 20.00 + 15.00 - 120.00 + 5.00 + 3.00 = -90.50, the
    // amount due checked in the printing test. The last one, of 9.99, has status D and must not
    // count.
    member_with_address("BLOGGS,FRED", 'A');
    add(E("BLOGGS,FRED").cr("10.00").det("Balance B/fwd").how('S').c('x').on(aug(1)));
    add(E("BLOGGS,FRED").dr("23.50").det("Flying").c('F').st('L').on(aug(5)));
    add(E("BLOGGS,FRED").cr("20.00").det("Flying fees").how('S').c('t').st('L').on(aug(5)));
    add(E("BLOGGS,FRED").cr("15.00").det("Banked cheque").how('Q').c('d').on(aug(10)));
    add(E("BLOGGS,FRED").dr("120.00").det("Membership").c('M').on(aug(12)));
    add(E("BLOGGS,FRED").cr("5.00").det("Gift from club").how('Q').c('x').on(aug(12)));
    add(E("BLOGGS,FRED").cr("3.00").det("Flying fees").how('S').c('f').st('L').on(aug(14)));
    add(E("BLOGGS,FRED").dr("9.99").det("Archived").c('F').st('D').on(aug(14)));
    // Fred's two flights cost 11.90 and 11.60, together the 23.50 of his Flying charge. Smith's
    // flight on the same day must not show up on Fred's statement.
    flight({aug(5), "BLOGGS,FRED"});
    flight({.date = aug(5),
            .who_pays = "BLOGGS,FRED",
            .p2 = "SMITH,JOHN",
            .up = "1130",
            .dn = "1255",
            .l_f = "9.50",
            .s_f = "2.10"});
    flight({aug(5), "SMITH,JOHN"});
    SET_ALLNAM();
  }
};

TEST_F(Statements, CurrentStatementMatchesItsGoldenFile) {
  fred();
  ACC_STAT("BLOGGS,FRED", false);
  EXPECT_FALSE(ui::report_open());
  expect_golden("BLOGGSFR.TXT", "current_statement.txt");
}

TEST_F(Statements, ArchiveStatementMatchesItsGoldenFile) {
  // A person who is not in the member list, read from an archive-shaped table in name order.
  const auto path = club.path("ACC_ARC.DBF");
  db::create_table(path, store::acc_arc_layout());
  db::Table& arc = db::areas().use(path, 10);
  auto put = [&](db::Date d, const char* details, const char* debit, const char* credit, char how,
                 char code) {
    arc.append_blank();
    arc.put_str("NAME", "GONE,GARY");
    arc.put_date("DATE", d);
    arc.put_str("DETAILS", details);
    arc.put_money("DEBIT", gbp(debit));
    arc.put_money("CREDIT", gbp(credit));
    arc.put_str("HOW_PAID", std::string(1, how));
    arc.put_str("CODE", std::string(1, code));
  };
  // The entries are out of date order on purpose: the brought-forward balance is the second record
  // but opens the statement.
  put(aug(2), "Flying", "6.00", "0", ' ', 'F');
  put(aug(1), "Balance B/fwd", "4.00", "0", 'S', 'x');
  put(aug(3), "Cash", "0", "20.00", 'S', 'a');
  arc.commit();
  arc.index_on("ARCNAM", db::field_key(arc, "NAME"));
  // The key is padded to 15 characters, the width of the name. The seek leaves the pointer on the
  // person's first record, and STATEMENTA reads on from there.
  ASSERT_TRUE(arc.seek("GONE,GARY      "));

  ui::SET_PRNT("GONEGARY.TXT");
  // Returns the closing balance: -4.00 brought forward, less 6.00, plus 20.00 gives 10.00.
  EXPECT_EQ(STATEMENTA("GONE,GARY", aug(1), aug(3), 2), gbp("10.00"));
  ui::FOOTER();
  ui::close_report();
  expect_golden("GONEGARY.TXT", "archive_statement.txt");

  // From the earliest archive: the level note goes on a line of its own.
  ui::SET_PRNT("PERIOD.TXT");
  // An empty start date prints as "from earliest archive". Level 1 fills the note line, while
  // level 0 still writes that line, with blanks in it.
  period_lines(db::Date(), aug(3), 1);
  period_lines(db::Date(), aug(3), 0);
  ui::close_report();
  EXPECT_EQ(report("PERIOD.TXT"),
            (std::vector<std::string>{"        Period: from earliest archive to Thursday 03/08/23",
                                      "            (1 archive(s) down)",
                                      "        Period: from earliest archive to Thursday 03/08/23",
                                      "           "}));
  EXPECT_EQ(arc.recno(), 1u);  // the pointer is where the caller left it
}

TEST_F(Statements, NothingOnAccount) {
  member("NOBODY,NED", 'A');
  add(E("NOBODY,NED").dr("5.00").c('F').st('D'));  // archived only: not on account
  SET_ALLNAM();
  ACC_STAT("NOBODY,NED", false);
  EXPECT_EQ(
      report("NOBODYNE.TXT"),
      (std::vector<std::string>{"     Nothing on account for NED NOBODY", ui::footer_text()}));
}

TEST_F(Statements, ShownInTheViewerAndLedgerLeftAsItWas) {
  fred();
  db::Table& t = acc();
  // No index order, record 3 and another table selected form a state that the statement has to
  // disturb, so the checks below show that it is put back.
  t.set_order(0);
  t.go_to(3);
  db::areas().select("PILOTS");
  capture();
  keys("{ESC}");
  ACC_STAT("BLOGGS,FRED", true);
  EXPECT_NE(shots.find("Report File: BLOGGSFR.TXT"), std::string::npos);
  EXPECT_EQ(t.recno(), 3u);
  EXPECT_EQ(t.order(), nullptr);
  EXPECT_EQ(db::areas().alias(db::areas().selected()), "PILOTS");
}

TEST_F(Statements, PrintedWithoutViewing) {
  fred();
  PRN_STAT("BLOGGS,FRED");
  const std::string printed = club.read("OUT.PRN");
  EXPECT_NE(printed.find("Statement of Account at 15/08/23"), std::string::npos);
  EXPECT_NE(printed.find("  Amount due    90.50"), std::string::npos);
}

TEST_F(Statements, CollidingNamesGetTheirOwnFiles) {
  credit("ALEXANDER,DAN", "1.00");
  credit("ALEXANDER,ROBER", "2.00");
  SET_ALLNAM();
  // Both names shorten to ALEXANDE, so one has its last letter replaced by a digit. Rober's
  // statement is made first and still gets ALEXAND1, which shows that the order of printing does
  // not decide the name.
  ACC_STAT("ALEXANDER,ROBER", false);
  ACC_STAT("ALEXANDER,DAN", false);
  EXPECT_EQ(statement_file("ALEXANDER,ROBER"), "ALEXAND1.TXT");
  EXPECT_NE(club.read("ALEXANDE.TXT").find("           Dan Alexander"), std::string::npos);
  EXPECT_NE(club.read("ALEXAND1.TXT").find("           Rober Alexander"), std::string::npos);
}

TEST_F(Statements, AHostileNameGivesAPlainFileInTheProgramFolder) {
  credit("../../X,$(Y)", "1.00");
  SET_ALLNAM();
  ACC_STAT("../../X,$(Y)", false);
  // Dots, slashes and the other signs are dropped and the letters X and Y remain, so the path
  // parts cannot lead out of the folder.
  EXPECT_TRUE(club.exists("XY.TXT"));
  std::size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(club.base()))
    files += e.path().extension() == ".TXT";
  // One .TXT in the whole tree means that no second copy was left under another name or in a
  // subfolder.
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace tbk::accounts
