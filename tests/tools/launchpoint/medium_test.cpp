/*
 * Runs the launch point's commands on a link folder inside a temporary club and reads back the
 * tables, text files and LPSTATE folder they leave. Most tests start from make_demo, a seeded
 * history ending on 14 June 2026, so the days they add come after that date. treasurer_export then
 * leaves the folder as the other side would, and take, or a day that takes first, brings the
 * export into LPSTATE. F_T.ID marks an export that is waiting, and F_L.ID is written back once it
 * is taken. The last test runs the built program as a separate process.
 */
#include "../../../tools/launchpoint/medium.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../../../tools/launchpoint/civil_date.h"
#include "../../../tools/launchpoint/commands.h"
#include "../../../tools/launchpoint/generate.h"
#include "../../../tools/launchpoint/layouts.h"
#include "../../../tools/launchpoint/replies.h"
#include "../../../tools/launchpoint/tables.h"
#include "app/wiring.h"
#include "link/memos.h"
#include "platform/db/table.h"
#include "platform/db/utils.h"
#include "platform/db/xbase.h"
#include "platform/os/dir.h"
#include "platform/os/shell.h"
#include "platform/os/text_file.h"
#include "support/scoped_env.h"
#include "support/temp_club.h"

namespace tbk::launchpoint {
namespace {

using test::TempClub;

// The run state outlives a single test, so it is reset on both sides of each one.
struct LaunchpointMedium : ::testing::Test {
  TempClub club;
  // Built from club, so it has to stay declared after it: members are initialised in the order of
  // declaration.
  fs::path link = club.base() / "LINK";
  LaunchpointMedium() { app::reset_run_state(); }
  ~LaunchpointMedium() override { app::reset_run_state(); }

