// The system setup summary, from a club as its first start leaves it and from clubs set up
// section by section.
#include "maint/setup_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "accounts/archive_files.h"
#include "app/app_fixture.h"
#include "app/start.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/xbase.h"
#include "platform/os/system_info.h"
#include "platform/os/text_file.h"
#include "platform/term/cp437.h"
#include "store/filecheck.h"
#include "store/open_tables.h"
#include "store/parms_record.h"
#include "support/field_text.h"

namespace tbk::maint {
namespace {

using Lines = std::vector<std::string>;

// Gives the tests a seeded club, helpers that store field values as text, and the written report
// as lines to compare. Tests change the tables first and then call summary(), which runs the
// report once for each call.
class SetupSummaryTest : public test::AppTest {
 protected:
  // A club whose tables were made and seeded, open as the program keeps them.
  void open_club() {
    // The order matters: the table files must exist before they can be opened, and the parameter
    // record is written through an open table.
    store::FILECHECK();
    store::OPEN_DBF_N();
    set_parms({{"SOAR_BASE", "1"}});  // as start-up leaves a new club
    ui::settings().CLUB_NAME = "DOWNLAND GLIDING CLUB";
  }
  db::Table& table(const char* alias) { return db::areas().require(alias); }

  using Fields = std::initializer_list<std::pair<std::string_view, std::string_view>>;
  // Stores the fields into the current record, each given as text ("T"/"F" for logical ones).
  static void set(db::Table& t, Fields fields) {
    // The commit comes once, after the last field, so the record is written out complete before
    // the report reads it.
    for (const auto& [field, value] : fields) test::put_field_text(t, field, value);
    t.commit();
  }
  void set_parms(Fields fields) { set(store::parms_record(), fields); }
  // Leaves the pointer on the new record. Fields not named keep their blank values, which some
  // tests count on.
  void append(const char* alias, Fields fields) {
    db::Table& t = table(alias);
    t.append_blank();
    set(t, fields);
  }
  void set_every(const char* alias, Fields fields) {
    db::Table& t = table(alias);
    // Goes by record number, not by index, so storing a key field cannot make the loop skip or
    // repeat a record. The pointer ends on the last record, so a caller that wants another one
    // must move there itself.
    for (std::uint32_t r = 1; r <= t.reccount(); ++r) {
      t.go_to(r);
      set(t, fields);
    }
  }

