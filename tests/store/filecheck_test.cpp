// The start-up table check: tables made with their seeds, older layouts upgraded with their
// records, the ledger's unstamped entries of our own dropped, and nothing of a damaged table
// overwritten.
#include "store/filecheck.h"

#include <gtest/gtest.h>

#include "platform/os/file.h"
#include "store/catalogue.h"
#include "store/layouts.h"
#include "store/store_fixture.h"

namespace tbk::store {
namespace {

using testing::StoreTest;

// What one table must look like after a first start. The layout is held as a function and is
// called only when the test compares it.
struct Expect {
  const char* file;
  const db::Layout& (*layout)();
  std::uint32_t records;
};

// The tables a first start must leave, with their seed counts. C_MAIN shares the layout of C_LOG,
// and ACCTBK that of ACC. A table not entered here is not checked by the test below.
const Expect kFresh[] = {
    {"C_LOG.DBF", c_log_layout, 0},     {"C_MAIN.DBF", c_log_layout, 0},
    {"ITEMS.DBF", items_layout, 6},     {"PARMS.DBF", parms_layout, 1},
    {"Q_LST.DBF", q_lst_layout, 0},     {"KEEPER.DBF", keeper_layout, 0},
    {"SALES.DBF", sales_layout, 0},     {"ACC.DBF", acc_layout, 0},
    {"ACCTBK.DBF", acc_layout, 0},      {"ACC_ARC.DBF", acc_arc_layout, 0},
    {"EXCEP.DBF", excep_layout, 25},    {"PILOTS.DBF", pilots_layout, 1},
    {"L_FEE.DBF", l_fee_layout, 20},    {"LAUNCH.DBF", launch_layout, 20},
    {"COL.DBF", col_layout, 13},        {"ALLNAME.DBF", allname_layout, 0},
    {"GLIDERS.DBF", gliders_layout, 1}, {"DEBTS.DBF", debts_layout, 0},
    {"MERGE.DBF", merge_layout, 0},
};

TEST_F(StoreTest, EmptyFolderGetsEveryTableWithItsSeedRecords) {
  FILECHECK();
  for (const Expect& e : kFresh) {
    SCOPED_TRACE(e.file);
    // An ASSERT, since the layout and the count cannot be read from a file that is not there.
    ASSERT_TRUE(club.exists(e.file));
    EXPECT_EQ(db::read_layout(club.path(e.file)), e.layout());
    EXPECT_EQ(count(e.file), e.records);
  }
  // FILECHECK must leave these work areas empty, so that opening the tables afterwards starts from
  // nothing.
  for (int a = 1; a <= 20; ++a) EXPECT_EQ(db::areas().table(a), nullptr) << "area " << a;

  // The two letters are the registration question and then VAT, the reverse of the order on the
  // item screen: Logbook is F|T here.
  EXPECT_EQ(rows("ITEMS.DBF"),
            (std::vector<std::string>{"Hangarage/day|15.00|T|T|", "Fuel/litre|0.70|T|T|",
                                      "Landing Fee|7.00|T|T|", "Logbook|1.25|F|T|",
                                      "T-shirt|6.50|F|T|", "Map|12.00|F|T|"}));
  // Five named rules come first and blank ones fill up to 25. The sixth and the last stand for the
  // blank ones, whose numbers are zero and whose logicals are F rather than empty.
  const auto excep = rows("EXCEP.DBF");
  EXPECT_EQ(std::vector<std::string>(excep.begin(), excep.begin() + 6),
            (std::vector<std::string>{
                "Normal pricing|100.00|100.00|F|T|F|T", "Free soaring|100.00|0.00|F|T|F|F",
                "P1 to pay|100.00|100.00|T|T|F|F", "Free flight|0.00|0.00|F|T|F|F",
                "Overwrite fees|0.00|0.00|F|T|T|F", "|0.00|0.00|F|F|F|F"}));
  EXPECT_EQ(excep.back(), "|0.00|0.00|F|F|F|F");
  // Only the start of the record is compared, so its later fields may change without touching this
  // test.
  EXPECT_EQ(rows("PILOTS.DBF")[0].substr(0, 15), "BLOGGS,FRED|4||");
  EXPECT_EQ(rows("GLIDERS.DBF")[0].substr(0, 12), "ASK13|X29|B|");

  auto launch = db::Table::open(club.path("LAUNCH.DBF"));
  const char* kTypes[] = {"WINCH", "A/T 1500", "A/T 2000", "A/T 2500", "A/T 3000"};
  // All twenty records have a code, but only the first five have a type. Of those, 2 to 5 are
  // aerotows: record 1 is F1, WINCH, not a tow, while record 6 is F6 with a blank type.
  for (std::uint32_t n = 1; n <= 20; ++n) {
    launch->go_to(n);
    EXPECT_EQ(db::TRIM(launch->get_str("F_CODE")), "F" + std::to_string(n));
    EXPECT_EQ(db::TRIM(launch->get_str("TYPE")), n <= 5 ? kTypes[n - 1] : "");
    EXPECT_EQ(launch->get_bool("ATOW"), n >= 2 && n <= 5);
  }

  auto parms = db::Table::open(club.path("PARMS.DBF"));
  EXPECT_EQ(db::TRIM(parms->get_str("NAME")), "");
  EXPECT_EQ(parms->get_str("DRV_LET"), "A");
  EXPECT_EQ(parms->get_str("DATE_FORM"), "B");
  EXPECT_TRUE(parms->get_bool("SOUND"));
  EXPECT_EQ(parms->get_int("EPOCH"), 1970);
  EXPECT_TRUE(parms->get_bool("L_SPARE1"));
  EXPECT_EQ(parms->get_int("M_SENS"), 60);
  EXPECT_EQ(parms->get_int("ARC_DAYS"), 180);
  EXPECT_EQ(parms->get_int("VISARCS"), 12);
  EXPECT_EQ(parms->get_int("SOAR_BASE"), 0);
  EXPECT_TRUE(parms->get_bool("LVAT"));
  EXPECT_FALSE(parms->get_bool("PAY_EXACT"));
  EXPECT_FALSE(parms->get_bool("NO_PAY"));
  EXPECT_EQ(parms->get_str("AUTOSET"), "N");
  EXPECT_EQ(parms->get_str("LINT"), " ");
  EXPECT_EQ(parms->get_str("XS_DEF"), " ");
}

TEST_F(StoreTest, RemovedClassAndFlightTablesAreMadeAgain) {
  FILECHECK();
  os::erase_file(club.path("C_LOG.DBF"));
  os::erase_file(club.path("L_FEE.DBF"));
  // The second run must make the two missing tables again, with the same seeds as a first start.
  FILECHECK();
  EXPECT_EQ(count("C_LOG.DBF"), 0u);
  // Per class: CODE MEMBER M_TYPE N_TYPE, then LIST STATUS PARTY LTYPE.
  const char* kWant[] = {"A FULL Club 1 T0FF", "B TRIAL Temp 2 T2TF", "C RECIP Club 1 T0FF",
                         "D BGA-DAY Temp 2 F0FT"};
  auto t = db::Table::open(club.path("L_FEE.DBF"), db::Table::Mode::ReadOnly);
  ASSERT_EQ(t->reccount(), 20u);
  for (std::uint32_t n = 1; n <= 20; ++n) {
    t->go_to(n);
    // Trimmed on both sides, so a blank field adds nothing but its separator to the joined text.
    auto f = [&](const char* name) { return db::ALLTRIM(t->get_str(name)); };
    const std::string got = f("CODE") + " " + f("MEMBER") + " " + f("M_TYPE") + " " + f("N_TYPE") +
                            " " + f("LIST") + f("STATUS") + f("PARTY") + f("LTYPE");
    // From the fifth class on only the code is filled: n = 5 gives E and n = 20 gives T, followed
    // by the four separators of the empty fields.
    const std::string want =
        n <= 4 ? kWant[n - 1] : std::string(1, static_cast<char>('A' + n - 1)) + "    ";
    EXPECT_EQ(got, want) << "class " << n;
  }
}

TEST_F(StoreTest, CurrentParmsPassesUnchanged) {
  FILECHECK();
  {
    // Closed at the end of the block, so that the bytes read next are the ones on disk. VISARCS 0
    // and a blank AUTOSET are values that an upgrade would replace.
    auto p = db::Table::open(club.path("PARMS.DBF"));
    p->put_str("NAME", "WOLDS GLIDING CLUB");
    p->put_int("VISARCS", 0);  // only an upgrade sets the older releases' gaps
    p->put_str("AUTOSET", " ");
    p->close();
  }
  const std::string before = club.read("PARMS.DBF");
  FILECHECK();
  // The whole file is compared byte for byte, so even a harmless rewrite of a current table would
  // fail here.
  EXPECT_EQ(club.read("PARMS.DBF"), before);
  EXPECT_FALSE(club.exists("XARMS.DBF"));
}

TEST_F(StoreTest, OlderParmsIsUpgradedWithItsRecordAndTheNewDefaults) {
  // The old table differs in two ways, with fewer fields and another width for NAME, so the
  // upgrade has to add fields and convert one.
  db::Layout old(parms_layout().begin(), parms_layout().begin() + 24);  // up to ARC_DAYS
  old[0].len = 30;
  make_table("PARMS.DBF", old, {{"OLD CLUB", "C", "B"}});
  FILECHECK();
  EXPECT_EQ(db::read_layout(club.path("PARMS.DBF")), parms_layout());
  auto p = db::Table::open(club.path("PARMS.DBF"));
  ASSERT_EQ(p->reccount(), 1u);
  EXPECT_EQ(db::TRIM(p->get_str("NAME")), "OLD CLUB");
  EXPECT_EQ(p->get_str("DRV_LET"), "C");
  // VISARCS and AUTOSET did not exist in the old layout; they must come out with their defaults,
  // not blank or zero.
  EXPECT_EQ(p->get_int("VISARCS"), 12);
  EXPECT_EQ(p->get_str("AUTOSET"), "N");
  // Neither the safety copy nor the half-built new table may stay behind once the upgrade is done.
  EXPECT_FALSE(club.exists("XARMS.DBF"));
  EXPECT_FALSE(club.exists("XARMS.NEW"));
}

TEST_F(StoreTest, ParmsWithoutItsRecordGetsTheDefaults) {
  // The layout is current but there is no record, so no upgrade is due and the single parameter
  // record has to be added.
  make_table("PARMS.DBF", parms_layout());
  FILECHECK();
  auto p = db::Table::open(club.path("PARMS.DBF"));
  ASSERT_EQ(p->reccount(), 1u);
  EXPECT_EQ(p->get_int("VISARCS"), 12);
}

TEST_F(StoreTest, ExceptionsOfTheOlderReleaseGrowTo25OtherCountsStay) {
  // Only a table of exactly 10 rules is extended; 12 and 3 show that the test is on that count and
  // not on being short of 25.
  for (const int n : {10, 12, 3}) {
    SCOPED_TRACE(n);
    std::vector<std::vector<std::string>> rows_in;
    for (int i = 0; i < n; ++i) rows_in.push_back({"RULE " + std::to_string(i), "50", "25", "T"});
    make_table("EXCEP.DBF", excep_layout(), rows_in);
    FILECHECK();
    const auto got = rows("EXCEP.DBF");
    ASSERT_EQ(got.size(), n == 10 ? 25u : static_cast<std::size_t>(n));
    // 9 % n picks a row that exists for each n: 9 for 10 and 12, but 0 for 3. The last three
    // logicals were not given and must stay blank, since existing rules are not filled in.
    EXPECT_EQ(got[9 % n], "RULE " + std::to_string(9 % n) + "|50.00|25.00|T|||");
    if (n == 10) {
      // The first added rule has F in its logicals, unlike the carried rules, whose missing
      // answers stay blank.
      EXPECT_EQ(got[10], "|0.00|0.00|F|F|F|F");
    }
  }
}

TEST_F(StoreTest, LedgerWithElevenFieldsIsNeverRebuiltEvenWithAnotherWidth) {
  db::Layout wide = acc_layout();
  // The number of fields is still eleven, and that count alone decides whether the ledger is
  // upgraded. The 16-character name has to come through whole.
  wide[1].len = 20;  // NAME
  make_table("ACC.DBF", wide,
             {{"20230801", "BLOGGS,FREDERICK", "10", "", "", "", "FLY", "", "F", "L", "100"}});
  FILECHECK();
  EXPECT_EQ(db::read_layout(club.path("ACC.DBF")), wide);
  EXPECT_EQ(rows("ACC.DBF"),
            (std::vector<std::string>{"20230801|BLOGGS,FREDERICK|10.00||||FLY||F|L|100"}));
  EXPECT_FALSE(club.exists("X_ACC.DBF"));
}

TEST_F(StoreTest, UnstampedEntriesOfOurOwnGoAndTheSafetyCopyIsTakenOnce) {
  // The last two values are the kind letter and the stamp in seconds. A0 and T0 must go, having a
  // zero stamp and a kind other than L or D. KEEP1 differs from A0 only in its stamp of 1.
  make_table("ACC.DBF", acc_layout(),
             {{"20230801", "A0", "1", "", "", "", "", "", "F", "A", "0"},
              {"20230801", "KEEP1", "2", "", "", "", "", "", "F", "A", "1"},
              {"20230801", "L0", "3", "", "", "", "", "", "F", "L", "0"},
              {"20230801", "D0", "4", "", "", "", "", "", "F", "D", "0"},
              {"20230801", "T0", "5", "", "", "", "", "", "F", "T", "0"},
              {"20230801", "BLANK", "6", "", "", "", "", "", "F", "L", ""},
              {"20230801", "NEG", "7", "", "", "", "", "", "F", "L", "-5"},
              {"20230801", "KEEPD", "8", "", "", "", "", "", "F", "D", "86399"}});
  FILECHECK();
  // The launch point's entries and the archived ones stay, whatever their stamp.
  const std::vector<std::string> kept = {
      "20230801|KEEP1|2.00||||||F|A|1", "20230801|L0|3.00||||||F|L|0",
      "20230801|D0|4.00||||||F|D|0",    "20230801|BLANK|6.00||||||F|L|",
      "20230801|NEG|7.00||||||F|L|-5",  "20230801|KEEPD|8.00||||||F|D|86399"};
  EXPECT_EQ(rows("ACC.DBF"), kept);
  // The safety copy equals the cleaned ledger, so it is taken after the entries have been dropped.
  EXPECT_EQ(rows("ACCTBK.DBF"), kept);

  {
    auto t = db::Table::open(club.path("ACC.DBF"));
    t->append_blank();
    t->put_str("NAME", "LATER");
    // A stamp other than zero keeps this entry through the next check. It makes the ledger differ
    // from its copy, so a second copying would show.
    t->put_int("SECONDS", 5);
    t->close();
  }
  FILECHECK();
  EXPECT_EQ(count("ACC.DBF"), 7u);
  EXPECT_EQ(rows("ACCTBK.DBF"), kept);  // never taken again

  // A start stopped after marking and before packing: the marked entries still go.
  make_table("ACC.DBF", acc_layout(),
             {{"*20230801", "A0", "1", "", "", "", "", "", "F", "A", "0"},
              {"20230801", "KEEP1", "2", "", "", "", "", "", "F", "A", "1"}});
  FILECHECK();
  // The star before the first value is how the test table marks a record as deleted; that record
  // must be gone from the file, not just still marked.
  EXPECT_EQ(rows("ACC.DBF"), (std::vector<std::string>{"20230801|KEEP1|2.00||||||F|A|1"}));
}

TEST_F(StoreTest, OlderLayoutsCarryTheirRecordsOver) {
  // An aircraft table of an older release: a narrower type name, a field since dropped, the
  // last fields not there yet, one record marked deleted.
  db::Layout old = {{"G_TYPE", 'C', 10, 0}, {"G_NUM", 'C', 3, 0}, {"OLDFIELD", 'C', 5, 0},
                    {"DESC", 'C', 1, 0},    {"RATE1", 'N', 5, 1}, {"DUAL_RATE", 'L', 1, 0}};
  // Values are given in the order of the old layout. ZZZ belongs to the dropped field and has
  // nowhere to go, and the rates still have a decimal.
  make_table("GLIDERS.DBF", old,
             {{"K21", "K21", "ZZZ", "B", "12.0", "T"}, {"*DISCUS", "D1", "", "A", "7.4", "F"}});
  // And a ledger of 10 fields, which is upgraded by its count of fields.
  db::Layout old_acc(acc_layout().begin(), acc_layout().begin() + 10);
  // Ten fields are taken, the stamp is put in front of the kind, and the kind is then removed from
  // the end. That leaves ten fields with SECONDS last, at the position the current layout gives to
  // the kind.
  old_acc.insert(old_acc.begin() + 9, {"SECONDS", 'N', 5, 0});  // stamp before the kind
  old_acc.pop_back();
  make_table("ACC.DBF", old_acc,
             {{"20230801", "BLOGGS,FRED", "12.5", "", "", "", "WINCH", "", "F", "77"}});

  FILECHECK();
  EXPECT_EQ(db::read_layout(club.path("GLIDERS.DBF")), gliders_layout());
  auto g = db::Table::open(club.path("GLIDERS.DBF"), db::Table::Mode::ReadOnly);
  // The record marked deleted counts too: an upgrade carries it over with its mark and does not
  // drop it.
  ASSERT_EQ(g->reccount(), 2u);
  g->go_to(1);
  EXPECT_EQ(db::TRIM(g->get_str("G_TYPE")), "K21");
  EXPECT_EQ(g->get_int("RATE1"), 12);
  EXPECT_TRUE(g->get_bool("DUAL_RATE"));
  // Read raw, because a logical read through get_bool could not tell a blank from a stored F.
  EXPECT_EQ(g->rec().raw("HOB_SE"), " ");  // new fields start blank
  EXPECT_FALSE(g->deleted());
  g->go_to(2);
  EXPECT_EQ(db::TRIM(g->get_str("G_TYPE")), "DISCUS");
  // The new field has no decimals, so 7.4 becomes 7.
  EXPECT_EQ(g->get_int("RATE1"), 7);
  EXPECT_TRUE(g->deleted());

  EXPECT_EQ(db::read_layout(club.path("ACC.DBF")), acc_layout());
  // The 77 arrives in the eleventh field and the kind is blank, which shows that values are
  // carried over by field name and not by position.
  EXPECT_EQ(rows("ACC.DBF"),
            (std::vector<std::string>{"20230801|BLOGGS,FRED|12.50||||WINCH||F||77"}));
  for (const char* f : {"XLIDERS.DBF", "XLIDERS.NEW", "X_ACC.DBF", "X_ACC.NEW"})
    EXPECT_FALSE(club.exists(f)) << f;
}

}  // namespace
}  // namespace tbk::store
