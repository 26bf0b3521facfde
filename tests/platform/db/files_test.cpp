// The bytes on disk: what a new table looks like, when changes reach the file, pack and zap,
// and how damaged files are refused.
#include <gtest/gtest.h>

#include <functional>

#include "db_fixture.h"
#include "platform/db/dbf_format.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"

namespace tbk::db {
namespace {

using testing::DbTest;

// A record is 28 bytes: the deletion flag at 0, NAME at 1, AMT at 11, DAY at 19 and OK at 27. The
// tests below poke bytes at these offsets, so a change here means changing them too.
const Layout kSmall = {
    {"NAME", 'C', 10, 0}, {"AMT", 'N', 8, 2}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}};

// Reads four bytes, lowest first. Each goes through unsigned char so that values from 0x80 up do
// not turn negative, and the top one is widened before its shift so that it cannot run into an
// int's sign bit.
std::uint32_t u32(const std::string& b, std::size_t off) {
  return static_cast<unsigned char>(b[off]) | static_cast<unsigned char>(b[off + 1]) << 8 |
         static_cast<unsigned char>(b[off + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[off + 3])) << 24;
}

// Where field f's descriptor starts (0 = the first).
constexpr std::size_t descriptor(std::size_t f) {
  return dbf::kFirstDescriptorAt + dbf::kDescriptorSize * f;
}

// Sets one byte of a file image (checked, so a short image cannot be overrun).
[[gnu::noinline]] void poke(std::string& b, std::size_t off, int value) {
  // Only the low 8 bits of the value are kept, so a two-byte header number needs two calls unless
  // its high byte is already right.
  if (off < b.size()) b[off] = static_cast<char>(value);
}

// Appends three known records: amounts 10.50, 21.00 and 31.50, dates 1 to 3 January 2024, and OK
// true, false, true. The first name is 11 characters, so it is stored as BLOGGS,FRE. Everything is
// on disk when it returns.
void fill3(Table& t) {
  const char* names[] = {"BLOGGS,FRED", "SMITH", "JONES"};
  for (int i = 0; i < 3; ++i) {
    t.append_blank();
    t.put_str("NAME", names[i]);
    t.put_money("AMT", Money::from_pence(1050 * (i + 1)));
    t.put_date("DAY", Date::from_ymd(2024, 1, i + 1));
    t.put_bool("OK", i != 1);
  }
  t.commit();
}

// The offsets are written out as numbers here, so that the format's constants are checked too.
TEST_F(DbTest, NewTableBytesAreDbase3) {
  auto t = Table::create(path("NEW"), kSmall);
  // A name without an extension gets .DBF.
  EXPECT_EQ(t->path().filename(), "NEW.DBF");
  std::string b = os::read_file(path("NEW.DBF"));
  // 32 bytes of fixed header, 32 for each of the four fields and two closing bytes: 162. An empty
  // table has just the end-of-file byte after that.
  constexpr std::size_t hdr = 32 + 32 * 4 + 2;
  ASSERT_EQ(b.size(), hdr + 1);
  EXPECT_EQ(b[0], 0x03);
  // The date comes from the fixture's fixed day, 22 December 2026.
  EXPECT_EQ(b[1], 26);  // year % 100
  EXPECT_EQ(b[2], 12);
  EXPECT_EQ(b[3], 22);
  EXPECT_EQ(u32(b, 4), 0u);
  EXPECT_EQ(static_cast<unsigned char>(b[8]) | static_cast<unsigned char>(b[9]) << 8, hdr);
  EXPECT_EQ(static_cast<unsigned char>(b[10]), 1 + 10 + 8 + 8 + 1);
  // The name takes 11 bytes padded with zeros. The length is passed explicitly because the string
  // would otherwise end at the first zero byte.
  EXPECT_EQ(b.substr(32, 11), std::string("NAME\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(b[32 + 11], 'C');
  EXPECT_EQ(b[64 + 11], 'N');
  EXPECT_EQ(b[64 + 16], 8);
  EXPECT_EQ(b[64 + 17], 2);
  EXPECT_EQ(b[hdr - 2], 0x0D);
  EXPECT_EQ(b[hdr - 1], 0x00);
  EXPECT_EQ(b[hdr], 0x1A);
  EXPECT_EQ(b[29], 0);  // no code-page mark

  fill3(*t);
  b = os::read_file(path("NEW.DBF"));
  ASSERT_EQ(b.size(), hdr + 3 * 28 + 1);
  EXPECT_EQ(u32(b, 4), 3u);
  // A blank flag for a live record, the name cut to 10, the amount right-aligned in 8, the date as
  // eight digits, then T.
  EXPECT_EQ(b.substr(hdr, 28), " BLOGGS,FRE   10.5020240101T");
  EXPECT_EQ(b.substr(hdr + 28, 28), " SMITH        21.0020240102F");
  EXPECT_EQ(b.back(), 0x1A);

  // Blank record: every field blank, as APPEND BLANK leaves it.
  t->append_blank();
  t->commit();
  b = os::read_file(path("NEW.DBF"));
  // The deletion flag of a live record is a blank too, so the whole 28 bytes are blanks. Reading
  // them gives an empty date, false and zero instead of an error.
  EXPECT_EQ(b.substr(hdr + 3 * 28, 28), std::string(28, ' '));
  EXPECT_TRUE(t->get_date("DAY").empty());
  EXPECT_FALSE(t->get_bool("OK"));
  EXPECT_EQ(t->get_money("AMT").pence(), 0);
}

TEST_F(DbTest, CommittedChangesAreOnDiskWhenTheCallReturns) {
  auto t = Table::create(path("T.DBF"), kSmall);
  fill3(*t);
  // Opens the file a second time, read-only, so it sees what has reached the disk and not what the
  // writing table still holds in memory.
  auto on_disk = [&](std::uint32_t rec) {
    auto other = Table::open(path("T.DBF"), Table::Mode::ReadOnly);
    other->go_to(rec);
    return TRIM(other->get_str("NAME"));
  };
  t->go_to(2);
  t->put_str("NAME", "CHANGED");
  EXPECT_EQ(on_disk(2), "SMITH");  // pending until committed
  t->skip(1);                      // any move commits
  EXPECT_EQ(on_disk(2), "CHANGED");
  t->append_blank();
  t->put_str("NAME", "NEW");
  // Moving to the top also commits the appended record and its header count, or record 4 could not
  // be found.
  t->go_top();
  EXPECT_EQ(on_disk(4), "NEW");
  t->go_to(1);
  t->delete_rec();
  t->commit();
  // The flag is the first byte of a record, so record 1's is the byte right after the header.
  EXPECT_EQ(os::read_file(path("T.DBF"))[dbf::header_length(4)], dbf::kDeleted);
  t->recall();
  t->close();
  // No commit was called after recall, so this shows that close writes the pending change.
  EXPECT_EQ(os::read_file(path("T.DBF"))[dbf::header_length(4)], dbf::kLive);
  t->close();  // twice is harmless

  // A batch writes once, at its end.
  auto u = Table::open(path("T.DBF"));
  {
    Table::Batch batch(*u);
    for (int i = 0; i < 100; ++i) {
      u->append_blank();
      u->put_int("AMT", i);
    }
    // While the batch is open the file still counts the 4 records from before; the other 100
    // appear when the batch goes out of scope.
    EXPECT_EQ(Table::open(path("T.DBF"), Table::Mode::ReadOnly)->reccount(), 4u);
  }
  EXPECT_EQ(Table::open(path("T.DBF"), Table::Mode::ReadOnly)->reccount(), 104u);
}

TEST_F(DbTest, AFailedWriteLeavesTheChangePendingAndNothingHalfDone) {
  auto t = Table::create(path("T.DBF"), kSmall);
  fill3(*t);
  t->go_to(1);
  t->put_str("NAME", "RETRIED");
  os::fail_next(os::FileOp::Write);
  // The move has to commit first, so the forced write failure comes out of skip. The edit must
  // stay pending, and the plain commit below then succeeds without the name being put again.
  EXPECT_THROW(t->skip(1), os::OsError);
  os::clear_failures();
  t->commit();
  EXPECT_EQ(TRIM(Table::open(path("T.DBF"), Table::Mode::ReadOnly)->get_str("NAME")), "RETRIED");
  // A second writer is refused even when the name is spelt in another letter case, and so is
  // copying onto a table that is open for writing.
  EXPECT_THROW(Table::open(path("t.dbf")), os::InternalError);  // already open for writing
  EXPECT_THROW(copy_to(*t, path("T.DBF")), os::InternalError);

  // A batch whose write fails keeps its records for the next write: the header never counts
  // records that are not on disk, and no later record leaves a hole before it.
  for (bool append_after : {false, true}) {
    SCOPED_TRACE(append_after);
    // The loop tries both ways of getting the kept records out. The first pass goes from 3 to 8
    // records through close; the second goes from 8 to 14 through a later append and commit.
    const std::uint32_t before = t->reccount();
    {
      Table::Batch batch(*t);
      for (int i = 0; i < 5; ++i) {
        t->append_blank();
        t->put_str("NAME", "BATCH" + std::to_string(i));
      }
      os::fail_next(os::FileOp::Write);
      EXPECT_THROW(batch.finish(), os::OsError);
    }
    os::clear_failures();
    // After the failed write the file still has its old count, so a reader sees a whole table
    // without the batch.
    EXPECT_EQ(Table::open(path("T.DBF"), Table::Mode::ReadOnly)->reccount(), before);
    if (append_after) {
      t->append_blank();
      t->put_str("NAME", "LATER");
      t->commit();
    } else {
      t->close();
    }
    auto r = Table::open(path("T.DBF"), Table::Mode::ReadOnly);
    ASSERT_EQ(r->reccount(), before + 5 + (append_after ? 1 : 0));
    // The batch's fifth record must sit exactly five places after the old end. A hole or a lost
    // record would put something else here.
    r->go_to(before + 5);
    EXPECT_EQ(TRIM(r->get_str("NAME")), "BATCH4");
    r->go_bottom();
    EXPECT_EQ(TRIM(r->get_str("NAME")), append_after ? "LATER" : "BATCH4");
    r.reset();
    // The first pass closed the table, so the second needs it open again for writing.
    if (!append_after) t = Table::open(path("T.DBF"));
  }
}

TEST_F(DbTest, PutFitsValuesAndChecksTypes) {
  auto t = Table::create(path("T.DBF"), kSmall);
  t->append_blank();
  // Field names are matched in any letter case, and text that is too long is cut to the field
  // width.
  t->put_str("name", "A NAME LONGER THAN TEN");
  EXPECT_EQ(t->get_str("NAME"), "A NAME LON");
  // The value needs nine characters and the field has eight, so put_num returns false and fills
  // the field with stars, which then read as 0.
  EXPECT_FALSE(t->put_num("AMT", 123456.789));
  EXPECT_EQ(t->raw(1), "********");
  EXPECT_EQ(t->get_num("AMT"), 0);
  // As a double, -2.675 lies slightly nearer to zero than it is written, so ordinary formatting
  // would give -2.67. The put rounds it as the decimal it looks like, and get_int rounds -2.68 to
  // -3 where truncating would give -2.
  EXPECT_TRUE(t->put_num("AMT", -2.675));
  EXPECT_EQ(t->raw(1), "   -2.68");
  EXPECT_EQ(t->get_int("AMT"), -3);
  // Using the wrong type for a field, or a field that does not exist, throws instead of converting
  // or being ignored.
  EXPECT_THROW(t->put_str("AMT", "12"), os::InternalError);
  EXPECT_THROW(t->put_num("NAME", 1), os::InternalError);
  EXPECT_THROW(t->get_date("OK"), os::InternalError);
  EXPECT_THROW(t->put_str("NOSUCH", "x"), os::InternalError);
  t->put_date("DAY", Date());
  EXPECT_EQ(t->raw(2), "        ");
  // There are fewer than 99 records, so this lands at end of file, where reads give blanks of the
  // field's width.
  t->go_to(99);  // at EOF a put does nothing
  t->put_str("NAME", "X");
  EXPECT_EQ(t->get_str("NAME"), std::string(10, ' '));
  t->close();
  auto ro = Table::open(path("t"), Table::Mode::ReadOnly);
  EXPECT_THROW(ro->put_str("NAME", "x"), os::InternalError);
  EXPECT_THROW(ro->append_blank(), os::InternalError);
}

TEST_F(DbTest, OpenFindsTheFileInAnyLetterCase) {
  create_table(path("acc.dbf"), kSmall);
  // The file keeps the spelling it has on disk, while the alias is in capitals.
  auto t = Table::open(path("ACC.DBF"));
  EXPECT_EQ(t->path().filename(), "acc.dbf");
  EXPECT_EQ(t->alias(), "ACC");
  t->close();
  // Creating under the upper-case name replaces the other spelling.
  create_table(path("ACC.DBF"), kSmall);
  EXPECT_FALSE(os::file_exists(path("acc.dbf")));
  // A missing file is an operating system error, not a DbError about its contents.
  EXPECT_THROW(Table::open(path("NONE.DBF")), os::OsError);
}

TEST_F(DbTest, PackRenumbersAndRebuildsIndexes) {
  // Records are 16 bytes, 1 + 10 + 5. Packing drops the two marked ones, so D, B and E become
  // records 1, 2 and 3.
  auto t = names_table("T.DBF", {"D", "*C", "B", "*A", "E"});
  t->index_on("NAME", field_key(*t, "NAME"));
  t->pack();
  EXPECT_EQ(t->reccount(), 3u);
  EXPECT_EQ(t->state(), (NavState{2, false, false, false}));  // top of the index order: B
  // Each name is joined to its record number. Walking in index order must give B2, D1, E3, which
  // shows that the index was rebuilt with the new numbers and not the old ones.
  std::string order;
  for (t->go_top(); !t->eof(); t->skip())
    order += TRIM(t->get_str("NAME")) + std::to_string(t->recno());
  EXPECT_EQ(order, "B2D1E3");
  // The pack builds its result in this side file, which must not remain after success or after
  // failure.
  EXPECT_FALSE(os::file_exists(path("T.DBF.$$$")));
  auto again = Table::open(path("T.DBF"), Table::Mode::ReadOnly);
  EXPECT_EQ(again->reccount(), 3u);
  // 98 bytes of header for two fields, three records of 16 and the end-of-file byte: 147.
  EXPECT_EQ(os::read_file(path("T.DBF")).size(), 32u + 64 + 2 + 3 * 16 + 1);

  // A pack that cannot put its new file in place leaves the table as it was.
  t->go_to(1);
  t->delete_rec();
  // Failing the rename stops the pack at its last step, after the new file has been built. The old
  // table must still be whole and in use.
  os::fail_next(os::FileOp::Rename);
  EXPECT_THROW(t->pack(), os::OsError);
  os::clear_failures();
  EXPECT_EQ(t->reccount(), 3u);
  EXPECT_EQ(Table::open(path("T.DBF"), Table::Mode::ReadOnly)->reccount(), 3u);
  EXPECT_FALSE(os::file_exists(path("T.DBF.$$$")));

  // A zap whose first write fails leaves the table as it was, in memory and on disk.
  os::fail_next(os::FileOp::Write);
  EXPECT_THROW(t->zap(), os::OsError);
  os::clear_failures();
  EXPECT_EQ(t->reccount(), 3u);
  // Reading a record back shows that the failed zap did not clear the table in memory, not only
  // that the count is unchanged.
  t->go_to(3);
  EXPECT_EQ(TRIM(t->get_str("NAME")), "E");
  EXPECT_EQ(Table::open(path("T.DBF"), Table::Mode::ReadOnly)->reccount(), 3u);

  t->zap();
  EXPECT_EQ(t->reccount(), 0u);
  // An empty table stands at record 1 with both the beginning and end flags set.
  EXPECT_EQ(t->state(), (NavState{1, true, true, false}));
  // The index stays attached but holds no entries, so records appended later can go into it.
  EXPECT_EQ(t->find_index("NAME")->size(), 0u);
  EXPECT_EQ(os::read_file(path("T.DBF")).size(), 32u + 64 + 2 + 1);
  t->append_blank();
  t->put_str("NAME", "AFTER");
  t->close();
  EXPECT_EQ(Table::open(path("T.DBF"))->reccount(), 1u);
}

// Each variant changes one thing in a good file that other programs are known to do differently.
// All of them must open and give the same three records.
TEST_F(DbTest, ReadsWhatOtherXbaseToolsWrite) {
  auto t = Table::create(path("T.DBF"), kSmall);
  fill3(*t);
  t->close();
  const std::string good = os::read_file(path("T.DBF"));
  constexpr std::size_t hdr = dbf::header_length(4);
  struct Variant {
    const char* what;
    std::function<std::string(std::string)> make;
  } variants[] = {
      {"no end-of-file byte",
       [](std::string b) {
         b.pop_back();
         return b;
       }},
      {"32n+33 header",
       [](std::string b) {
         b.erase(hdr - 1, 1);
         // Without the second closing byte the header is 161 long, so its stored length has to
         // drop by one as well. The high byte is zero, so changing the low one is enough.
         poke(b, dbf::kHeaderLengthAt, static_cast<char>(hdr - 1));
         return b;
       }},
      {"junk in reserved descriptor bytes",
       [](std::string b) {
         for (std::size_t f = 0; f < 4; ++f) {
           poke(b, descriptor(f) + 12, 'x');  // the reserved "data address"
           poke(b, descriptor(f) + 18, '\x7F');
         }
         return b;
       }},
      {"year byte 125, code page 1",
       [](std::string b) {
         poke(b, dbf::kYearAt, 125);
         poke(b, 29, 1);  // the code-page byte, which we neither write nor read
         return b;
       }},
      {"bytes after the end-of-file byte", [](std::string b) { return b + "\x1A\x1A\x1A"; }},
      {"a stray byte instead of the end-of-file byte",
       [](std::string b) {
         b.back() = '\0';
         return b;
       }},
      {"lower-case field names",
       [](std::string b) {
         poke(b, descriptor(0) + dbf::kNameAt, 'n');
         return b;
       }},
  };
  for (const Variant& v : variants) {
    os::write_file(path("V.DBF"), v.make(good));
    auto r = Table::open(path("V.DBF"), Table::Mode::ReadOnly);
    EXPECT_EQ(r->reccount(), 3u) << v.what;
    r->go_to(3);
    EXPECT_EQ(TRIM(r->get_str("NAME")), "JONES") << v.what;
    EXPECT_EQ(r->get_money("AMT").pence(), 3150) << v.what;
    EXPECT_EQ(r->get_date("DAY"), Date::from_ymd(2024, 1, 3)) << v.what;
  }
  // Logical bytes other tools write.
  std::string b = good;
  // The OK byte of the first record, which is where a newly opened table stands.
  const std::size_t ok = hdr + 27;
  for (char c : std::string("TtYyFfNn? ")) {
    poke(b, ok, c);
    os::write_file(path("V.DBF"), b);
    auto r = Table::open(path("V.DBF"), Table::Mode::ReadOnly);
    // Only T and Y in either case mean true. The others, including ? and blank, read as false and
    // do not stop the file from opening.
    EXPECT_EQ(r->get_bool("OK"), c == 'T' || c == 't' || c == 'Y' || c == 'y') << c;
  }
}

// A kill between a record's write and the header's leaves that record after the counted ones.
// A table from elsewhere is refused then; our own tables are read as the header counts them,
// and opening one for writing cuts the uncommitted record off.
TEST_F(DbTest, UncountedRecordsAreRefusedOrLeftOutAsAsked) {
  auto t = Table::create(path("T.DBF"), kSmall);
  fill3(*t);
  t->close();
  const std::string good = os::read_file(path("T.DBF"));
  constexpr std::size_t hdr = dbf::header_length(4), rec = 28;
  // A whole, consistent table of two records. It serves near the end to show that drop_uncounted
  // leaves such a file alone.
  const std::string two = [&] {
    std::string b = good.substr(0, hdr + 2 * rec) + dbf::kEndOfFile;
    poke(b, dbf::kCountAt, 2);
    return b;
  }();
  // Each case turns the good three-record file into what an interrupted write would leave; counted
  // is the number of records its header vouches for.
  struct Case {
    const char* what;
    std::function<std::string(std::string)> make;
    std::uint32_t counted;
  } cases[] = {
      {"one record and its 0x1A, header not yet written",
       [](std::string b) {
         poke(b, dbf::kCountAt, 2);
         return b;
       },
       2},
      {"a batch's records without the 0x1A",
       [](std::string b) {
         b.pop_back();
         poke(b, dbf::kCountAt, 1);
         return b;
       },
       1},
      {"a record begun",
       [](std::string b) {
         poke(b, dbf::kCountAt, 2);
         // Two full records and the first 5 bytes of a third.
         return b.substr(0, hdr + 2 * rec + 5);
       },
       2},
      {"a zap stopped after its header write",
       [](std::string b) {
         // The header says 0 while all three records are still in the file, so the whole body
         // counts as uncounted.
         poke(b, dbf::kCountAt, 0);
         return b;
       },
       0},
  };
  for (const Case& c : cases) {
    const std::string killed = c.make(good);
    os::write_file(path("K.DBF"), killed);
    try {
      // Without being asked to ignore the extra bytes, open must refuse, even for reading.
      Table::open(path("K.DBF"), Table::Mode::ReadOnly);
      ADD_FAILURE() << c.what << ": opened";
    } catch (const DbError& e) {
      EXPECT_EQ(e.fault(), DbFault::CountMismatch) << c.what;
    }
    {
      auto r = Table::open(path("K.DBF"), Table::Mode::ReadOnly, Table::Uncounted::Ignore);
      EXPECT_EQ(r->reccount(), c.counted) << c.what;
      r->go_bottom();
      if (c.counted > 0) {
        // The last record must be the last counted one: SMITH when two are counted, BLOGGS,FRE
        // when one is.
        EXPECT_EQ(TRIM(r->get_str("NAME")), c.counted == 2 ? "SMITH" : "BLOGGS,FRE") << c.what;
      }
    }
    EXPECT_EQ(os::read_file(path("K.DBF")), killed) << c.what << ": read-only changed the file";

    // What the file should look like once cut: the header, the counted records and one end-of-file
    // byte, with nothing after it.
    const std::string whole = good.substr(0, hdr + c.counted * rec) + dbf::kEndOfFile;
    {
      auto w = Table::open(path("K.DBF"), Table::Mode::ReadWrite, Table::Uncounted::Ignore);
      EXPECT_EQ(w->reccount(), c.counted) << c.what;
    }
    std::string cut = os::read_file(path("K.DBF"));
    poke(cut, dbf::kCountAt, 0);  // compare records and end, not the count
    std::string want = whole;
    poke(want, dbf::kCountAt, 0);
    EXPECT_EQ(cut, want) << c.what;
    // The cut must leave a file that the strict default open accepts.
    EXPECT_EQ(Table::open(path("K.DBF"))->reccount(), c.counted) << c.what;

    os::write_file(path("K.DBF"), killed);
    // Returns true when it cut something and false when there was nothing to cut, so a second call
    // on the same file gives false. The lower-case name shows that it finds the file in either
    // spelling.
    EXPECT_TRUE(drop_uncounted(path("k.dbf"))) << c.what;
    EXPECT_FALSE(drop_uncounted(path("K.DBF"))) << c.what;
    auto again = Table::open(path("K.DBF"));
    again->append_blank();
    again->put_str("NAME", "AFTER");
    again->close();
    auto back = Table::open(path("K.DBF"), Table::Mode::ReadOnly);
    // The new record must follow directly after the counted ones. If the leftovers were still
    // there, it would come too late in the file or the sizes would disagree.
    EXPECT_EQ(back->reccount(), c.counted + 1) << c.what;
    back->go_bottom();
    EXPECT_EQ(TRIM(back->get_str("NAME")), "AFTER") << c.what;
  }

  // Left alone: a whole file, tolerated stray bytes, and damage of any other kind.
  os::write_file(path("K.DBF"), two);
  EXPECT_FALSE(drop_uncounted(path("K.DBF")));
  os::write_file(path("K.DBF"), good.substr(0, good.size() - 1));
  EXPECT_FALSE(drop_uncounted(path("K.DBF")));
  // A missing end-of-file byte alone is tolerated, so the file is not even repaired: its length
  // stays as it was.
  EXPECT_EQ(os::read_file(path("K.DBF")).size(), good.size() - 1);
  // Here the header counts 3 records but the file holds one and 3 bytes. Counted data is missing,
  // so this is damage and not a leftover; it is refused even with Ignore, and the file is not
  // touched.
  const std::string cut_short = good.substr(0, hdr + rec + 3);
  os::write_file(path("K.DBF"), cut_short);
  EXPECT_THROW(drop_uncounted(path("K.DBF")), DbError);
  EXPECT_THROW(Table::open(path("K.DBF"), Table::Mode::ReadWrite, Table::Uncounted::Ignore),
               DbError);
  EXPECT_EQ(os::read_file(path("K.DBF")), cut_short);
  auto open_one = Table::open(path("T.DBF"));
  EXPECT_THROW(drop_uncounted(path("T.DBF")), os::InternalError);  // open for writing here
}

TEST_F(DbTest, DamagedFilesAreRefusedNamingTheFileAndTheFault) {
  auto t = Table::create(path("T.DBF"), kSmall);
  fill3(*t);
  t->close();
  const std::string good = os::read_file(path("T.DBF"));
  constexpr std::size_t hdr = dbf::header_length(4), rec = 28;
  // Each case damages a good file in one way and names the fault expected, plus a piece of text
  // that the message must contain.
  struct Case {
    const char* what;
    std::function<std::string(std::string)> make;
    DbFault fault;
    const char* says;
  } cases[] = {
      {"a text file",
       [](std::string) { return std::string("NAME,AMT\nSMITH,10.50\nJONES,1.00\n"); },
       DbFault::NotDbf, "not a dBASE table"},
      {"an empty file", [](std::string) { return std::string(); }, DbFault::NotDbf, "only 0 bytes"},
      {"a cut header", [](std::string b) { return b.substr(0, 40); }, DbFault::Truncated,
       "header is"},
      {"written only in part", [](std::string b) { return b.substr(0, hdr + 2 * rec + rec / 2); },
       DbFault::Truncated, "the header says 3 records, the file holds 2"},
      {"a record begun after the counted ones",
       [](std::string b) {
         // The end-of-file byte becomes a blank flag and four more bytes follow, so 5 bytes lie
         // beyond the counted records.
         b.back() = ' ';
         return b + "  JO";
       },
       DbFault::CountMismatch, "5 more bytes"},
      {"a count too small",
       [](std::string b) {
         poke(b, dbf::kCountAt, 2);
         return b;
       },
       DbFault::CountMismatch, "the header says 2 records"},
      {"descriptors overrunning the header",
       [](std::string b) {
         // A header length of 74 ends 10 bytes into the second field's descriptor, which starts at
         // 64.
         poke(b, dbf::kHeaderLengthAt, static_cast<int>(descriptor(1) + 10));
         poke(b, dbf::kHeaderLengthAt + 1, 0);
         return b;
       },
       DbFault::BadHeader, "overrun the header"},
      {"fields longer than the record",
       [](std::string b) {
         // The record length is set to 20, but the flag and the four fields add up to 28.
         poke(b, dbf::kRecordLengthAt, 20);
         return b;
       },
       DbFault::BadHeader, "the fields need 28 bytes"},
      {"a memo field",
       [](std::string b) {
         poke(b, descriptor(1) + dbf::kTypeAt, 'M');
         return b;
       },
       DbFault::BadField, "field AMT has type M"},
      {"a date field 6 wide",
       [](std::string b) {
         poke(b, descriptor(2) + dbf::kLengthAt, 6);
         return b;
       },
       DbFault::BadField, "date field DAY"},
      {"garbage in N",
       [](std::string b) {
         // Record 2 starts at hdr + rec and AMT is 11 bytes into it. The replacement is exactly 8
         // bytes, so nothing after it shifts.
         b.replace(hdr + rec + 11, 8, "  12x.50");
         return b;
       },
       DbFault::BadValue, "record 2, field AMT: \"  12x.50\" is not a number"},
      {"garbage in D",
       [](std::string b) {
         b.replace(hdr + 2 * rec + 19, 8, "2024-1-1");
         return b;
       },
       DbFault::BadValue, "record 3, field DAY"},
      {"an impossible date",
       [](std::string b) {
         // Eight digits in the right form, but February has no 31st, so the check must know the
         // calendar and not only the pattern.
         b.replace(hdr + 19, 8, "20230231");
         return b;
       },
       DbFault::BadValue, "record 1, field DAY"},
      {"no fields",
       [](std::string b) {
         // The closing byte stands where the first descriptor should start, so the field list is
         // empty. The expected text is empty and matches any message; only the fault kind is
         // tested.
         poke(b, descriptor(0), dbf::kTerminator);
         return b;
       },
       DbFault::BadHeader, ""},
  };
  for (const Case& c : cases) {
    os::write_file(path("BAD.DBF"), c.make(good));
    try {
      // Values are checked while opening, so a bad one in record 3 is reported without anyone
      // reading that record.
      Table::open(path("BAD.DBF"));
      ADD_FAILURE() << c.what << ": opened";
    } catch (const DbError& e) {
      EXPECT_EQ(e.fault(), c.fault) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("BAD.DBF: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << c.what << ": " << e.what();
    }
    // The bad-value cases are left out because their headers and sizes are sound and the damage
    // lies inside a record.
    if (c.fault != DbFault::BadValue) {
      EXPECT_THROW(read_layout(path("BAD.DBF")), DbError) << c.what;
    }
  }
}

}  // namespace
}  // namespace tbk::db