  // The end date is fixed, so the history does not depend on the day the test runs. The ASSERT
  // leaves only this helper when demo fails; the calling test carries on.
  void make_demo(const fs::path& where, std::uint64_t seed, int members = 60) {
    DemoOptions o;
    o.club = "Test Gliding Club";
    o.members = members;
    o.years = 1;
    o.until = *parse_iso("2026-06-14");
    o.seed = seed;
    ASSERT_EQ(demo(where, o), 0);
  }
};

// Every file under a folder, by relative name, with its bytes.
std::map<std::string, std::string> files_under(const fs::path& root) {
  // The names are relative to root, so the maps of two different folders can be compared directly.
  // Subfolders such as LPSTATE are included.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = os::read_file(e.path());
  return out;
}

TEST_F(LaunchpointMedium, OneSeedGivesByteIdenticalFiles) {
  make_demo(link, 11);
  make_demo(club.base() / "AGAIN", 11);
  make_demo(club.base() / "OTHER", 12);
  const auto a = files_under(link), b = files_under(club.base() / "AGAIN");
  EXPECT_GT(a.size(), 20u);
  // Equal sizes together with the loop below prove that both folders hold the same names; the loop
  // alone would miss an extra file in the second.
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) EXPECT_TRUE(b.count(name) && b.at(name) == bytes) << name;
  // Without this a generator that ignored its seed would pass.
  EXPECT_NE(a.at("ACC.DBF"), files_under(club.base() / "OTHER").at("ACC.DBF"));
  // The header's last-update date is the last simulated day, not today.
  const std::string acc = a.at("ACC.DBF");
  // A DBF header keeps the year, month and day of the last update in bytes 1 to 3, so 14 June
  // shows as 6 and 14 here.
  EXPECT_EQ(acc[2], 6);
  EXPECT_EQ(acc[3], 14);
}

TEST_F(LaunchpointMedium, PythonDbfReadsEveryTableWithTheSharedLayouts) {
  make_demo(link, 3);
  // The map is sorted by name, and both the argument list and the check of the output walk it, so
  // the script's blocks arrive in the order expected. The two month tables share one layout.
  const std::map<std::string, db::Layout> expected = {
      {"ACC.DBF", acc_layout()},         {"PILOTS.DBF", pilots_layout()},
      {"Q_LST.DBF", q_lst_layout()},     {"KEEPER.DBF", keeper_layout()},
      {"SALES.DBF", sales_layout()},     {"TACHO.DBF", tacho_layout()},
      {"GLIDERS.DBF", gliders_layout()}, {"L_FEE.DBF", l_fee_layout()},
      {"LAUNCH.DBF", launch_layout()},   {"EXCEP.DBF", excep_layout()},
      {"ITEMS.DBF", items_layout()},     {"M0626.DBF", c_log_layout()},
      {"M0126.DBF", c_log_layout()}};
  const fs::path script = club.base() / "read.py";
  // For each table the script writes one line with the name, record count and sum of the number
  // fields in hundredths, then one line for each field. The sum is of whole numbers, each value
  // being rounded after multiplying by 100, so no floating point error builds up.
  os::write_file(script,
                 "import sys, dbf\n"
                 "out = open(sys.argv[1], 'w')\n"
                 "for name in sys.argv[2:]:\n"
                 "    t = dbf.Table(name); t.open()\n"
                 "    total = 0\n"
                 "    for r in t:\n"
                 "        for f in t.field_names:\n"
                 "            v = r[f]\n"
                 "            if isinstance(v, (int, float)) and not isinstance(v, bool): total += "
                 "round(v * 100)\n"
                 "    out.write('%s %d %d\\n' % (name.split('/')[-1], len(t), total))\n"
                 "    for s in t.structure(): out.write(s.upper() + '\\n')\n"
                 "    t.close()\n");
  std::vector<std::string> argv = {"/usr/bin/python3", script.string(),
                                   (club.base() / "out.txt").string()};
  for (const auto& [name, layout] : expected) argv.push_back((link / name).string());
  ASSERT_EQ(os::run_program(argv, {.input = std::nullopt, .quiet = false, .folder = club.base()}),
            0);
  const auto lines = os::split_text_lines(os::read_file(club.base() / "out.txt"));
  // Walks the output once: one head line for each table, then as many lines as its layout has
  // fields.
  std::size_t at = 0;
  for (const auto& [name, layout] : expected) {
    SCOPED_TRACE(name);
    ASSERT_LT(at, lines.size());
    // python's count and the sum of every number field, against our own reading.
    const auto head = lines[at++];
    EXPECT_EQ(head.substr(0, head.find(' ')), name);
    // Only the ledger's total is compared; for the other tables the name and the fields are
    // checked. Money is already held in pence, but seconds are whole numbers that the script also
    // multiplies by 100, so 40000 seconds must add 4000000 here.
    if (name == "ACC.DBF") {
      Pence sum = 0;
      const auto entries = read_ledger(link / name);
      for (const Entry& e : entries)
        sum += e.debit + e.d_tax + e.credit + e.c_tax + e.seconds * 100;
      EXPECT_EQ(head, fmt::format("ACC.DBF {} {}", entries.size(), sum));
    }
    for (const auto& f : layout) {
      ASSERT_LT(at, lines.size());
      // Character fields are listed with their length and number fields with length and decimals;
      // other types are just the type letter.
      const std::string want = f.type == 'C'   ? fmt::format("{} C({})", f.name, f.len)
                               : f.type == 'N' ? fmt::format("{} N({},{})", f.name, f.len, f.dec)
                                               : fmt::format("{} {}", f.name, f.type);
      EXPECT_EQ(lines[at++], want);
    }
  }
}

TEST_F(LaunchpointMedium, HandshakeAndIdentificationFiles) {
  make_demo(link, 1);
  const std::string id = os::read_file(link / "TSTART.ID");
  // The club name always fills 40 characters, so the bytes after it start at a fixed place.
  EXPECT_EQ(id, pad("Test Gliding Club", 40) + "\xDC\xB1\r\n\x1A\x1A");
  EXPECT_EQ(os::read_file(link / "F_L.ID"), "NEW 14/06/26\r\n\x1A\x1A");
  EXPECT_EQ(os::read_file(link / "L_VER.DAT").substr(0, 3), "080");
  EXPECT_EQ(os::read_file(link / "S_BASE.SBS").substr(0, 2), "01");
  // Month files for every month flown, named Mmmyy.
  const auto months = os::list_folder(link, "M????.DBF");
  EXPECT_GE(months.size(), 10u);
  for (const auto& m : months) {
    const auto flights = read_flights(link / m.name);
    ASSERT_FALSE(flights.empty()) << m.name;
    // Only the first flight of each file is checked against the file's name, which is why an empty
    // file has to stop the test above.
    EXPECT_EQ(month_file_name(flights.front().date), m.name);
  }
}

// The club's settings for the treasurer's folder: the layout the program keeps, the name as on
// the link, VAT and the payment rules the flights were priced with, the treasurer's address.
TEST_F(LaunchpointMedium, ParameterRecordForTheTreasurersFolder) {
  make_demo(link, 1);
  const fs::path file = club.path("PARMS.DBF");
  ASSERT_EQ(parms(link, file), 0);
  auto t = db::Table::open(file, db::Table::Mode::ReadOnly);
  EXPECT_FALSE(db::STRU_DIFF(t->layout(), parms_layout()));
  ASSERT_EQ(t->reccount(), 1u);
  t->go_top();
  // The expected values come from the tariff the demo starts with and not from numbers typed here,
  // so a change to that tariff needs no change in this test.
  const Params priced = starting_tariff("Test Gliding Club").params;
  EXPECT_EQ(t->get_str("NAME"), pad("Test Gliding Club", 40));
  EXPECT_TRUE(t->get_bool("LVAT"));
  // get_money gives hundredths, which is the scale of vat_rate100: a rate of 20.00 reads as 2000.
  EXPECT_EQ(t->get_money("TAX").pence(), priced.vat_rate100);
  EXPECT_EQ(t->get_money("CHQ_MIN").pence(), priced.chq_min);
  EXPECT_EQ(t->get_money("SURCHGE").pence(), priced.surcharge);
  EXPECT_EQ(t->get_money("FINE").pence(), priced.fine);
  EXPECT_EQ(t->get_int("PRIV_LNCH"), priced.priv_lnch);
  EXPECT_EQ(t->get_bool("PRIV_W_ONL"), priced.priv_winch_only);
  for (const char* line : {"ADDR1", "ADDR2", "ADDR3", "ADDR4"})
    EXPECT_FALSE(db::TRIM(t->get_str(line)).empty()) << line;
  EXPECT_EQ(t->get_str("ADDR5").substr(0, 9), "01632 960");
  // Read back as the launch point takes the treasurer's export: the address stays.
  EXPECT_EQ(read_params(file).addr, read_params(state_dir(link) / "PARMS.DBF").addr);
  // A folder that is no link is refused with an exception, not with a return code.
  EXPECT_THROW(parms(club.base() / "NOLINK", file), MediumError);
}

TEST_F(LaunchpointMedium, DemoHistoryUsesEveryLaunchPointCodeAndKeepsItsMetersRunning) {
  make_demo(link, 8, 120);
  // Codes and payment methods are gathered as sets. Methods must match exactly, so an unexpected
  // one fails too, while the ledger codes only have to include the seven listed below.
  std::set<char> codes, methods, receipt_codes, sale_methods;
  for (const Entry& e : read_ledger(link / "ACC.DBF")) {
    codes.insert(e.code);
    // how_paid counts only where money came in; what entries without a credit hold there is not
    // checked.
    if (e.credit > 0) methods.insert(e.how_paid);
  }
  for (char c : std::string("TtMmfsa")) EXPECT_TRUE(codes.count(c)) << c;
  EXPECT_EQ(methods, (std::set<char>{'D', 'Q', 'S', 'V'}));
  for (const Receipt& r : read_receipts(link / "Q_LST.DBF")) receipt_codes.insert(r.code);
  EXPECT_EQ(receipt_codes, (std::set<char>{'D', 'Q', 'S', 'V'}));
  for (const Sale& x : read_sales(link / "SALES.DBF")) sale_methods.insert(x.how_paid);
  EXPECT_EQ(sale_methods, (std::set<char>{'A', 'S'}));
  // Engine readings of one motor glider follow on from each other.
  std::map<std::string, long> meter;
  const auto readings = read_tacho(link / "TACHO.DBF");
  ASSERT_FALSE(readings.empty());
  for (const TachoReading& r : readings) {
    if (meter.count(r.glider)) {
      EXPECT_EQ(r.start100, meter[r.glider]);
    }
    EXPECT_GT(r.end100, r.start100);
    meter[r.glider] = r.end100;
  }
  // Every payer of a flight is in the member list, with the class the flight was charged under.
  const auto members = read_members(link / "PILOTS.DBF");
  const Tariff t = read_tariff(link / "LPSTATE");
  std::map<std::string, std::string> class_of;
  // The class is worked out from the member's code with the tariff in LPSTATE, the same way for
  // each member, and then compared with the class stored on the flight.
  for (const Member& m : members) class_of[m.name] = t.classes[class_slot(t, m.memb_code)].name;
  for (const auto& f : os::list_folder(link, "M????.DBF"))
    for (const Flight& fl : read_flights(link / f.name)) {
      // Checked first because the [] below would quietly add an empty class for an unknown name.
      ASSERT_TRUE(class_of.count(fl.who_pays)) << fl.who_pays;
      EXPECT_EQ(class_of[fl.who_pays], fl.cls);
    }
}

// What the treasurer's export leaves on the medium: its ledger (with an entry of its own, an
// archived one and the launch point's own), a changed tariff with its date, a memo, F_T.ID.
void treasurer_export(const fs::path& link, const std::string& from_date) {
  // Works on the ledger already on the link, so it can be called again after a take. Entry 0
  // becomes the archived one, a new entry goes at the end and the rest stay as they are, which is
  // why tests can refer to entries by position.
  auto ledger = read_ledger(link / "ACC.DBF");
  ASSERT_GE(ledger.size(), 3u);
  ledger[0].entry_id = 'D';
  Entry mine;
  mine.date = *parse_iso("2026-06-15");
  mine.name = ledger[1].name;
  mine.credit = 5000;
  mine.details = pad("Bank receipt", 20);
  mine.how_paid = 'Q';
  mine.code = 'd';
  mine.entry_id = 'A';
  mine.seconds = 40000;
  ledger.push_back(mine);
  write_ledger(link / "ACC.DBF", ledger);
  // The changed tariff is written to a folder beside the link and only two of its tables are
  // copied over. LPSTATE keeps the old fees, so the new ones can be known only through a take.
  Tariff t = read_tariff(link / "LPSTATE");
  t.classes[0].launch_fee[0] = 9900;  // FULL on the winch: 99.00
  const fs::path scratch = link.parent_path() / "TARIFF";
  fs::create_directories(scratch);
  write_tariff(scratch, t);
  os::copy_file(scratch / "L_FEE.DBF", link / "L_FEE.DBF");
  os::copy_file(scratch / "LAUNCH.DBF", link / "LAUNCH.DBF");
  // The date is day, month and two-digit year: "20/06/26" is read back as 2026-06-20.
  os::write_text_file(link / "H_UPDATE.DAT", from_date + "\r\n\x1A");
  os::write_text_file(link / "UPDATE.ID", "HA  \r\n\x1A");
  os::write_text_file(link / "OGGSFRED.MTL", "Please ask Fred to ring me.\r\n");
  os::write_text_file(link / "T_VER.DAT", "084\r\n\x1A");
  // F_T.ID tells the launch point that an export is waiting, and F_L.ID goes because the medium is
  // no longer as the launch point left it.
  os::write_text_file(link / "F_T.ID", "HA  \r\n\x1A");
  os::erase_file(link / "F_L.ID");
}

TEST_F(LaunchpointMedium, TakeKeepsTreasurerEntriesAndDropsArchivedOnes) {
  make_demo(link, 4);
  // Read before the export changes the ledger, as the checks below compare against it.
  const auto before = read_ledger(link / "ACC.DBF");
  treasurer_export(link, "20/06/26");
  bool taken = false;
  ASSERT_EQ(take(link, &taken), 0);
  EXPECT_TRUE(taken);
  // The take must leave the same ledger on the link and in LPSTATE, so both copies go through the
  // same checks.
  for (const fs::path& copy : {link / "ACC.DBF", link / "LPSTATE" / "ACC.DBF"}) {
    SCOPED_TRACE(copy.string());
    const auto after = read_ledger(copy);
    ASSERT_EQ(after.size(), before.size());  // one archived dropped, one new kept
    // Entry 0 was archived and dropped, so what was entry 1 is now the first.
    EXPECT_EQ(after.front(), before[1]);     // the launch point's own, unchanged
    EXPECT_EQ(after.back().entry_id, 'A');   // the treasurer's stays "A"
    EXPECT_EQ(after.back().credit, 5000);
    for (const Entry& e : after) EXPECT_NE(e.entry_id, 'D');
  }
  EXPECT_FALSE(os::file_exists(link / "F_T.ID"));
  EXPECT_FALSE(os::file_exists(link / "UPDATE.ID"));
  EXPECT_FALSE(os::file_exists(link / "OGGSFRED.MTL"));
  EXPECT_TRUE(os::file_exists(link / "LPSTATE" / "INBOX" / "OGGSFRED.MTL"));
  EXPECT_EQ(os::read_text_file(link / "F_L.ID").substr(0, 3), "NEW");
  const auto pending = pending_changes(link);
  // The tariff is held back until its date: one pending change, dated as in H_UPDATE.DAT.
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].letter, 'H');
  EXPECT_EQ(pending[0].from, parse_iso("2026-06-20"));
  // A second take finds nothing new and changes nothing.
  const auto acc = os::read_file(link / "ACC.DBF");
  ASSERT_EQ(take(link, &taken), 0);
  EXPECT_FALSE(taken);
  EXPECT_EQ(os::read_file(link / "ACC.DBF"), acc);
}

