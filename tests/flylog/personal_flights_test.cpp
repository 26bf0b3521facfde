/*
 * Checks the lists of people drawn from the working log, the personal report TODAY.TXT and the
 * screen that picks a person for it. The lists gather names from the flights, write_today()
 * reports on one name, and REVIEW() joins the two by offering the day's names and showing the
 * chosen one's flights. A person can be P1, P2 or the payer of a flight, and the tests keep these
 * roles apart because they decide whether time, a fee or both are counted.
 */
#include "flylog/personal_flights.h"

#include <gtest/gtest.h>

#include "flylog/flylog_state.h"
#include "flylog/log_people.h"
#include "flylog_fixture.h"
#include "ui/report_file.h"

namespace tbk::flylog {
namespace {

using test::F;
using Names = std::vector<std::string>;

class PersonalFlights : public test::FlyLogTest {};

// The lists hold names padded to 15 characters, so the expected names must be padded too or they
// would not compare equal.
std::string name15(std::string_view n) { return db::PADR(n, 15); }

TEST_F(PersonalFlights, PayersAndTheUnpaid) {
  fly(F().p1("SMITH,JOHN").p2("BLOGGS,FRED").pays("JONES,ANN").paid('S'));
  fly(F().p1("BLOGGS,FRED"));
  fly(F().p1("LATE,LES").incomplete());  // not complete: no payer, but unpaid
  fly(F().p1("GREEN,TOM").pays("SMITH,JOHN"));
  // Despite its name the list holds pilots as well as payers: P1, P2, then the payer of each
  // complete flight, each name once and in order of first appearance. The first flight alone gives
  // SMITH, BLOGGS and JONES.
  EXPECT_EQ(PAYERS(), (Names{name15("SMITH,JOHN"), name15("BLOGGS,FRED"), name15("JONES,ANN"),
                             name15("GREEN,TOM")}));
  // Here only the payer of a flight with a blank paid status counts: Tom Green flew, but his
  // flight is charged to John Smith.
  EXPECT_EQ(NOT_PAIDS(), (Names{name15("BLOGGS,FRED"), name15("LATE,LES"), name15("SMITH,JOHN")}));
}

TEST_F(PersonalFlights, AThirdPersonsFlightIsListedWithoutAFeeAndCountsInTheTime) {
  fly(F().reg("K21")
          .p1("SMITH,JOHN")
          .p2("BLOGGS,FRED")
          .pays("JONES,ANN")
          .launch("WINCH")
          .times("1000", "1030")
          .fees("8.00", "0")
          .paid('S'));
  fly(F().reg("K8").p1("BLOGGS,FRED").launch("WINCH").times("1100", "1245").fees("5.00", "6.50"));
  fly(F().reg("K13")
          .p1("BLOGGS,FRED")
          .p2("NEW,NORA")
          .launch("AEROTOW")
          .times("1400", "1500")
          .fees("20.00", "4.00")
          .paid('Q'));
  fly(F().reg("K8").p1("BLOGGS,FRED").times("1700", "").incomplete());
  // The time adds up the three complete flights, 30m + 1h 45m + 1h 0m = 3h 15m. The fees leave out
  // the 8.00 that Ann Jones paid: 11.50 + 24.00 = 35.50. The incomplete flight at 1700 is not
  // listed.
  write_today("BLOGGS,FRED");
  const std::string rule = "     " + std::string(71, '-');
  const std::vector<std::string> expected = {
      "     Fred Bloggs on Saturday  12/08/23",
      "",
      "",
      "     Date   Glider  P1              P2              Launch      Time     Fee",
      rule,
      "     12/08/23  K21  John Smith      Fred Bloggs     WINCH        30m        ",
      "     12/08/23  K8   Fred Bloggs                     WINCH     1h 45m   11.50",
      "     12/08/23  K13  Fred Bloggs     Nora New        AEROTOW   1h  0m   24.00 Q",
      rule,
      std::string(61, ' ') + " 3h 15m" + "   35.50",
      "",
      "     Flying Summary:-",
      "     ----------------      Time    Flights",
      "        Solo >>          1h 45m          1",
      "          P2 >>             30m          1",
      "     P1 Dual >>          1h  0m          1",
      rule,
      "",
      "",
      ui::footer_text(),
  };
  EXPECT_EQ(report("TODAY.TXT"), expected);
  write_today("JONES,ANN");  // paid but did not fly: the fee, no time
  EXPECT_EQ(
      lines_with("TODAY.TXT", "K21"),
      Names{"     12/08/23  K21  John Smith      Fred Bloggs     WINCH        30m    8.00 S"});
  // The summary by Solo, P2 and P1 Dual is left out for someone who flew in none of these roles.
  EXPECT_TRUE(lines_with("TODAY.TXT", ">>").empty());
  write_today("NOBODY,NED");
  EXPECT_EQ(lines_with("TODAY.TXT", "No flights"), Names{"     No flights"});
}

TEST_F(PersonalFlights, ThePickOfTheDaysPeople) {
  capture();
  keys("x");
  REVIEW();
  EXPECT_TRUE(shown("Nobody.   Press a key"));
  fly(F().p1("SMITH,JOHN").p2("BLOGGS,FRED"));
  shots.clear();
  keys("{DOWN}{ENTER}{ESC}{ESC}");  // the second name sorted, its flights, then the pick
  REVIEW();
  EXPECT_TRUE(shown(" Review Flights for "));
  EXPECT_EQ(report("TODAY.TXT").front(), "     John Smith on Saturday  12/08/23");
  // The position in the pick counts from 1 and is still held after the pick is left.
  EXPECT_EQ(flylog_state().person_item, 2);
  EXPECT_EQ(keys_left(), 0u);
}

}  // namespace
}  // namespace tbk::flylog
