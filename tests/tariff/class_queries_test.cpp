/*
 * Checks the read-only questions asked about a membership class: which type a member has, whether
 * a class is in use, how pilot statuses and months are named, and what a class's summary report
 * prints. The functions under test work on whatever record the shared tables stand on, so a test
 * first moves lf(), pilots() or launch() and then calls. Menus take their answers from keys queued
 * before the call. The summary tests send the report to a file, close it and compare its lines by
 * index.
 */
#include "tariff/class_queries.h"

#include <gtest/gtest.h>

#include "platform/db/areas.h"
#include "tariff/months.h"
#include "tariff_fixture.h"
#include "ui/report_file.h"

namespace tbk::tariff {
namespace {

class ClassQueries : public test::TariffTest {};

TEST_F(ClassQueries, MemberTypeFromTheMemberRecordThenTheLogThenTheTreasurer) {
  member("SMITH,JOHN", "C");
  member("FREE,SLOT", "E");
  member("NO,SLOT", "Z");
  member("BLANK,CODE", "");
  std::vector<std::string> asked;
  // The log query is replaced by one that notes each name it is asked for, so the test can show
  // which lookups got past the member record.
  set_flown_class_query([&](std::string_view name) -> std::optional<std::string> {
    asked.emplace_back(name);
    if (name == "VISITOR,ANN" || name == "NO,SLOT") return "BGA-DAY";
    return std::nullopt;
  });
  // Both positions are set to known values because the lookup must leave them as it found them,
  // which is checked after the calls.
  pilots().go_to(2);
  db::areas().select(1);
  EXPECT_EQ(MEMBER_TYP("SMITH,JOHN"), "RECIP   ");
  EXPECT_EQ(MEMBER_TYP("FREE,SLOT"), std::string(8, ' ')) << "a free slot's name";
  EXPECT_EQ(MEMBER_TYP("NO,SLOT"), "BGA-DAY ") << "a code no slot has";
  EXPECT_EQ(MEMBER_TYP("VISITOR,ANN", false), "BGA-DAY ") << "a P2 never in the member list";
  // With false as second argument no menu is opened: when neither record nor log has an answer,
  // the result is a question mark padded to eight characters.
  EXPECT_EQ(MEMBER_TYP("BLANK,CODE", false), "?       ");
  EXPECT_EQ(MEMBER_TYP("STRANGER,SAM", false), "?       ");
  // SMITH,JOHN and FREE,SLOT are absent: once a code matches a slot the search is over, even if
  // that slot's name is blank. A blank code matches nothing, so BLANK,CODE does reach the log.
  EXPECT_EQ(asked,
            (std::vector<std::string>{"NO,SLOT", "VISITOR,ANN", "BLANK,CODE", "STRANGER,SAM"}));
  EXPECT_EQ(pilots().recno(), 2u);
  EXPECT_EQ(db::areas().selected(), 1);

  // Asked: the classes in name order, BGA-DAY FULL RECIP TRIAL; the second is chosen.
  std::string title;
  term::console().keyboard().on_read([&](int) { title = term::console().screen().row_text(5); });
  keys("{DOWN}{ENTER}");
  EXPECT_EQ(MEMBER_TYP("STRANGER,SAM"), "FULL    ");
  EXPECT_NE(title.find("Select Member type for STRANGER,SAM"), std::string::npos) << title;
}

TEST_F(ClassQueries, MemberTypeWithNoClassInUseAsksNothing) {
  // With slots 1 to 20 unnamed there is no class to offer. No keys are queued, since the call has
  // to return without reading one.
  for (std::uint32_t r = 1; r <= 20; ++r) set_class(r, "MEMBER", "");
  EXPECT_EQ(MEMBER_TYP("STRANGER,SAM"), "?       ");
}

TEST_F(ClassQueries, AClassIsUsedWhenAMemberCarriesItsCode) {
  // MC_USED answers for the class record lf() stands on, here slot 1 with code A.
  lf().go_to(1);
  EXPECT_FALSE(MC_USED());
  member("SMITH,JOHN", "A");
  member("BLANK,CODE", "");
  EXPECT_TRUE(MC_USED());
  // Slot 2's code is carried by nobody, so the search runs through the members without a match and
  // must still come back to record 1.
  pilots().go_to(1);
  lf().go_to(2);
  EXPECT_FALSE(MC_USED());
  // BLANK,CODE has an empty code too, so a plain comparison of the two codes would wrongly count
  // this class as used.
  set_class(2, "CODE", "");
  EXPECT_FALSE(MC_USED()) << "a blank code is nobody's";
  EXPECT_EQ(pilots().recno(), 1u);
}

TEST_F(ClassQueries, PilotStatusNamesAndMenu) {
  // Valid statuses run from 1 to 12; 0 and 13 are the nearest values outside and give the
  // placeholder.
  EXPECT_EQ(PILOT_STAT(0), " ? ");
  EXPECT_EQ(PILOT_STAT(1), "Passenger");
  EXPECT_EQ(PILOT_STAT(5), "Early Single-seater");
  EXPECT_EQ(PILOT_STAT(12), "Full Cat");
  EXPECT_EQ(PILOT_STAT(13), " ? ");
  term::Screen shown;
  term::console().keyboard().on_read([&](int) { shown = term::console().screen(); });
  // Esc is ignored here, so {DOWN} moves from the default 4 to 5 and {ENTER} returns 5. Status n
  // stands on row 4 + n, which puts Passenger on row 5 and Full Cat on row 16.
  keys("{ESC}{DOWN}{ENTER}");
  EXPECT_EQ(PILOT_STAT("SMITH,JOHN", 4), 5) << "no Esc; opened on the default";
  EXPECT_NE(shown.row_text(4, 39, 41).find(" Status for JOHN SMITH? "), std::string::npos);
  EXPECT_EQ(shown.row_text(5, 41, 9), "Passenger");
  EXPECT_EQ(shown.row_text(16, 41, 8), "Full Cat");
}

TEST_F(ClassQueries, MonthNamesAndTheMonthQuestion) {
  EXPECT_EQ(NTOCMONTH(1), "JANUARY");
  EXPECT_EQ(NTOCMONTH(9), "SEPTEMBER");
  EXPECT_EQ(NTOCMONTH(12), "DECEMBER");
  EXPECT_EQ(NTOCMONTH(0), "?  ");
  EXPECT_EQ(NTOCMONTH(13), "?  ");
  // The last argument is the month the menu opens on: one {DOWN} from 11 returns 12. Esc returns
  // 0, not the month it opened on.
  keys("{DOWN}{ENTER}");
  EXPECT_EQ(SET_MONTH(5, 10, "Renewable when?", 11), 12);
  keys("{ESC}");
  EXPECT_EQ(SET_MONTH(5, 10, "Renewable when?", 4), 0);
}

// The summary lines of the current class, without the report's leading line end.
class ClassStatus : public test::TariffTest {
 protected:
  // Runs LF_STATUS for one slot into a file and splits the result. The report has to be closed
  // before the file is read, or lines could be lacking.
  std::vector<std::string> status_lines(std::uint32_t slot) {
    lf().go_to(slot);
    ui::SET_PRNT("STATUS.TXT");
    LF_STATUS();
    ui::close_report();
    std::string text = club.read("STATUS.TXT");
    std::vector<std::string> out;
    // Each line end found starts a new entry, so text before the first one is dropped:
    // "\r\nA\r\nB" gives A and B.
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) {
      at += 2;
      const std::size_t end = text.find("\r\n", at);
      out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return out;
  }
};

TEST_F(ClassStatus, PlainClassInFull) {
  set_class(1, "F1", "7.5");
  // Positions in this list are the indexes the next test uses: 1 to 5 are the joinup questions, 7
  // to 10 the rates, 11 the fee heading and 12 onwards the launch types.
  const std::vector<std::string> expect{
      "       QUESTIONS ASKED AT JOINUP TIME:",
      "          Address & phone are not required to be entered at joinup time.",
      "          Flying status asked for.  (Selected from Pre-solo, Bronze etc.)",
      "          No launch type asked for, defaults to ANY.",
      "          No Proxy Payer asked for. (Fees charged to P1, or P2 if dual.)",
      "          No Party joinup option is offered.",
      "       RATES APPLIED:",
      "          No Soaring fees.",
      "          No Soaring discount.",
      "          No Off-peak rates.",
      "          No VAT.",
      "       LAUNCH FEES:",
      "          WINCH          7.50",
      "          A/T 1500       0.00",
      "          A/T 2000       0.00",
      "          A/T 2500       0.00",
      "          A/T 3000       0.00",
      "     " + std::string(68, '*'),
  };
  EXPECT_EQ(status_lines(1), expect);
}

TEST_F(ClassStatus, EachSettingHasItsLine) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> set;
    // Zero-based index into status_lines(), where the heading about joinup questions is 0.
    std::size_t line;
    std::string text;
  };
  // Some cases pin down precedence: FORCEPROXY works without PARENTPAY, RATETWO replaces the
  // soaring fee line, and OPL alone changes nothing while OFFPEAK is unset.
  const Case cases[] = {
      {{{"CONTACT", "T"}}, 1, "          Address & phone must be entered at joinup time."},
      {{{"STATUS", "7"}}, 2, "          Flying status not asked, defaults to Bronze."},
      {{{"STATUS", "13"}}, 2, "          Flying status not asked, defaults to  ? ."},
      {{{"LTYPE", "T"}}, 3, "          Launch type asked for.    (Selected from launch types.)"},
      {{{"PARENTPAY", "T"}},
       4,
       "          Proxy Payer option offered.    (Selected from members.)"},
      {{{"PARENTPAY", "T"}, {"FORCEPROXY", "T"}},
       4,
       "          Proxy Payer is forced.    (Selected from members.)"},
      {{{"FORCEPROXY", "T"}}, 4, "          Proxy Payer is forced.    (Selected from members.)"},
      {{{"PARTY", "T"}}, 5, "          Party joinup option is offered."},
      {{{"RATETWO", "RECIP"}},
       7,
       "      **  First flight is charged as below, then at RECIP member rate."},
      {{{"SOAR", "T"}}, 7, "          Soaring fees as setup in GLIDERS above."},
      {{{"DISCNT", "15"}}, 8, "          Soaring discount of  15%."},
      {{{"OFFPEAK", "T"}, {"OPL", "90"}, {"OPS", "5"}},
       9,
       "          Off-peak rates  90% launch   5% soaring."},
      {{{"OPL", "90"}}, 9, "          No Off-peak rates."},
      {{{"LTAX", "T"}}, 10, "          VAT."},
      {{{"SOAR", "T"}}, 11, "       LAUNCH FEES:               Soaring fees applied after (mins)"},
      {{{"SOAR", "T"}, {"F2", "30"}}, 13, "          A/T 1500      30.00         7"},
  };
  launch().go_to(2);
  // The field's suffix matches class slot 3, which every case below uses; the 7 appears only in
  // the last case, in the minutes column for A/T 1500.
  launch().put_num("FREEM_03", 7);
  launch().commit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    lf().go_to(3);
    // Blanking the slot keeps one case's settings from leaking into the next; code and name are
    // then put back.
    lf().blank_record();
    lf().put_str("CODE", "C");
    lf().put_str("MEMBER", "RECIP");
    lf().commit();
    for (const auto& [field, value] : c.set) set_class(3, field, value);
    const auto lines = status_lines(3);
    ASSERT_GT(lines.size(), c.line);
    EXPECT_EQ(lines[c.line], c.text);
  }
}

TEST_F(ClassStatus, LaunchLinesSkipFreeSlotsAndFollowFCode) {
  launch().go_to(2);
  // A launch type without a name gets no line, so the report shrinks from 18 lines to 17 and A/T
  // 2000 moves up to index 13.
  launch().put_str("TYPE", "");
  launch().go_to(3);
  launch().put_str("F_CODE", "F5");  // the launch point's own pairing for this slot
  launch().go_to(4);
  launch().put_str("F_CODE", "JAN");  // not a fee field: the slot's own
  launch().commit();
  set_class(1, "F3", "3");
  set_class(1, "F4", "4");
  set_class(1, "F5", "5");
  set_class(1, "JAN", "99");
  const auto lines = status_lines(1);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[12], "          WINCH          0.00");
  // Slot 3 is charged from F5 through its F_CODE, so its own F3 of 3 is not used. Slot 4 names
  // JAN, which is no fee field, and falls back to F4 instead of printing 99.
  EXPECT_EQ(lines[13], "          A/T 2000       5.00");
  EXPECT_EQ(lines[14], "          A/T 2500       4.00");
  EXPECT_EQ(lines[15], "          A/T 3000       5.00");
}

}  // namespace
}  // namespace tbk::tariff