TEST_F(LaunchpointMedium, ATakeReportsEveryEntryNotReturnedOnceAndStillTakesOver) {
  make_demo(link, 4);
  // Four entries are needed because the test takes entries 2 and 3 below; entry 0 is the one
  // treasurer_export archives.
  const auto held = read_ledger(link / "LPSTATE" / "ACC.DBF");
  ASSERT_GE(held.size(), 4u);
  treasurer_export(link, "20/06/26");
  auto sent = read_ledger(link / "ACC.DBF");
  // One entry lost and one doubled.
  Entry lost = sent[2], doubled = sent[3];
  sent.erase(sent.begin() + 2);
  sent.push_back(doubled);
  write_ledger(link / "ACC.DBF", sent);
  testing::internal::CaptureStderr();
  // The code reports the loss but does not undo the take: the checks below find the export taken
  // over.
  EXPECT_EQ(take(link), kEntriesLost);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("missing from the export: DATE " + std::to_string(lost.date) + " NAME \"" +
                      trim(lost.name) + "\""),
            std::string::npos)
      << said;
  // Both counts are told. The entry is held once and comes back twice, so the message says 2
  // against 1.
  EXPECT_NE(said.find("2 times in the export, held 1: DATE " + std::to_string(doubled.date) +
                      " NAME \"" + trim(doubled.name) + "\""),
            std::string::npos)
      << said;
  EXPECT_FALSE(os::file_exists(link / "F_T.ID"));  // taken over all the same
  // With n entries held, the export has n + 1 after the treasurer's own, n after the loss and n +
  // 1 after the doubling; dropping the archived one leaves n.
  EXPECT_EQ(read_ledger(link / "LPSTATE" / "ACC.DBF").size(), sent.size() - 1);  // less the D

  // A clean export passes; an archived ("D") copy of an entry counts as returned.
  treasurer_export(link, "21/06/26");
  testing::internal::CaptureStderr();
  EXPECT_EQ(take(link), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LaunchpointMedium, QuirksAreWrittenOnlyWhenAskedFor) {
  make_demo(link, 7);
  // Counts by kind, and a kind is added only when found, so an empty map means that there are no
  // quirks at all. Records are read by number from 1, which reaches the struck out ones as well.
  auto kinds = [&] {
    std::map<std::string, int> k;
    auto t = db::Table::open(link / "ACC.DBF", db::Table::Mode::ReadOnly);
    for (std::uint32_t i = 1; i <= t->reccount(); ++i) {
      const db::Rec r = t->rec_at(i);
      if (r.deleted()) ++k["struck out"];
      if (r.get_str("ENTRY_ID") == "T") ++k["T"];
      if (r.get_int("SECONDS") == 0 && r.get_str("ENTRY_ID") == "L") ++k["unstamped L"];
    }
    return k;
  };
  DayOptions d;
  d.date = *parse_iso("2026-06-16");
  ASSERT_EQ(day(link, d), 0);
  // Covers the whole demo history as well as the day just added.
  EXPECT_TRUE(kinds().empty());
  d.date = *parse_iso("2026-06-17");
  d.quirks = true;
  ASSERT_EQ(day(link, d), 0);
  // Comparing the whole map shows that one day with quirks adds each kind once and that the
  // earlier records stay free of them.
  EXPECT_EQ(kinds(), (std::map<std::string, int>{{"T", 1}, {"struck out", 1}, {"unstamped L", 1}}));
  // Python's reader takes the table as it is.
  const std::string cmd =
      "/usr/bin/python3 -c \"import dbf,sys; t=dbf.Table(sys.argv[1]); "
      "t.open(); print(sum(1 for r in t if dbf.is_deleted(r)))\" '" +
      (link / "ACC.DBF").string() + "' > '" + (club.base() / "deleted.txt").string() + "'";
  ASSERT_EQ(os::run_shell(cmd, {.input = std::nullopt, .quiet = false, .folder = club.base()}), 0);
  // One deleted record, the same number as "struck out" above, so both readers agree on the
  // deletion mark.
  EXPECT_EQ(os::read_file(club.base() / "deleted.txt"), "1\n");
}