  // SETUP_SUMM's file as lines in UTF-8: every line is written as CR LF + text.
  Lines summary() {
    // The key has to be queued before the call, because SETUP_SUMM does not return until the
    // viewer it opens is left.
    keys("{ESC}");  // leaves the report viewer
    SETUP_SUMM();
    const std::string text = club.read("SETUP.TXT");
    Lines out;
    // A report that starts differently comes back as this one marker line, so the comparison in
    // the test fails with a readable reason.
    if (text.rfind("\r\n", 0) != 0) return {"(no leading CR LF)"};
    // Starts after the leading CR LF. For CR LF "A" CR LF "B" the lines are "A" and "B"; a CR LF
    // at the very end gives one more, empty line. On the last line next is npos, and substr cuts
    // the oversized count at the end of the text.
    for (std::size_t at = 2;;) {
      const std::size_t next = text.find("\r\n", at);
      // The report's bytes are in code page 437, so the pound sign has to be converted before it
      // can match the UTF-8 literals in the tests.
      out.push_back(term::cp437_to_utf8(text.substr(at, next - at)));
      if (next == std::string::npos) return out;
      at = next + 2;
    }
  }
  // The lines from the heading up to the next empty line.
  static Lines section(const Lines& lines, std::string_view heading) {
    // The heading must equal a whole line, leading spaces included, and is itself the first line
    // returned. It may be any line, so a test can start partway through a block. If it is not
    // found the result is empty.
    Lines out;
    auto it = std::find(lines.begin(), lines.end(), heading);
    // A line made of spaces is not empty and does not end the section; the address test relies on
    // this for its unused address lines.
    for (; it != lines.end() && !it->empty(); ++it) out.push_back(*it);
    return out;
  }
  // Compares whole lines, not parts of them, so spacing and padding count too.
  static bool has(const Lines& lines, std::string_view text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
};

// A golden file of tests/maint/golden (UTF-8, LF lines); "{OS}" stands for the machine's own
// name and release.
Lines golden(std::string_view name) {
  // A file that cannot be opened gives no lines, and the golden test then reports "(missing)" as
  // the wanted text of every line.
  std::ifstream in(std::filesystem::path(TBK_SOURCE_DIR) / "tests/maint/golden" /
                   std::string(name));
  Lines out;
  for (std::string line; std::getline(in, line);) {
    // Replaces the first "{OS}" of a line; a second one on the same line would stay as it is.
    if (const auto at = line.find("{OS}"); at != std::string::npos)
      line.replace(at, 4, os::operating_system_name());
    out.push_back(line);
  }
  return out;
}

TEST_F(SetupSummaryTest, FirstStartClubMatchesTheGoldenSummary) {
  // Club name; the no-link welcome's key; Esc (to QUIT) and Enter; yes to "QUIT?".
  keys("Downland Gliding Club{ENTER}x{ESC}{ENTER}{ENTER}");
  ASSERT_EQ(app::C_LOG("/F"), 0);
  // The report reads the open tables, so they are opened again here after the whole session run by
  // C_LOG has ended.
  store::OPEN_DBF_N();
  const Lines got = summary();
  const Lines want = golden("first_start_setup.txt");
  // Runs to the longer of the two lists, so a line too many or too few shows up as "(missing)"
  // with its number, not as a read past the end.
  for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i)
    EXPECT_EQ(i < got.size() ? got[i] : "(missing)", i < want.size() ? want[i] : "(missing)")
        << "line " << i + 1;
}

TEST_F(SetupSummaryTest, ParameterRecordInWords) {
  open_club();
  set_parms({{"NAME", "Downland Gliding Club"},
             {"ADDR1", "J Smith"},
             {"ADDR2", "1 High Street"},
             {"ADDR5", "Tel 01234 567890"},
             {"SOUND", "F"},
             {"DRV_LET", "E"},
             {"AUTOSET", "Y"},
             {"M_SENS", "5"},
             {"L_SPARE1", "F"},
             {"CHQ_MIN", "10"},
             {"SURCHGE", "0.5"},
             {"LCHK_NUM", "T"},
             {"FINE", "2.5"},
             {"PAY_EXACT", "T"},
             {"TAX", "17.5"},
             {"MAXCRED", "250"},
             {"MAXDEBT", "1234.5"}});
  const Lines got = summary();
  // The continuation lines are indented by 28, the width of "Treasurer's address " with its 8
  // leading spaces. ADDR3 and ADDR4 are not set here, yet each keeps its line of 28 spaces, so
  // ADDR5 stays on the fifth line.
  EXPECT_EQ(section(got, "        Treasurer's address J Smith"),
            (Lines{"        Treasurer's address J Smith", std::string(28, ' ') + "1 High Street",
                   std::string(28, ' '), std::string(28, ' '),
                   std::string(28, ' ') + "Tel 01234 567890"}));
  // The drive letter and the auto-set state share one line.
  EXPECT_EQ(section(got, "        Sound prompts are set OFF"),
            (Lines{"        Sound prompts are set OFF", "        Link drive set to E: Auto set ON",
                   "        Mouse sensitivity (MSDOS) 5",
                   "              (99 least sensitive,  1 most sensitive)"}));
  EXPECT_TRUE(has(got, "        Current setup is to copy the files."));
  // Amounts are printed with two decimals and aligned on the right: 10 becomes 10.00, 0.5 becomes
  // 0.50 and 2.5 becomes 2.50.
  EXPECT_EQ(section(got, "     PAYMENTS:   (Setup in Main Menu/SETUP/Payment Rules...)"),
            (Lines{"     PAYMENTS:   (Setup in Main Menu/SETUP/Payment Rules...)",
                   "        Taking Payments at the Logkeeping System is ENABLED.",
                   "        Minimum cheque payment for no surcharge  10.00",
                   "        Value of cheque surcharge                 0.50",
                   "        Cheque numbers will be shown in CASH BOX report.",
                   "        Fine for non-payment on day               2.50"}));
  EXPECT_EQ(section(got, "        Banking Receipts may be paid in using the Treasurers system."),
            (Lines{"        Banking Receipts may be paid in using the Treasurers system.",
                   "        Payment Mode is set for NO Up-Front Payments.",
                   "        VAT is set at                            17.50%"}));
  // Here the amounts follow the pound sign without padding or a thousands separator, so 1234.5
  // becomes £1234.50.
  EXPECT_EQ(
      section(got, "     CREDIT DEBIT LIMITS:"),
      (Lines{"     CREDIT DEBIT LIMITS:",
             "        Warnings will be given, in this program only, for accounts:",
             "        If in credit by over £250.00", "        If in debt   by over £1234.50"}));
}

// A surcharge and a fine are stored on purpose: comparing the whole section proves that NO_PAY
// keeps their lines out even when they have values.
TEST_F(SetupSummaryTest, BlockedPaymentsSayNothingOfChequesOrFines) {
  open_club();
  set_parms({{"NO_PAY", "T"}, {"SURCHGE", "0.5"}, {"FINE", "2.5"}, {"XS_DEF", "F"}});
  const Lines got = summary();
  EXPECT_EQ(section(got, "     PAYMENTS:   (Setup in Main Menu/SETUP/Payment Rules...)"),
            (Lines{"     PAYMENTS:   (Setup in Main Menu/SETUP/Payment Rules...)",
                   "        Taking Payments at the Logkeeping System is blocked."}));
  EXPECT_TRUE(has(got, "        Up-Front Banking Receipts are assigned to FLYING"));
}

TEST_F(SetupSummaryTest, LastArchiveDateOnlyWithAnArchivePeriodAndADateFile) {
  struct Case {
    const char* name;
    int arc_days;
    const char* date_file;  // nullptr: none
    Lines want;
  };
  // A period of 0 means manual, and then the date is left out even though its file exists. Other
  // periods are printed three wide, so 30 gets a leading space and 180 does not.
  const Case cases[] = {
      {"manual, with a date file", 0, "_LP.LPD", {"        Set to Manual"}},
      {"auto, with a date file",
       30,
       "_LP.LPD",
       {"        Set to Auto-remind in  30 day periods.", "        Last archived on 01/03/23"}},
      {"auto, the file in lower case",
       180,
       "_lp.lpd",
       {"        Set to Auto-remind in 180 day periods.", "        Last archived on 01/03/23"}},
      {"auto, no date file", 30, nullptr, {"        Set to Auto-remind in  30 day periods."}},
  };
  open_club();
  for (const Case& c : cases) {
    // The cases share one club folder. Both spellings are removed so that a date file from the
    // case before cannot be found; removing a file that is not there does no harm.
    for (const char* f : {"_LP.LPD", "_lp.lpd"}) std::filesystem::remove(club.path(f));
    // The spaces and line end after the date must not reach the report, where the expected line
    // stops at 01/03/23.
    if (c.date_file) os::write_text_file(club.path(c.date_file), "01/03/23  \r\n");
    set_parms({{"ARC_DAYS", std::to_string(c.arc_days)}});
    Lines want = {"     ACCOUNT ARCHIVING:", "        Setup in Main Menu/SETUP"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(section(summary(), "     ACCOUNT ARCHIVING:"), want) << c.name;
  }
}

TEST_F(SetupSummaryTest, VatWarningOnlyForVatableItemsWithoutVat) {
  struct Case {
    const char* name;
    bool lvat, vatable_items, warning;
  };
  // The warning needs both conditions: at least one vatable item and LVAT off.
  const Case cases[] = {
      {"VAT configured, vatable items", true, true, false},
      {"no VAT, no vatable items", false, false, false},
      {"no VAT, vatable items", false, true, true},
  };
  open_club();
  const Lines warning = {"", "     WARNING ITEMS ABOVE ARE VATABLE, BUT SYSTEM IS SET FOR NO VAT.",
                         "     " + std::string(62, '*'), ""};
  for (const Case& c : cases) {
    // The rate is 20 in every case, so it is LVAT and not a zero rate that decides between the two
    // VAT lines.
    set_parms({{"LVAT", c.lvat ? "T" : "F"}, {"TAX", "20"}});
    // Clears the flag on all items first, since the case before may have set it and the tables are
    // shared.
    set_every("ITEMS", {{"VATABLE", "F"}});
    if (c.vatable_items) {
      // set_every left the pointer on the last record, so the one vatable item has to be picked
      // explicitly.
      table("ITEMS").go_to(2);
      set(table("ITEMS"), {{"VATABLE", "T"}});
    }
    const Lines got = summary();
    EXPECT_TRUE(has(got, c.lvat ? "        VAT is set at                            20.00%"
                                : "        System is not configured for VAT."))
        << c.name;
    // The item line piece by piece: 8 spaces, the name padded to 20, 5 spaces, the price in 8
    // columns, then 23 spaces where this item has nothing to show.
    const std::string map_line = "        " + db::PADR("Map", 20) + std::string(5, ' ') +
                                 "   12.00" + std::string(3 + 12 + 8, ' ');
    // Map is the last item listed, so what follows its line is either the warning block or the
    // empty line that ends the list.
    const auto last_item = std::find(got.begin(), got.end(), map_line);
    ASSERT_NE(last_item, got.end()) << c.name;
    // Takes four lines when the warning is due (empty, text, asterisks, empty) and otherwise just
    // the one empty line.
    const Lines after(last_item + 1, last_item + 1 + (c.warning ? 4 : 1));
    EXPECT_EQ(after, c.warning ? warning : Lines{""}) << c.name;
    // Looks through the whole report as well, so a warning printed in some other place would also
    // fail the test.
    EXPECT_EQ(has(got, warning[1]), c.warning) << c.name;
  }
}

TEST_F(SetupSummaryTest, AircraftInClassOrderWithEngineAndDualSoloRates) {
  open_club();
  // The three aircraft are added out of class order (C, H, A) to show that the report sorts them
  // by DESC. In this one, PERIOD1 to RATE3 appear under "Dual:" and the fields starting with D
  // under "Solo:", as the differing numbers show.
  append("GLIDERS", {{"G_NUM", "MG1"},
                     {"G_TYPE", "FALKE"},
                     {"DESC", "C"},
                     {"PIL_STAT", "8"},
                     {"SLMGTACHO", "1.5"},
                     {"L_LFEE", "T"},
                     {"DUAL_RATE", "T"},
                     {"PERIOD1", "30"},
                     {"RATE1", "12"},
                     {"PERIOD2", "60"},
                     {"RATE2", "8"},
                     {"RATE3", "5"},
                     {"DPERIOD1", "20"},
                     {"DRATE1", "15"},
                     {"DPERIOD2", "40"},
                     {"DRATE2", "10"},
                     {"DRATE3", "100"}});
  // Has no soaring rates and no L_LFEE, so its class fee is described as an hourly rate, where MG1
  // with L_LFEE set gets a fixed fee.
  append("GLIDERS", {{"G_NUM", "H12"},
                     {"G_TYPE", "SF25"},
                     {"DESC", "H"},
                     {"PIL_STAT", "99"},
                     {"SLMGTACHO", "2"}});
  // With DUAL_RATE off there is a single soaring line, without the Dual and Solo headings.
  append("GLIDERS", {{"G_NUM", "A01"},
                     {"G_TYPE", "K8"},
                     {"DESC", "A"},
                     {"PIL_STAT", "4"},
                     {"PERIOD1", "999"},
                     {"RATE1", "7"},
                     {"DUAL_RATE", "F"}});
  db::Table& g = table("GLIDERS");
  // Puts the pointer on a known record, which must still be the current one after the report has
  // walked the table.
  g.go_to(2);
  const Lines got = summary();
  const auto from = std::find(got.begin(), got.end(),
                              "        Soaring is charged by units set at  1 minute(s) intervals.");
  ASSERT_NE(from, got.end());
  const auto to = std::find(from, got.end(), "     " + std::string(68, '*'));
  // Skips the interval line and the line after it, and stops before the row of asterisks that
  // closes the aircraft list.
  const Lines aircraft(from + 2, to);
  // An aircraft without rates still gets its soaring line, filled with zeros.
  const std::string soaring0 =
      "     Soaring: 1st 0 units @ 0p/unit, next 0 units @ 0p/unit, then 0p/unit.";
  EXPECT_EQ(aircraft,
            (Lines{
                "     A01 K8                Club Single-Seater       ",
                "     Soaring: 1st 999 units @ 7p/unit, next 0 units @ 0p/unit, then 0p/unit.",
                "",
                "     X29 ASK13             Club Two-Seater      Early Single Seaters",
                soaring0,
                "",
                "     MG1 FALKE             Club Two-Seat Motor-Glider      Silver",
                "     Engine time is charged at   1.50 per tacho unit.",
                "     If 'SLMG' is setup as a launch type in Membership Classes & Launch Fees,",
                "     the Class fee set there will be applied as a fixed fee.",
                "     The following soaring fees are set for airframe time:",
                "     Dual:",
                "     Soaring: 1st 30 units @ 12p/unit, next 60 units @ 8p/unit, then 5p/unit.",
                "     Solo:",
                "     Soaring: 1st 20 units @ 15p/unit, next 40 units @ 10p/unit, then 100p/unit.",
                "",
                "     H12 SF25              Private Two-Seat Motor-Glider      OWNERS ONLY",
                "     Engine time is charged at   2.00 per tacho unit.",
                "     If 'SLMG' is setup as a launch type in Membership Classes & Launch Fees,",
                "     the Class fee set there will be interpreted as an hourly rate.",
                "     The following soaring fees are also applied:",
                soaring0,
                "",
            }));
  // The list is as the aircraft screens left it: registration order, the same aircraft.
  ASSERT_NE(g.order(), nullptr);
  EXPECT_EQ(g.order()->name(), "GLIDERS");
  // No index named DESC may stay on the table once the report is done; the usual order and record
  // must be current again.
  EXPECT_EQ(g.find_index("DESC"), nullptr);
  EXPECT_EQ(g.recno(), 2u);
}

TEST_F(SetupSummaryTest, ClassFeesAndThePrivateGliderIncrease) {
  open_club();
  set_parms({{"PRIV_LNCH", "10"}});
  db::Table& c = table("L_FEE");
  // The slots are picked by record number, and CADET sits after TRIAL in the file, so the headings
  // below also show that the report does not follow record order.
  c.go_to(5);  // a free slot becomes a club class that does not fly solo
  set(c, {{"MEMBER", "CADET"},
          {"M_TYPE", "Club"},
          {"N_TYPE", "1"},
          {"NONFLYING", "T"},
          {"J_FEE", "50"},
          {"YEAR1", "120.5"},
          {"M_FEE", "95"},
          {"REN_MONTH", "4"}});
  // J_FEE has two uses: for a club class it is the joining fee, for a temporary class the price of
  // a period. Here 25 with 3 and "Day" becomes "25.00 per 3 Day".
  c.go_to(2);  // TRIAL
  set(c, {{"J_FEE", "25"}, {"PRD_MULT", "3"}, {"M_PRD", "Day"}});
  // It gets a class kind but no MEMBER name, and the exact list of headings below proves it is not
  // printed.
  c.go_to(20);  // a free slot of a class kind stays out
  set(c, {{"N_TYPE", "1"}});
  // Any record other than those just edited will do; the check at the end expects the pointer back
  // here.
  c.go_to(3);
  const Lines got = summary();
  EXPECT_TRUE(has(got, "     LAUNCH FEES for PRIVATE GLIDERS are 10% higher than Club Gliders."));
  // The hint about setting a percentage must give way to the actual increase once PRIV_LNCH has a
  // value.
  EXPECT_FALSE(has(got, "     (They can be set to be a % higher)"));
  Lines headings;
  // Collects each class heading with the fee line below it. The bound i + 1 keeps got[i + 1]
  // inside the list when the last line is reached.
  for (std::size_t i = 0; i + 1 < got.size(); ++i)
    if (got[i].find(" CLASS, ") != std::string::npos)
      headings.insert(headings.end(), {got[i], got[i + 1]});
  // Club classes come before temporary ones. REN_MONTH 4 is printed as APRIL, and a class without
  // a renewal month shows "?".
  EXPECT_EQ(headings,
            (Lines{"     CADET      CLUB CLASS, NON-SOLO FLYING.",
                   "       Join 50.00    1st yr 120.50   then 95.00 pa.    Renew APRIL       ",
                   "     FULL       CLUB CLASS, SOLO FLYING.",
                   "       Join 0.00     1st yr 0.00     then 0.00 pa.     Renew ?           ",
                   "     RECIP      CLUB CLASS, SOLO FLYING.",
                   "       Join 0.00     1st yr 0.00     then 0.00 pa.     Renew ?           ",
                   "     BGA-DAY    TEMPORARY CLASS, SOLO FLYING.", "       0.00    per   0       ",
                   "     TRIAL      TEMPORARY CLASS, SOLO FLYING. TRIAL LESSON.",
                   "       25.00   per   3 Day   "}));
  EXPECT_EQ(c.recno(), 3u);
  ASSERT_NE(c.order(), nullptr);
  EXPECT_EQ(c.order()->name(), "L_F");
}

TEST_F(SetupSummaryTest, WorkAreaIsPutBackAndTheReportShown) {
  open_club();
  // Selects an area by number before the run, so the check afterwards does not depend on what
  // open_club left selected.
  db::areas().select(3);
  // Screens are captured when the program waits for a key, which is how the viewer's page can be
  // examined after Esc has closed it.
  capture_at_keys();
  summary();
  EXPECT_EQ(db::areas().selected(), 3);
  EXPECT_TRUE(shot_with("Vantrel TBK SETUP SUMMARY AT 15/08/23"));
  // Nothing left in the queue means the viewer took the Esc and no later prompt was waiting for
  // input.
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(SetupSummaryTest, ProgramPlaceIsTheDriveRootAndFolder) {
  EXPECT_EQ(program_place(), "C:\\CLUB");
  // Has to be checked before the date file is written: no file gives no value, not an empty text.
  EXPECT_EQ(accounts::last_archive_text(), std::nullopt);
  os::write_text_file(club.path("_LP.LPD"), "1/3/23");  // shorter than a date: as it stands
  EXPECT_EQ(accounts::last_archive_text(), "1/3/23");
}

}  // namespace
}  // namespace tbk::maint
