/*
 * Checks how archive files are recognised, listed and numbered, and how the date of the last
 * archive is kept in _LP.LPD. The state of an archive is in its name, A for visible and H for
 * hidden, followed by six digits. Visible and hidden archives share one run of numbers, which the
 * lists sort by and NEXT_FILE continues.
 */
#include "accounts/archive_files.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"

namespace tbk::accounts {
namespace {

using test::ArchiveTest;

TEST(ArchiveName, OnlyTheArchiveRunsOwnNames) {
  EXPECT_TRUE(is_archive_name("_A000001.DBF"));
  EXPECT_TRUE(is_archive_name("_h123456.dbf"));
  // Five digits and a trailing blank make the same 12 characters as a good name, so a test of
  // length alone would let it through.
  EXPECT_FALSE(is_archive_name("_A00001.DBF "));
  EXPECT_FALSE(is_archive_name("_B000001.DBF"));
  EXPECT_FALSE(is_archive_name("ACC.DBF"));
  EXPECT_FALSE(is_archive_name("_A000001.NTX"));
  EXPECT_FALSE(is_archive_name("_A00000x.DBF"));
  EXPECT_EQ(ARCSORT("_H000042.DBF"), 42);
  EXPECT_EQ(ARCSORT(kTempCopy), kTempCopyNumber);
  EXPECT_EQ(archive_name(7, false), "_A000007.DBF");
  EXPECT_EQ(archive_name(7, true), "_H000007.DBF");
}

TEST_F(ArchiveTest, ListsAreNewestFirstAndTellVisibleFromHidden) {
  // The files are made out of order so that the lists have to sort by number.
  archive(1, {}, true);
  archive(3, {});
  archive(2, {});
  archive_named("_h000004.dbf", {});
  club.write("_A000005.NTX", "not an archive");
  // Hidden archives are shown as negative numbers, so one list checks order and state together:
  // hidden 4 becomes -4.
  auto numbers = [](const std::vector<ArchiveFile>& list) {
    std::vector<int> out;
    for (const ArchiveFile& a : list) out.push_back(a.hidden ? -a.number : a.number);
    return out;
  };
  EXPECT_EQ(numbers(visible_archives()), (std::vector<int>{3, 2}));
  EXPECT_EQ(numbers(hidden_archives()), (std::vector<int>{-4, -1}));
  EXPECT_EQ(numbers(all_archives()), (std::vector<int>{-4, 3, 2, -1}));
  EXPECT_EQ(hidden_archives().front().name(), "_h000004.dbf");
}

TEST_F(ArchiveTest, TheNextArchiveFollowsTheHighestNumberAndNeverTheTemporaryCopy) {
  EXPECT_EQ(NEXT_FILE(), "_A000001.DBF");
  archive(1, {}, true);
  archive(2, {});
  archive_named(std::string(kTempCopy), {});  // left behind by a report
  EXPECT_EQ(NEXT_FILE(), "_A000003.DBF");
  EXPECT_FALSE(club.exists(std::string(kTempCopy)));
  // With every archive hidden the next still comes after them, not over number 1.
  std::filesystem::rename(club.path("_A000002.DBF"), club.path("_H000002.DBF"));
  // Both archives are hidden now; counting only visible ones would give number 1 again.
  EXPECT_EQ(NEXT_FILE(), "_A000003.DBF");
}

TEST_F(ArchiveTest, TheArchiveDateFileHoldsTheDateTwoBlanksAndTheEndBytes) {
  // A missing file gives an empty optional, whereas a file with unreadable content gives a blank
  // date, so callers can tell the two apart.
  EXPECT_FALSE(last_archive_date().has_value());
  write_archive_date(ymd(2023, 3, 1));
  EXPECT_EQ(lp_text(), "01/03/23  \r\n\x1A");
  EXPECT_EQ(last_archive_date(), ymd(2023, 3, 1));
  club.write("_LP.LPD", "garbage!");
  EXPECT_EQ(last_archive_date(), db::Date());  // there, but no date
}

}  // namespace
}  // namespace tbk::accounts