TEST_F(LaunchpointMedium, DamagedLedgerFromTheTreasurerStopsTheTakeWithNothingChanged) {
  make_demo(link, 6);
  treasurer_export(link, "20/06/26");
  // Both copies are read before the damage: one to compare with afterwards, the other to be cut
  // short.
  const std::string state_before = os::read_file(link / "LPSTATE" / "ACC.DBF");
  const std::string acc = os::read_file(link / "ACC.DBF");
  os::write_file(link / "ACC.DBF", acc.substr(0, acc.size() - 200));  // cut short
  EXPECT_THROW(take(link), std::exception);
  // The ledger has to be read in full before anything is stored. With F_T.ID and the memo still in
  // place, the export is still waiting to be taken.
  EXPECT_EQ(os::read_file(link / "LPSTATE" / "ACC.DBF"), state_before);
  EXPECT_TRUE(os::file_exists(link / "F_T.ID"));
  EXPECT_TRUE(os::file_exists(link / "OGGSFRED.MTL"));
  EXPECT_TRUE(pending_changes(link).empty());
}

TEST_F(LaunchpointMedium, ChangedTariffAppliesFromItsDate) {
  make_demo(link, 5);
  treasurer_export(link, "20/06/26");
  // Flies a day of 60 flights and returns the different fees of its FULL winch launches. The month
  // file also holds the other days, hence the test on the date, and flights with something in
  // details are left out.
  auto winch_fees_of = [&](const std::string& date) {
    DayOptions o;
    o.date = *parse_iso(date);
    o.flights = 60;
    EXPECT_EQ(day(link, o), 0);
    std::set<Pence> fees;
    for (const Flight& f : read_flights(link / month_file_name(o.date)))
      if (f.date == o.date && trim(f.launch) == "WINCH" && trim(f.cls) == "FULL" &&
          trim(f.details).empty())
        fees.insert(f.lf);
    return fees;
  };
  // The day before: the old fee (9.50, or 10.45 with the private-glider increase, or less
  // off-peak).
  const auto before = winch_fees_of("2026-06-19");  // a Friday, with the take done first
  EXPECT_FALSE(os::file_exists(link / "F_T.ID"));
  EXPECT_FALSE(before.empty());
  EXPECT_FALSE(before.count(9900));
  // The date itself counts as the first day of the new fee. 9900 has to be among the fees, not the
  // only one, since other prices may come from the increase or off-peak times.
  const auto after = winch_fees_of("2026-06-20");  // a Saturday
  EXPECT_TRUE(after.count(9900));
  EXPECT_TRUE(pending_changes(link).empty());
  // The ledger copy still holds the treasurer's entry after two more days.
  int mine = 0;
  for (const Entry& e : read_ledger(link / "ACC.DBF")) mine += e.entry_id == 'A';
  EXPECT_EQ(mine, 1);
  // Days are recorded in order.
  DayOptions back;
  back.date = *parse_iso("2026-06-01");
  // The last day recorded is 20 June, so 1 June is refused.
  EXPECT_THROW(day(link, back), MediumError);
}

