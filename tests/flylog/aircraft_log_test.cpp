/*
 * Checks the text report of one aircraft's flights on a day. Flights are put into the day's log
 * through the fixture, write_aircraft_log turns those of one registration into a file in the club
 * folder, and the file is read back as lines. The file's name is derived from the registration, so
 * that rule is tested here too. The last test goes through ACRAFTLOG, which reads keys while it
 * runs, so they must be queued before the call.
 */
#include "flylog/aircraft_log.h"

#include <gtest/gtest.h>

#include "flylog_fixture.h"
#include "ui/report_file.h"

namespace tbk::flylog {
namespace {

using test::F;

class AircraftLog : public test::FlyLogTest {};

TEST_F(AircraftLog, ATwoSeaterInTakeoffOrderWithItsSummary) {
  // The flights go in out of takeoff order and the report must sort them. DG1 is another aircraft
  // and the 1700 flight is incomplete, so neither is listed or summed: 45 + 20 minutes give 1h 5m,
  // and 11.00 + 5.00 give 16.00.
  aircraft("K21", "ASK21", 'B');
  fly(F().reg("K21").p1("BLOGGS,FRED").p2("SMITH,JOHN").times("1100", "1145").fees("9.00", "2.00"));
  // With no second pilot the flight counts as Solo in the summary. The blank after \xC3 also ends
  // the hex escape; without it the F of Field would be read as another hex digit.
  fly(F().reg("K21")
          .p1("BLOGGS,FRED")
          .times("1000", "1020")
          .paid('Q')
          .details("\xC3 Field landing"));
  fly(F().reg("DG1").p1("GREEN,TOM").times("0900", "1000"));
  fly(F().reg("K21").p1("LATE,LES").times("1700", "").incomplete());
  EXPECT_EQ(write_aircraft_log("K21"), "K21.TXT");
  const std::vector<std::string> expected = {
      "",
      "    Flights for K21 ASK21                Saturday  12/08/23",
      "",
      "               * = paid status:  On (A)ccount.  Che(Q)ue.  Ca(S)h. (V)oucher",
      "",
      "    Reg P1             P2             Class    Launch  Up  h:m  Kms    Fee *",
      "    " + std::string(72, '-'),
      "    K21 Fred Bloggs                   FULL     WINCH  1000   20   0   5.00 Q",
      std::string(65, ' ') + "Field landing",
      "    K21 Fred Bloggs    John Smith     FULL     WINCH  1100   45   0  11.00 A",
      "    " + std::string(72, '-'),
      std::string(57, ' ') + " 1h  5m" + "  " + "   16.00",
      "",
      "          Summary:-",
      "          ----------------      Time    Flights",
      "             Solo >>         " + std::string("    20m") + std::string(9, ' ') + " 1",
      "          P1 Dual >>         " + std::string("    45m") + std::string(9, ' ') + " 1",
      "          " + std::string(63, '-'),
      "",
      "",
      ui::footer_text(),
  };
  EXPECT_EQ(report("K21.TXT"), expected);
}

TEST_F(AircraftLog, SingleSeatersAndAircraftNotInTheList) {
  aircraft("DG1", "DG-300", 'A');
  fly(F().reg("DG1").times("0900", "1000"));
  fly(F().reg("XYZ").times("0900", "0915"));
  write_aircraft_log("DG1");
  EXPECT_EQ(lines_with("DG1.TXT", "Reg ").front(),
            "    Reg Pilot                         Class    Launch  Up  h:m  Kms    Fee *");
  // The total line holds the same time, so back() takes the later match, the summary row, which
  // has no Solo or Dual label for a single-seater.
  EXPECT_EQ(lines_with("DG1.TXT", " 1h  0m").back(),
            std::string(29, ' ') + " 1h  0m" + std::string(9, ' ') + " 1");
  write_aircraft_log("XYZ");
  // With no entry in the aircraft list the type is left blank and the two-seater heading is used.
  EXPECT_EQ(report("XYZ.TXT")[1],
            "    Flights for XYZ " + std::string(15, ' ') + "      Saturday  12/08/23");
  EXPECT_EQ(lines_with("XYZ.TXT", "P1").size(), 1u);  // a two-seater's heading
  write_aircraft_log("ABC");
  EXPECT_EQ(lines_with("ABC.TXT", "No flights"), std::vector<std::string>{"     No flights"});
}

TEST_F(AircraftLog, ARegistrationOnlyEverNamesAFileInTheProgramFolder) {
  // Leading blanks go, and the dots, slash, dollar sign and bracket each become an underscore, so
  // "../" gives three of them and no path. An all-blank registration still yields a name, a single
  // underscore.
  const struct {
    const char* registration;
    const char* file;
  } cases[] = {{"K21", "K21.TXT"}, {" K2", "K2.TXT"},  {"../", "___.TXT"},
               {"a/b", "a_b.TXT"}, {"$(x", "__x.TXT"}, {"   ", "_.TXT"}};
  for (const auto& c : cases) EXPECT_EQ(aircraft_report_name(c.registration), c.file);
  fly(F().reg("../").times("0900", "0915"));
  EXPECT_EQ(write_aircraft_log("../"), "___.TXT");
  EXPECT_TRUE(club.exists("___.TXT"));
}

TEST_F(AircraftLog, ThePickOfTheDaysAircraft) {
  capture();
  keys("x");  // ends the message
  ACRAFTLOG();
  EXPECT_TRUE(shown("No flights"));
  fly(F().reg("K21"));
  // With one aircraft flown there is no pick, so the only key needed is the one that closes the
  // viewer.
  keys("{ESC}");  // the viewer
  ACRAFTLOG();
  EXPECT_TRUE(club.exists("K21.TXT"));
  fly(F().reg("DG1"));
  keys("{DOWN}{ENTER}{ESC}{ESC}");  // DG1, its viewer, then the pick
  ACRAFTLOG();
  EXPECT_TRUE(shown("Pick Aircraft   (ESC aborts)"));
  EXPECT_TRUE(club.exists("DG1.TXT"));
  // A key left over would mean that one of the screens expected above did not appear.
  EXPECT_EQ(keys_left(), 0u);
}

}  // namespace
}  // namespace tbk::flylog
