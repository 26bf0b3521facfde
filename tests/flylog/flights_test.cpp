/*
 * Checks the parts the flying reports have in common: reading the log into Flight values, laying
 * out a flight and its remark as fixed-width text, reading clock times, putting flights in takeoff
 * order and testing a table's fields. These are called directly, on flights or tables made for the
 * purpose. The last test instead runs the report writers themselves over garbled times and odd
 * names, and asks that each still leaves a file of more than five lines.
 */
#include "flylog/flights.h"

#include <gtest/gtest.h>

#include "flylog/aircraft_log.h"
#include "flylog/charges_breakdown.h"
#include "flylog/daily_log.h"
#include "flylog/launch_logs.h"
#include "flylog/launch_summary.h"
#include "flylog/personal_flights.h"
#include "flylog/receipt_summary.h"
#include "flylog_fixture.h"

namespace tbk::flylog {
namespace {

using test::F;

class Flights : public test::FlyLogTest {};

// A blank and 'F' both come out as A, so code that has to tell the two apart needs the paid field
// itself and not this letter.
TEST_F(Flights, PaidStatusLetterTakesBlankAndFAsAccount) {
  const struct {
    char paid;
    char letter;
  } cases[] = {{' ', 'A'}, {'F', 'A'}, {'A', 'A'}, {'Q', 'Q'}, {'S', 'S'}, {'V', 'V'}, {'D', 'D'}};
  for (const auto& c : cases) {
    Flight f;
    f.paid = c.paid;
    EXPECT_EQ(paid_letter(f), c.letter) << "PAID '" << c.paid << "'";
  }
}

TEST_F(Flights, FlightLineAndRemark) {
  fly(F().reg("K21")
          .p1("BLOGGS,FRED")
          .p2("SMITH,JOHN")
          .cls("FULL")
          .launch("AEROTOW")
          .times("1005", "1212")
          .fees("12.50", "3.25")
          .kms(120)
          .paid('Q')
          .details("\xC3      Wave to 12000"));
  fly(F().details("\xC3"));               // the tee alone: no remark
  fly(F().details("Cross-country 300"));  // an ordinary remark is not a remark line
  const std::vector<Flight> flights = log_flights();
  ASSERT_EQ(flights.size(), 3u);
  // The launch type is cut to six letters, 1005 to 1212 gives 2:07, and 12.50 + 3.25 gives 15.75.
  // The flag only puts a blank before the paid letter.
  EXPECT_EQ(flight_line(flights[0], false),
            "K21 Fred Bloggs    John Smith     FULL     AEROTO 1005 2:07 120  15.75Q");
  EXPECT_EQ(flight_line(flights[0], true),
            "K21 Fred Bloggs    John Smith     FULL     AEROTO 1005 2:07 120  15.75 Q");
  // The blanks between the mark and the text are dropped, so a remark starts at the same column
  // however many were typed.
  EXPECT_EQ(remark_line(flights[0]), std::string(65, ' ') + "Wave to 12000");
  EXPECT_EQ(remark_line(flights[1]), "");
  EXPECT_EQ(remark_line(flights[2]), "");
}

// The value is the digits taken as one hhmm number: "9:30" gives 930, not 570 minutes, so two
// values cannot be subtracted to get a duration. Text without a time gives 0.
TEST_F(Flights, ClockValuesReadAsMinutesAreRead) {
  const struct {
    const char* time;
    int value;
  } cases[] = {{"1430", 1430},  {"0905", 905}, {" 930", 930}, {"9:30", 930},
               {"14:30", 1430}, {"    ", 0},   {"ab", 0},     {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(clock_value(c.time), c.value) << '"' << c.time << '"';
}

TEST_F(Flights, TakeoffOrderPutsTheLogBackAsItWas) {
  fly(F().reg("AAA").times("1400", "1410"));
  // The blank in front of 930 sorts before any digit, which places this flight ahead of 1100 even
  // when times are compared as text.
  fly(F().reg("BBB").times(" 930", "1000").incomplete());
  fly(F().reg("CCC").times("1100", "1130"));
  // Stands on a record that is neither first nor last, so that a position put back can be told
  // from a mere return to either end.
  c_log().go_to(2);
  std::vector<std::string> order;
  for (const Flight& f : takeoff_flights("UP")) order.push_back(f.glider);
  EXPECT_EQ(order, (std::vector<std::string>{"BBB", "CCC", "AAA"}));
  order.clear();
  // With the second argument true the incomplete flight BBB is left out.
  for (const Flight& f : takeoff_flights("UP", true)) order.push_back(f.glider);
  EXPECT_EQ(order, (std::vector<std::string>{"CCC", "AAA"}));
  // The log table is shared, so takeoff_flights must leave the current record as it was and no
  // order, filter or index behind; any of these would change what later code finds in the log.
  EXPECT_EQ(c_log().recno(), 2u);
  EXPECT_EQ(c_log().order(), nullptr);
  EXPECT_FALSE(c_log().has_filter());
  EXPECT_TRUE(c_log().indexes().empty());
}

// An empty problem means the table fits. The two altered layouts, one lacking a field and one
// holding a fee as text, must each be reported with the name of the field at fault.
TEST_F(Flights, LayoutProblemsNameTheField) {
  db::Layout without_done = store::c_log_layout();
  std::erase_if(without_done, [](const db::FieldSpec& f) { return f.name == "DONE"; });
  db::Layout text_fee = store::c_log_layout();
  for (db::FieldSpec& f : text_fee)
    if (f.name == "L_F") f = {"L_F", 'C', 6, 0};
  const struct {
    db::Layout layout;
    std::string problem;
  } cases[] = {{store::c_log_layout(), ""},
               {without_done, "no field DONE"},
               {text_fee, "L_F is not numeric"}};
  for (const auto& c : cases) {
    auto t = db::Table::create(club.path("T.DBF"), c.layout);
    EXPECT_EQ(flight_layout_problem(*t), c.problem);
  }
}

TEST_F(Flights, GarbledTimesAndOutsideTextNeverStopAReport) {
  // Each pair makes one flight: empty times, letters, hours beyond the clock, signs, and values
  // cut short at the colon.
  const char* times[][2] = {{"", ""},      {"ab", "cd"},   {"9999", "0000"}, {"-1", "-2"},
                            {"2500", "0"}, {"12:3", "1:"}, {"0000", "2400"}};
  for (const auto& t : times)
    fly(F().reg("$(X")
            .p1("`rm -rf`,X")
            .p2("../..,Y")
            .pays("A;B|C,D")
            .launch("W/N")
            .tug("../T")
            .times(t[0], t[1]));
  // The entry and the receipt carry the same odd name as the flights' payer, so the charges and
  // receipt reports meet it as well.
  add(test::E("A;B|C,D").dr("1.00").c('T').st('L').on(test::kFlyDay));
  receipt("A;B|C,D", "1.00", 'S');
  write_daily_log();
  write_launch_type_log("W/N");
  write_aerotow_log();
  write_aircraft_log("$(X");
  EXPECT_TRUE(write_launch_summary());
  write_charges_breakdown();
  write_receipt_summary();
  write_today("`rm -rf`,X");
  for (const char* file : {"DLS.TXT", "L_TYPE.TXT", "ATOWS.TXT", "__X.TXT", "LAUNCH.TXT",
                           "LOG_RECN.TXT", "DCR.TXT", "TODAY.TXT"})
    EXPECT_GT(report(file).size(), 5u) << file;
  // A garbled time does not drop a launch: all seven pairs are counted.
  EXPECT_EQ(lines_with("DLS.TXT", "Total launches"),
            std::vector<std::string>{"   Total launches 7"});
}

}  // namespace
}  // namespace tbk::flylog