TEST(LaunchpointReplies, QuoteTheFirstLine) {
  // The first line ends at \x8D\n just as it would at \r\n, and the blanks before the break are
  // dropped.
  EXPECT_EQ(reply_text("Ask him to ring   \x8D\nme.\r\nThanks"),
            "Re your memo: Ask him to ring\r\nNoted at the launch point.\r\n");
  EXPECT_EQ(reply_text("One line"), "Re your memo: One line\r\nNoted at the launch point.\r\n");
  // An empty memo is still answered, with nothing after the colon and its blank.
  EXPECT_EQ(reply_text(""), "Re your memo: \r\nNoted at the launch point.\r\n");
}

TEST_F(LaunchpointMedium, ADayAnswersTheTreasurersMemosAboutMembers) {
  make_demo(link, 5);
  treasurer_export(link, "20/06/26");
  // Taken from the launch point's own member list, so that the memo's file name belongs to
  // somebody it knows.
  const std::string member = load(link).members.at(0).name;
  const std::string to_us = link::MEMO_TL(member), to_them = link::MEMO_LT(member);
  // treasurer_export has already written OGGSFRED.MTL; a member with that file name would make the
  // two memos one.
  ASSERT_NE(to_us, "OGGSFRED.MTL");
  os::write_text_file(link / to_us, "Ask him to ring me\r\nThanks");
  os::write_text_file(link / "NOBODY_X.MTL", "For nobody we know");
  DayOptions d;
  d.date = *parse_iso("2026-06-16");
  // The day takes the waiting export first, which brings the memos into the inbox, and then
  // answers those that match a member.
  ASSERT_EQ(day(link, d), 0);
  EXPECT_NE(os::read_text_file(link / to_them)
                .find("Re your memo: Ask him to ring me\r\nNoted at the launch point.\r\n"),
            std::string::npos);
  // Moving the memo to ANSWERED keeps it while taking it out of the inbox.
  EXPECT_TRUE(os::file_exists(inbox_dir(link) / "ANSWERED" / to_us));
  EXPECT_FALSE(os::file_exists(inbox_dir(link) / to_us));
  EXPECT_TRUE(os::file_exists(inbox_dir(link) / "NOBODY_X.MTL"));  // nobody's: kept, unanswered
  // What was answered is not answered again.
  os::erase_file(link / to_them);
  d.date = *parse_iso("2026-06-17");
  ASSERT_EQ(day(link, d), 0);
  // A file of that name is allowed for another reason; only the quoted reply must not come back.
  // Its existence is tested first, so a file that is not there is not read.
  EXPECT_FALSE(os::file_exists(link / to_them) &&
               os::read_text_file(link / to_them).find("Re your memo") != std::string::npos);
}

