/*
 * Writes tacho readings into a TACHO.DBF, runs the report over them and compares the resulting
 * TACHO.TXT line by line. The first test passes its open table straight to write_tacho_report; the
 * second goes through TACHO_REP, which looks for the file in the club folder itself and answers
 * with messages. Readings are appended out of order, and the expected text has them by glider,
 * date and launch time.
 */
#include "flylog/tacho_report.h"

#include <gtest/gtest.h>

#include "flylog_fixture.h"
#include "ui/report_file.h"

namespace tbk::flylog {
namespace {

using test::kFlyDay;

class TachoReport : public test::FlyLogTest {
 protected:
  // TACHO.DBF as the launch point writes it (its widths are its own).
  std::unique_ptr<db::Table> tacho_file() {
    return db::Table::create(
        club.path("TACHO.DBF"),
        *db::parse_layout("DATE,D,8;GLIDER,C,3;P1,C,15;P2,C,15;UP,C,4;DN,C,4;START,N,8,2;"
                          "END,N,8,2;TIME,C,5"));
  }
  // Pilot and DN are the same in each reading, so the order and the marks depend on the arguments
  // alone. START and END go in through put_money, which suits their two decimals.
  static void reading(db::Table& t, db::Date day, std::string reg, std::string up,
                      std::string start, std::string end, std::string time = "00:30") {
    t.append_blank();
    t.put_date("DATE", day);
    t.put_str("GLIDER", reg);
    t.put_str("P1", "BLOGGS,FRED");
    t.put_str("UP", up);
    t.put_str("DN", "1230");
    t.put_money("START", test::gbp(start));
    t.put_money("END", test::gbp(end));
    t.put_str("TIME", time);
    t.commit();
  }
};

TEST_F(TachoReport, DiscontinuitiesAreMarkedForStartAndEndReadings) {
  aircraft("SLM", "FALKE", 'D', true);
  aircraft("TMG", "DIMONA", 'D', false);
  auto t = tacho_file();
  reading(*t, kFlyDay + 1, "SLM", "1000", "101.50", "102.00");  // carries on from the last end
  reading(*t, kFlyDay, "SLM", "0900", "100.00", "101.50");      // the first does not start at 0
  // The earlier flight that day ended at 102.00, so a start of 102.10 earns the question mark.
  reading(*t, kFlyDay + 1, "SLM", "1400", "102.10", "102.60");  // a gap
  // TMG was added with false as its last argument and is expected under a single USED column: 1.25
  // - 0 = 1.25.
  reading(*t, kFlyDay, "TMG", "1100", "0", "1.25");             // units used
  ASSERT_TRUE(write_tacho_report(*t));
  const std::string stars = "    " + std::string(71, '*');
  const std::string pilots =
      "        BLOGGS,FRED    " + std::string(" ") + std::string(15, ' ') + " ";
  const std::vector<std::string> expected = {
      "    MOTOR GLIDER ENGINE TACHO READINGS.",
      "    (? indicate reading discontinuities for Start & End readings)",
      stars,
      "    Flights for SLM",
      "",
      "    12/08/23 SLM" + std::string(24, ' ') + "FLIGHT---   TACHO----------  TIME",
      "        P1              P2                UP DOWN   START      END   ENTERED",
      pilots + "0900 1230   100.00   101.50  00:30 ?",
      "",
      "    13/08/23 SLM" + std::string(24, ' ') + "FLIGHT---   TACHO----------  TIME",
      "        P1              P2                UP DOWN   START      END   ENTERED",
      pilots + "1000 1230   101.50   102.00  00:30",
      pilots + "1400 1230   102.10   102.60  00:30 ?",
      "",
      stars,
      "    Flights for TMG",
      "",
      "    12/08/23 TMG" + std::string(24, ' ') + "FLIGHT---   TACHO UNITS      TIME",
      "        P1              P2                UP DOWN      USED          ENTERED",
      pilots + "1100 1230     1.25" + std::string(11, ' ') + "00:30",
      "",
      ui::footer_text(),
  };
  EXPECT_EQ(report("TACHO.TXT"), expected);
  // Whatever ordering the report needed, no index may stay attached to the caller's table.
  EXPECT_TRUE(t->indexes().empty());
}

TEST_F(TachoReport, NoFileEmptyFileAndDamagedFile) {
  capture();
  TACHO_REP();  // no TACHO.DBF: nothing
  EXPECT_EQ(shots, "");
  // Created and closed at once, so that TACHO_REP finds a valid table without records.
  tacho_file()->close();
  keys("x");
  TACHO_REP();
  EXPECT_TRUE(shown("No Tacho records"));
  // Plain text replaces the valid table. None of the three runs may leave a TACHO.TXT behind.
  club.write("TACHO.DBF", "not a table at all");
  keys("x");
  TACHO_REP();
  EXPECT_TRUE(shown("TACHO.DBF cannot be read: left out"));
  EXPECT_FALSE(club.exists("TACHO.TXT"));
}

}  // namespace
}  // namespace tbk::flylog
