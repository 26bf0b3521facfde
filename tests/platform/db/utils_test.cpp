// Layout utilities, copies, the upgrade path, and the key expressions the program indexes on.
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "platform/db/dbf_format.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"

namespace tbk::db {
namespace {

using testing::DbTest;

// Tests that need a different shape copy this layout and alter the copy, so the original stays fit
// for comparison. Adding, moving or widening a field also alters the expected key widths and the
// STRU_DIFF cases below, which pick fields by position.
const Layout kAcc = {{"DATE", 'D', 8, 0},     {"NAME", 'C', 15, 0},    {"DEBIT", 'N', 8, 2},
                     {"D_TAX", 'N', 8, 2},    {"CREDIT", 'N', 8, 2},   {"C_TAX", 'N', 8, 2},
                     {"DETAILS", 'C', 20, 0}, {"HOW_PAID", 'C', 1, 0}, {"CODE", 'C', 1, 0},
                     {"ENTRY_ID", 'C', 1, 0}, {"SECONDS", 'N', 5, 0}};

// Amounts are in pence, so debit 1050 is stored as 10.50, and the day falls in January 2024. The
// appended record stays current on return, which lets a caller mark it with delete_rec straight
// away. Fields not set here, such as the two tax fields, stay blank.
void add_entry(Table& t, const char* name, int day, long debit, long credit, long seconds,
               const char* id = "A") {
  t.append_blank();
  t.put_date("DATE", Date::from_ymd(2024, 1, day));
  t.put_str("NAME", name);
  t.put_money("DEBIT", Money::from_pence(debit));
  t.put_money("CREDIT", Money::from_pence(credit));
  t.put_int("SECONDS", seconds);
  t.put_str("ENTRY_ID", id);
}

TEST_F(DbTest, LayoutsCreateReadAndCompare) {
  create_table(path("ACC"), kAcc);
  // The table is created as ACC and read as acc.dbf, so this also checks that the extension is
  // supplied and that the case of the name does not matter.
  EXPECT_EQ(read_layout(path("acc.dbf")), kAcc);
  EXPECT_FALSE(STRU_DIFF(kAcc, kAcc));
  // Each variant differs from kAcc in one respect: a width, a name, then the number of fields. Any
  // one of them must count as a different structure.
  Layout wider = kAcc;
  wider[1].len = 20;
  EXPECT_TRUE(STRU_DIFF(kAcc, wider));
  Layout renamed = kAcc;
  renamed[2].name = "DEBITS";
  EXPECT_TRUE(STRU_DIFF(kAcc, renamed));
  EXPECT_TRUE(STRU_DIFF(kAcc, Layout(kAcc.begin(), kAcc.end() - 1)));

  // The text form is forgiving: the space after a semicolon is skipped, a lower-case type is
  // raised, and a D field given no width gets 8,0.
  EXPECT_EQ(parse_layout("NAME,C,15,0; DEBIT,n,8,2;DAY,D"),
            (Layout{{"NAME", 'C', 15, 0}, {"DEBIT", 'N', 8, 2}, {"DAY", 'D', 8, 0}}));
  // A C field has no default width, so leaving it out fails the parse, as does a width that is not
  // a number. Failure is an empty result, not an exception.
  EXPECT_FALSE(parse_layout("NAME;C"));
  EXPECT_FALSE(parse_layout("NAME,C,x"));
  EXPECT_EQ(format_layout({{"NAME", 'C', 15, 0}, {"OK", 'L', 1, 0}}), "NAME,C,15,0;OK,L,1,0");
  // These all parse, which is why the result can be dereferenced; it is Table::create that refuses
  // them. N,5,4 fails because a sign or digit and the point need two places beside the decimals,
  // and the last entry fails because two fields share a name.
  for (const char* bad : {"TOOLONGNAME1,C,5", "1ST,C,5", "A,C,0", "A,N,20", "A,N,5,4", "A,D,6",
                          "A,M,10", "A,C,5;A,N,3"}) {
    EXPECT_THROW(Table::create(path("BAD"), *parse_layout(bad)), DbError) << bad;
  }
}

TEST_F(DbTest, CopyToAndCopyLayout) {
  auto acc = Table::create(path("ACC.DBF"), kAcc);
  add_entry(*acc, "SMITH", 1, 1000, 0, 100);
  add_entry(*acc, "JONES", 2, 0, 500, 200, "D");
  // This third entry is still current when delete_rec runs, so record 3 carries the mark. The
  // filter then hides record 2, leaving 1 and 3 to be copied.
  add_entry(*acc, "SMITH", 3, 250, 0, 300);
  acc->delete_rec();
  acc->set_filter([](const Rec& r) { return r.get_str("ENTRY_ID") != "D"; });
  // Record 2 is hidden by the filter, yet GOTO can stand on it. Starting there shows that copy_to
  // restores the exact position instead of moving to a visible record.
  acc->go_to(2);
  EXPECT_EQ(copy_to(*acc, path("SECURE.DBF")), 2u);
  EXPECT_EQ(acc->recno(), 2u);  // pointer put back
  auto sec = Table::open(path("SECURE"));
  EXPECT_EQ(sec->layout(), kAcc);
  ASSERT_EQ(sec->reccount(), 2u);
  sec->go_to(2);
  EXPECT_TRUE(sec->deleted());  // deletion marks travel with the copy
  EXPECT_EQ(sec->get_int("SECONDS"), 300);
  // Closed first because the next copy replaces this same file. Only record 3, with 300 seconds,
  // passes that copy's condition.
  sec->close();
  // Over an existing table, with a condition.
  EXPECT_EQ(
      copy_to(*acc, path("SECURE.DBF"), [](const Rec& r) { return r.get_int("SECONDS") > 200; }),
      1u);
  EXPECT_EQ(Table::open(path("SECURE.DBF"))->reccount(), 1u);
  copy_layout(*acc, path("C_MAIN"));
  auto empty = Table::open(path("C_MAIN.DBF"));
  EXPECT_EQ(empty->layout(), kAcc);
  EXPECT_EQ(empty->reccount(), 0u);
}

// Other tools may pad records past their fields; copies between such a table and one of ours
// take the fields and never the bytes of the next record.
TEST_F(DbTest, RecordsPaddedPastTheirFieldsCopyFieldByField) {
  // The padded file is made by hand from an empty table: drop the end-of-file byte, patch the
  // count and record length, add two 12-byte records, then put the end byte back. Without the
  // removal the old end byte would sit in front of the first record.
  const Layout small = {{"NAME", 'C', 5, 0}, {"N", 'N', 3, 0}};
  create_table(path("PLAIN.DBF"), small);
  std::string b = os::read_file(path("PLAIN.DBF"));
  b.pop_back();
  b[dbf::kCountAt] = 2;
  b[dbf::kRecordLengthAt] = 12;  // record length: 1 + 5 + 3, and 3 bytes of padding
  b += " ABCDE  1XYZ FGHIJ  2XYZ";
  b += dbf::kEndOfFile;
  os::write_file(path("PADDED.DBF"), b);

  auto padded = Table::open(path("PADDED.DBF"));
  EXPECT_EQ(copy_to(*padded, path("COPY.DBF")), 2u);
  auto copy = Table::open(path("COPY.DBF"));
  // The copy is 1 + 5 + 3 = 9 bytes a record, so the padding was not carried over. Record 2 is the
  // telling one: stepping through the source by 9 instead of 12 would start it inside the XYZ of
  // record 1.
  EXPECT_EQ(copy->record_length(), 9);
  copy->go_to(2);
  EXPECT_EQ(copy->get_str("NAME"), "FGHIJ");
  EXPECT_EQ(copy->get_int("N"), 2);

  // Into the padded table from one of ours: the padding of the new records is blank.
  EXPECT_EQ(append_from(*padded, *copy).records, 2u);
  padded->close();
  const std::string after = os::read_file(path("PADDED.DBF"));
  // The header is 32 bytes, 32 more for each of the two fields, and 2 to end it: 98. Two old
  // records of 12 bytes follow, so the appended ones start at byte 122.
  const std::size_t hdr = 32 + 2 * 32 + 2;
  EXPECT_EQ(after.substr(hdr + 2 * 12, 2 * 12), " ABCDE  1    FGHIJ  2   ");
}

// Values are matched by field name, not position: GONE has no target and is dropped, NEWF has no
// source and stays blank, and FEE and COUNT must be written again at narrower widths.
TEST_F(DbTest, AppendFromFitsValuesIntoNewWidths) {
  auto old = Table::create(path("X_PIL.DBF"), {{"NAME", 'C', 20, 0},
                                               {"FEE", 'N', 9, 3},
                                               {"SINCE", 'D', 8, 0},
                                               {"GONE", 'C', 5, 0},
                                               {"KEPT", 'L', 1, 0},
                                               {"COUNT", 'N', 6, 0}});
  // The first fee is rounded twice, to 12.346 in the old N(9,3) and then to 12.35 in the new
  // N(6,2). The second is stored whole as -99.995 but becomes -100.00, seven characters for six
  // places.
  struct Row {
    const char* name;
    double fee;
    int count;
  } rows[] = {{"A VERY LONG NAME, JOHN", 12.3456, 7}, {"SHORT", -99.995, 123456}, {"", 0.004, -5}};
  for (const Row& r : rows) {
    old->append_blank();
    old->put_str("NAME", r.name);
    old->put_num("FEE", r.fee);
    old->put_date("SINCE", Date::from_ymd(2020, 5, 17));
    old->put_str("GONE", "xx");
    old->put_bool("KEPT", true);
    old->put_int("COUNT", r.count);
  }
  // Marks the last row, which is still current. The file is then closed because the append opens
  // it again by path.
  old->delete_rec();
  old->close();
  auto now = Table::create(path("PILOTS.DBF"), {{"NAME", 'C', 15, 0},
                                                {"NEWF", 'C', 3, 0},
                                                {"FEE", 'N', 6, 2},
                                                {"SINCE", 'D', 8, 0},
                                                {"KEPT", 'L', 1, 0},
                                                {"COUNT", 'N', 4, 0}});
  AppendReport rep = append_from(*now, path("x_pil.dbf"));
  EXPECT_EQ(rep.records, 3u);
  EXPECT_EQ(rep.overflows, 2u);  // -99.995 into N(6,2) and 123456 into N(4,0)
  ASSERT_EQ(now->reccount(), 3u);
  // The columns are NAME, FEE, COUNT and the deletion mark. FEE and COUNT are compared through
  // raw(), counted from 0 in the new layout, because a numeric read would turn asterisks into a
  // number and hide the overflow.
  const char* want[][4] = {{"A VERY LONG NAM", " 12.35", "   7", " "},
                           {"SHORT          ", "******", "****", " "},
                           {"               ", "  0.00", "  -5", "*"}};
  for (std::uint32_t r = 1; r <= 3; ++r) {
    now->go_to(r);
    EXPECT_EQ(now->get_str("NAME"), want[r - 1][0]);
    EXPECT_EQ(now->raw(2), want[r - 1][1]);
    EXPECT_EQ(now->raw(5), want[r - 1][2]);
    EXPECT_EQ(now->deleted(), want[r - 1][3][0] == '*');
    EXPECT_EQ(now->get_str("NEWF"), "   ");
    EXPECT_EQ(now->get_date("SINCE"), Date::from_ymd(2020, 5, 17));
    EXPECT_TRUE(now->get_bool("KEPT"));
  }
  // With SET DELETED on the marked record is left behind; a condition filters the rest.
  settings().deleted = true;
  auto third = Table::create(path("P2.DBF"), now->layout());
  EXPECT_EQ(append_from(*third, path("X_PIL.DBF")).records, 2u);
  // Only the first row has COUNT 7: the second holds asterisks and the third is marked deleted.
  // With the two records appended just before, that makes three.
  EXPECT_EQ(append_from(*third, *now, [](const Rec& r) { return r.get_int("COUNT") == 7; }).records,
            1u);
  EXPECT_EQ(third->reccount(), 3u);
}

TEST_F(DbTest, KeyExpressionsBuildTheKeyBytes) {
  auto acc = Table::create(path("ACC.DBF"), kAcc);
  add_entry(*acc, "SMITH", 9, 1050, 0, 4321);
  const Rec r = acc->rec();
  // DUPSEC: STR(SECONDS,8,0)+NAME+STR(CREDIT,8,2)+STR(DEBIT,8,2)+DTOC(DATE)
  auto dupsec = [](const Rec& x) {
    return STR(x.get_num("SECONDS"), 8, 0) + x.get_str("NAME") + STR(x.get_num("CREDIT"), 8, 2) +
           STR(x.get_num("DEBIT"), 8, 2) + DTOC(x.get_date("DATE"));
  };
  // NAME keeps its full 15 characters here. Trimming it would shift every later part and break the
  // fixed width of 8 + 15 + 8 + 8 + 8 = 47.
  EXPECT_EQ(dupsec(r), "    4321SMITH              0.00   10.5009/01/24");
  acc->index_on("DUPSEC", dupsec);
  EXPECT_EQ(acc->order()->key_len(), 8 + 15 + 8 + 8 + 8);
  // A partial key matches as a prefix, while the full-length key on the next line differs only in
  // the day and must fail.
  EXPECT_TRUE(acc->seek("    4321SMITH"));
  EXPECT_FALSE(acc->seek("    4321SMITH              0.00   10.5010/01/24"));

  // An N key sorts by value, a D key chronologically with the empty date first.
  add_entry(*acc, "JONES", 1, 0, 0, 99999);
  add_entry(*acc, "ADAMS", 20, 0, 0, 50);
  acc->append_blank();  // empty date, SECONDS 0
  // Joins record numbers in the controlling order, which is the index made last. One digit per
  // record is enough for four records. It leaves the table at end of file.
  auto order_of = [&] {
    std::string s;
    for (acc->go_top(); !acc->eof(); acc->skip()) s += std::to_string(acc->recno());
    return s;
  };
  // The seconds of records 1 to 4 are 4321, 99999, 50 and 0, hence the order 4, 3, 1, 2.
  acc->index_on("SEC", field_key(*acc, "SECONDS"));
  EXPECT_EQ(order_of(), "4312");
  EXPECT_TRUE(acc->seek(key_num(99999)));
  EXPECT_EQ(acc->recno(), 2u);
  acc->index_on("ACCDATE", field_key(*acc, "DATE"));
  EXPECT_EQ(order_of(), "4213");
  // CURR: DESCEND(DATE) is numeric, latest first; the empty date comes last.
  acc->index_on("CURR", [](const Rec& x) { return key_num(DESCEND(x.get_date("DATE"))); });
  EXPECT_EQ(order_of(), "3124");
  // A C key evaluated on the blank record fixes the width; longer keys are cut.
  acc->index_on("TRIMMED", [](const Rec& x) { return TRIM(x.get_str("NAME")) + "#"; });
  // The blank record trims to nothing plus "#", so the width is fixed at 1 and SMITH# is cut to S.
  // The next expression gives no bytes at all on the blank record, and index_on refuses it.
  EXPECT_EQ(acc->order()->key_len(), 1);
  EXPECT_THROW(acc->index_on("EMPTY", [](const Rec& x) { return TRIM(x.get_str("NAME")); }),
               os::InternalError);

  // UP.NTX: VAL(UP) on the flight layout, a numeric key.
  auto log = Table::create(path("C_LOG.DBF"), {{"UP", 'C', 4, 0}});
  // VAL gives 1405, 930, 0 and 1000, so the blank record comes first and the order is 3, 2, 4, 1.
  for (const char* up : {"1405", "0930", "    ", "1000"}) {
    log->append_blank();
    log->put_str("UP", up);
  }
  log->index_on("UP", [](const Rec& x) { return key_num(VAL(x.get_str("UP"))); });
  std::string s;
  for (log->go_top(); !log->eof(); log->skip()) s += std::to_string(log->recno());
  EXPECT_EQ(s, "3241");
  EXPECT_TRUE(log->seek(key_num(930)));
  EXPECT_EQ(log->recno(), 2u);
  // Negative keys must also compare in order of value, where the larger magnitude comes first.
  // Negative zero has its own sign bit in a double, so it has to be folded into zero or equal
  // values would get different keys.
  EXPECT_LT(key_num(-10), key_num(-5));
  EXPECT_LT(key_num(-0.5), key_num(0));
  EXPECT_EQ(key_num(-0.0), key_num(0));
}

}  // namespace
}  // namespace tbk::db