TEST_F(LaunchpointMedium, NewLinkAndRestart) {
  NewLinkOptions o;
  o.club = "Fresh Club";
  o.members = 25;
  o.date = *parse_iso("2026-03-01");
  ASSERT_EQ(new_link(link, o), 0);
  EXPECT_EQ(os::read_file(link / "TSTART.ID"), pad("Fresh Club", 40) + "\xDC\xB1\r\n\x1A\x1A");
  os::erase_file(link / "TSTART.ID");  // as the treasurer's first start does
  EXPECT_EQ(read_members(link / "PILOTS.DBF").size(), 25u);
  EXPECT_TRUE(read_ledger(link / "ACC.DBF").empty());
  EXPECT_TRUE(os::file_exists(link / "F_L.ID"));
  // Without restart an existing link is left alone and the call throws.
  EXPECT_THROW(new_link(link, o), MediumError);  // the link is already there
  DayOptions d;
  d.date = *parse_iso("2026-03-07");
  ASSERT_EQ(day(link, d), 0);
  // The day flown above gives the ledger entries, so the restart has something to hand over; the
  // check below relies on that.
  o.restart = true;
  ASSERT_EQ(new_link(link, o), 0);
  EXPECT_EQ(os::read_file(link / "TSTART.ID"), pad("Fresh Club", 40) + "\xDC\xB1\r\n\x1A\x1A");
  EXPECT_FALSE(read_ledger(link / "ACC.DBF").empty());  // what it knew is handed over again
  // A demo refuses a folder that already holds files.
  DemoOptions demo_o;
  demo_o.club = "X";
  demo_o.until = *parse_iso("2026-06-14");
  EXPECT_THROW(demo(link, demo_o), MediumError);
}

