/*
 * Pins down how archives move between visible names (_A) and hidden ones (_H), keeping their
 * number. LIMITVIS leaves the given count of newest archives visible and hides the rest; UNHIDE
 * brings back the ones it is handed. The tests compare whole folder listings, so a lost or extra
 * file fails as well.
 */
#include "accounts/archive_visibility.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"

namespace tbk::accounts {
namespace {

using test::ArchiveTest;
using Names = std::vector<std::string>;

TEST_F(ArchiveTest, LimitvisKeepsTheNewestVisibleAndHidesTheRest) {
  for (int n = 1; n <= 5; ++n) archive(n, {test::E("SMITH,JOHN").cr(std::to_string(n))});
  LIMITVIS(2);
  EXPECT_EQ(archive_files(), (Names{"_A000004.DBF", "_A000005.DBF", "_H000001.DBF", "_H000002.DBF",
                                    "_H000003.DBF"}));
  EXPECT_EQ(NEXT_FILE(), "_A000006.DBF");
  // More kept visible again; the files' records went with their names.
  LIMITVIS(4);
  EXPECT_EQ(archive_files(), (Names{"_A000002.DBF", "_A000003.DBF", "_A000004.DBF", "_A000005.DBF",
                                    "_H000001.DBF"}));
  // Archive n was written with a credit of n, so 2.00 here proves that archive 2 itself came back
  // under its old number.
  auto t = db::Table::open(club.path("_A000002.DBF"), db::Table::Mode::ReadOnly);
  EXPECT_EQ(t->get_money("CREDIT"), test::gbp("2.00"));
}

TEST_F(ArchiveTest, LimitvisDeletesTheTemporaryCopy) {
  archive(1, {});
  archive_named(std::string(kTempCopy), {});
  LIMITVIS(1);
  EXPECT_EQ(archive_files(), (Names{"_A000001.DBF"}));
}

TEST_F(ArchiveTest, BothNamesOfOneNumberAreLeftAloneAndNamed) {
  archive(1, {});
  archive(2, {test::E("VISIBLE,COPY").cr("1")});
  archive(2, {test::E("HIDDEN,COPY").cr("2")}, true);
  archive(3, {});
  capture();
  // One key for the one message; an empty key queue afterwards shows that the message waited for
  // it.
  keys("x");
  LIMITVIS(1);
  EXPECT_EQ(keys("").keys_left(), 0u);
  EXPECT_NE(shots.find("_A000002.DBF and _H000002.DBF both exist: both kept.  Hit a key"),
            std::string::npos);
  EXPECT_EQ(archive_files(),
            (Names{"_A000002.DBF", "_A000003.DBF", "_H000001.DBF", "_H000002.DBF"}));
  auto hidden = db::Table::open(club.path("_H000002.DBF"), db::Table::Mode::ReadOnly);
  EXPECT_EQ(db::TRIM(hidden->get_str("NAME")), "HIDDEN,COPY");

  keys("x");
  // Only archive 1 comes back: _A000002.DBF is taken, so its hidden twin keeps its name.
  UNHIDE(hidden_archives());
  EXPECT_EQ(archive_files(),
            (Names{"_A000001.DBF", "_A000002.DBF", "_A000003.DBF", "_H000002.DBF"}));
}

TEST_F(ArchiveTest, UnhideShowsEveryHiddenArchive) {
  archive(1, {}, true);
  // A lower-case name on disk must be found as a hidden archive too.
  archive_named("_h000002.dbf", {});
  archive(3, {});
  UNHIDE(hidden_archives());
  EXPECT_EQ(archive_files(), (Names{"_A000001.DBF", "_A000002.DBF", "_A000003.DBF"}));
  EXPECT_EQ(term::console().recorded_sound()->played().back(), "GOODTONE");
}

}  // namespace
}  // namespace tbk::accounts
