// When each person was last active, read across the ledger and the archive files on disk.
#include "accounts/last_active.h"

#include <gtest/gtest.h>

#include "accounts/account_summary.h"
#include "archive_fixture.h"

namespace tbk::accounts {
namespace {

using test::E;

class LastActive : public test::ArchiveTest {};

TEST_F(LastActive, TheLatestCountingEntryOfTheLedgerAndTheVisibleArchives) {
  add(E("LEDGER,LEN").dr("5.00").c('F').on(ymd(2023, 7, 1)));
  add(E("ARCHIVED,ANN").dr("5.00").c('F').st('D').on(ymd(2023, 7, 20)));  // hidden in the view
  archive(1, {E("LEDGER,LEN").dr("5.00").c('F').on(ymd(2023, 7, 9)),
              E("ARCHIVED,ANN").dr("1.00").c('n').on(ymd(2022, 2, 2))});
  archive(2, {E("ARCHIVED,ANN").dr("2.00").c('m').on(ymd(2023, 1, 5)),
              bfwd("ARCHIVED,ANN", "-3.00", ymd(2023, 2, 1)),
              E("ARCHIVED,ANN").cr("3.00").c('b').how('B').on(ymd(2023, 2, 2)),
              E("TUG,TOM").dr("9.00").c('t').on(ymd(2023, 3, 3))});
  archive(3, {E("HIDDEN,HAL").dr("1.00").c('F').on(ymd(2023, 4, 4))}, true);

  const std::vector<db::Date> dates =
      LASTACTIVE({"LEDGER,LEN", "ARCHIVED,ANN", "TUG,TOM", "HIDDEN,HAL", "NOBODY,NED"});
  const std::vector<db::Date> want = {ymd(2023, 7, 9), ymd(2023, 1, 5), ymd(2023, 3, 3), db::Date(),
                                      db::Date()};
  EXPECT_EQ(dates, want);
  EXPECT_EQ(archive_files(),
            (std::vector<std::string>{"_A000001.DBF", "_A000002.DBF", "_H000003.DBF"}));
}

// A damaged archive is named and left out; the report is still made from the others, and the
// files on disk stay as they were.
TEST_F(LastActive, ADamagedArchiveIsNamedAndLeftOut) {
  add(E("LEDGER,LEN").dr("5.00").c('F').on(ymd(2023, 7, 1)));
  archive(1, {E("LEDGER,LEN").dr("5.00").c('F').on(ymd(2023, 7, 9))});
  club.write("_A000002.DBF", "not a table");
  archive_named("_A000003.DBF", {});
  {
    // A table of another shape under an archive's name.
    auto t = db::Table::create(club.path("_A000004.DBF"), store::merge_layout());
    t->close();
  }
  const std::string ledger = club.read("ACC.DBF");
  capture();
  keys("xx");  // each message, dismissed

  EXPECT_EQ(LASTACTIVE({"LEDGER,LEN"}), std::vector<db::Date>{ymd(2023, 7, 9)});
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_NE(shots.find("Archive _A000002.DBF is damaged and cannot be read.  Hit a key"),
            std::string::npos);
  EXPECT_NE(shots.find("Archive _A000004.DBF is damaged and cannot be read.  Hit a key"),
            std::string::npos);
  EXPECT_EQ(shots.find("_A000003.DBF"), std::string::npos);
  EXPECT_EQ(club.read("_A000002.DBF"), "not a table");
  EXPECT_EQ(club.read("ACC.DBF"), ledger);
  EXPECT_EQ(archive_files(), (std::vector<std::string>{"_A000001.DBF", "_A000002.DBF",
                                                       "_A000003.DBF", "_A000004.DBF"}));

  keys("xx");
  account_summary_report(1, 1);
  EXPECT_NE(club.read("ACCOUNT.TXT").find("LEDGER,LEN"), std::string::npos);
}

}  // namespace
}  // namespace tbk::accounts