TEST_F(LaunchpointMedium, CommandLine) {
  const std::string tool = std::string(TBK_BINARY_DIR) + "/launchpoint";
  // Shared by all the runs. The exit codes checked are 2 for wrong usage, 1 for a command that
  // cannot be done and 0 for success.
  const os::RunOptions quiet{.input = std::nullopt, .quiet = true, .folder = club.base()};
  EXPECT_EQ(os::run_program({tool}, quiet), 2);
  EXPECT_EQ(os::run_program({tool, "fly", "X"}, quiet), 2);
  EXPECT_EQ(os::run_program({tool, "day", link.string(), "--date", "2026-13-01"}, quiet), 2);
  EXPECT_EQ(os::run_program({tool, "day", link.string(), "--bogus"}, quiet), 2);
  // Numbers are whole and in range, or the usage comes back.
  for (const char* flights : {"12x", "abc", "501", "99999999999999999999"})
    EXPECT_EQ(
        os::run_program({tool, "day", link.string(), "--date", "2026-06-06", "--flights", flights},
                        quiet),
        2)
        << flights;
  for (const char* seed : {"-1", "9.5", ""})
    EXPECT_EQ(os::run_program({tool, "demo", link.string(), "--club", "X", "--seed", seed}, quiet),
              2)
        << seed;
  // Must come before the demo below. It also depends on the refused commands above having created
  // no link.
  EXPECT_EQ(os::run_program({tool, "show", link.string()}, quiet), 1);  // no link there yet
  EXPECT_EQ(os::run_program({tool, "demo", link.string(), "--club", "CLI Club", "--until",
                             "2026-05-31", "--seed", "9"},
                            quiet),
            0);
  EXPECT_EQ(os::run_program({tool, "day", link.string(), "--date", "2026-06-06", "--flights", "12"},
                            quiet),
            0);
  EXPECT_EQ(os::run_program({tool, "show", link.string()}, quiet), 0);
  // The demo ends on 31 May, so the June file holds just the 12 flights of that one day.
  EXPECT_EQ(read_flights(link / "M0626.DBF").size(), 12u);
  // Another process, another clock: the same files.
  const fs::path again = club.base() / "AGAIN";
  {
    // The block limits the changed clock to these two runs, which repeat the commands above on
    // another folder.
    test::ScopedEnv later("TBK_NOW", "2031-02-03T04:05");
    EXPECT_EQ(os::run_program({tool, "demo", again.string(), "--club", "CLI Club", "--until",
                               "2026-05-31", "--seed", "9"},
                              quiet),
              0);
    EXPECT_EQ(os::run_program(
                  {tool, "day", again.string(), "--date", "2026-06-06", "--flights", "12"}, quiet),
              0);
  }
  // The comparison takes in the subfolders too, so a clock time or folder name written anywhere in
  // the files would show up as a difference.
  EXPECT_EQ(files_under(again), files_under(link));
}

}  // namespace
}  // namespace tbk::launchpoint
