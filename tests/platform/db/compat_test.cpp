// Round trips with independent readers and writers: Debian's python3-dbf and python3-dbfread.
#include <gtest/gtest.h>

#include <fstream>

#include "db_fixture.h"
#include "platform/db/dbf_format.h"
#include "support/run_command.h"

namespace tbk::db {
namespace {

using testing::DbTest;

// One field of each supported type, with a numeric both with and without decimals. A record takes
// 36 bytes: the deletion flag plus 15 + 8 + 3 + 8 + 1, the figure used in the size check below.
const Layout kMixed = {{"NAME", 'C', 15, 0},
                       {"AMOUNT", 'N', 8, 2},
                       {"FLIGHTS", 'N', 3, 0},
                       {"FLDATE", 'D', 8, 0},
                       {"PAID", 'L', 1, 0}};

// Writes a table with our code, has two separate Python libraries print it in one common text
// form, and compares both with the same expected text, so an error shared by our own reader and
// writer cannot hide.
TEST_F(DbTest, TablesWeWriteReadTheSameInPythonDbfAndDbfread) {
  auto t = Table::create(path("OURS.DBF"), kMixed);
  // The rows cover the edges: a deleted record, a CP437 pound sign (0x9C), an empty date, an unset
  // logical, negative amounts, an empty name, and values that fill their fields, such as 99999.99
  // in 8 places.
  struct Row {
    const char* name;
    long pence;
    int flights;
    Date day;
    int paid;  // -1 blank
    bool del;
  } rows[] = {
      {"BLOGGS,FRED", 1050, 3, Date::from_ymd(2024, 2, 29), 1, false},
      {"SMITH \x9C"
       "5",
       -999, 0, Date(), 0, true},
      {"O'NEIL,ANN", 0, -12, Date::from_ymd(1999, 12, 31), -1, false},
      {"", 9999999, 999, Date::from_ymd(2026, 1, 1), 1, false},
  };
  for (const Row& r : rows) {
    t->append_blank();
    t->put_str("NAME", r.name);
    t->put_money("AMOUNT", Money::from_pence(r.pence));
    t->put_int("FLIGHTS", r.flights);
    t->put_date("FLDATE", r.day);
    // An untouched logical stays blank and Python reads it as None, while a stored false reads as
    // False.
    if (r.paid >= 0) t->put_bool("PAID", r.paid == 1);
    if (r.del) t->delete_rec();
  }
  // The file must be complete before another process reads it.
  t->close();
  const std::string file = path("OURS.DBF").string();
  // The first line is the layout, then one line per record: deleted flag, name, amount, flights,
  // date, paid. The pound sign is UTF-8 here because the Python side decodes CP437 on reading.
  const std::string want =
      "NAME C 15 0|AMOUNT N 8 2|FLIGHTS N 3 0|FLDATE D 8 0|PAID L 1 0\n"
      "False|BLOGGS,FRED|10.50|3|2024-02-29|True\n"
      "True|SMITH £5|-9.99|0|None|False\n"
      "False|O'NEIL,ANN|0.00|-12|1999-12-31|None\n"
      "False||99999.99|999|2026-01-01|True\n";
  // The code page has to be given, since our header carries no mark for it. This library returns
  // deleted records in their place, so the file order needs no repair.
  const std::string via_dbf = tbk::testing::run_python(dir_, R"(
import dbf
t = dbf.Table(')" + file + R"(', codepage='cp437')
t.open(dbf.READ_ONLY)
def kind(k):
    return chr(k) if isinstance(k, int) else (k.decode() if isinstance(k, bytes) else str(k))
print('|'.join('%s %s %d %d' % (n.upper(), kind(t.field_info(n)[0]), t.field_info(n)[1], t.field_info(n)[2]) for n in t.field_names))
def num(v, d):
    return 'None' if v is None else ('%.*f' % (d, v))
for r in t:
    print('%s|%s|%s|%s|%s|%s' % (dbf.is_deleted(r), r.name.rstrip(), num(r.amount, 2), num(r.flights, 0),
          r.fldate.isoformat() if r.fldate else 'None', r.paid))
)");
  // dbfread keeps deleted records in a list of their own, so the rows are tagged and sorted by
  // name back into file order. A new row in the test needs an entry in that order table as well.
  const std::string via_dbfread = tbk::testing::run_python(dir_, R"(
import dbfread
t = dbfread.DBF(')" + file + R"(', encoding='cp437', load=True)
print('|'.join('%s %s %d %d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields))
rows = [(False, r) for r in t.records] + [(True, r) for r in t.deleted]
order = {'BLOGGS,FRED': 0, 'SMITH \u00a35': 1, "O'NEIL,ANN": 2, '': 3}
rows.sort(key=lambda x: order[x[1]['NAME']])
def num(v, d):
    return 'None' if v is None else ('%.*f' % (d, v))
for d, r in rows:
    print('%s|%s|%s|%s|%s|%s' % (d, r['NAME'], num(r['AMOUNT'], 2), num(r['FLIGHTS'], 0),
          r['FLDATE'].isoformat() if r['FLDATE'] else 'None', r['PAID']))
)");
  EXPECT_EQ(via_dbf, want);
  EXPECT_EQ(via_dbfread, want);

  // Our header count agrees with the file size (python3-dbf trusts the count, dbfread ignores it).
  const std::string b = os::read_file(path("OURS.DBF"));
  // The header length is stored low byte first. The casts stop a byte of 0x80 or more from turning
  // negative.
  const std::size_t hdr = static_cast<unsigned char>(b[dbf::kHeaderLengthAt]) |
                          static_cast<unsigned char>(b[dbf::kHeaderLengthAt + 1]) << 8;
  // What remains after the header and the one end-of-file byte must be exactly four records of 36
  // bytes, 144 in all.
  EXPECT_EQ((b.size() - hdr - 1) / 36, 4u);
  EXPECT_EQ((b.size() - hdr - 1) % 36, 0u);
}

// The opposite direction: Python writes the file and our reader must give the same layout, values
// and deletion mark.
TEST_F(DbTest, TablesPythonDbfWritesReadTheSameHere) {
  const std::string file = path("THEIRS.DBF").string();
  const std::string out = tbk::testing::run_python(
      dir_,
      R"(
import dbf, datetime
t = dbf.Table(')" +
          file +
          R"(', 'NAME C(10); AMOUNT N(8,2); FLIGHTS N(3,0); FLDATE D; PAID L', dbf_type='db3', codepage='cp437')
t.open(dbf.READ_WRITE)
t.append(('BLOGGS', 12.5, 4, datetime.date(2023, 8, 31), True))
t.append(('\u00a3 SIGN', -0.25, None, None, None))
t.append(('GONE', 1, 1, datetime.date(2000, 1, 1), False))
dbf.delete(t[2])
t.close()
print('ok')
)");
  // The script prints ok as its last act, so this stops the test when Python failed, before the
  // checks below could report a misleading fault.
  ASSERT_EQ(out, "ok\n");
  auto t = Table::open(path("THEIRS.DBF"), Table::Mode::ReadOnly);
  EXPECT_EQ(t->layout(), (Layout{{"NAME", 'C', 10, 0},
                                 {"AMOUNT", 'N', 8, 2},
                                 {"FLIGHTS", 'N', 3, 0},
                                 {"FLDATE", 'D', 8, 0},
                                 {"PAID", 'L', 1, 0}}));
  // The deleted record is still counted and can be reached by number.
  ASSERT_EQ(t->reccount(), 3u);
  t->go_to(1);
  EXPECT_EQ(t->get_str("NAME"), "BLOGGS    ");
  EXPECT_EQ(t->get_money("AMOUNT").pence(), 1250);
  EXPECT_EQ(t->get_int("FLIGHTS"), 4);
  EXPECT_EQ(t->get_date("FLDATE"), Date::from_ymd(2023, 8, 31));
  EXPECT_TRUE(t->get_bool("PAID"));
  EXPECT_FALSE(t->deleted());
  t->go_to(2);
  // Text comes back as stored, in CP437 and padded to the field width, not as UTF-8.
  EXPECT_EQ(t->get_str("NAME"), "\x9C SIGN    ");
  EXPECT_EQ(t->get_money("AMOUNT").pence(), -25);
  EXPECT_EQ(t->raw(2), "   ");  // None is blank, read as 0
  EXPECT_EQ(t->get_int("FLIGHTS"), 0);
  EXPECT_TRUE(t->get_date("FLDATE").empty());
  EXPECT_FALSE(t->get_bool("PAID"));
  t->go_to(3);
  EXPECT_TRUE(t->deleted());
  EXPECT_EQ(TRIM(t->get_str("NAME")), "GONE");
}

}  // namespace
}  // namespace tbk::db
