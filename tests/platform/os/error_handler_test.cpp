/*
 * Checks how an error is described, traced to where it arose and written to the error log.
 * ErrorScope objects name the work in hand; when an exception unwinds them, their names stay
 * behind as a trail for error_trail() and where_of() to read. The trail outlives the catch block,
 * so tests that build one clear it before and after.
 */
#include "platform/os/error_handler.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/os/file.h"
#include "support/temp_club.h"

namespace tbk::os {
namespace {

using test::ClubTest;

TEST(ErrorLog, EntryHoldsTimeErrorAndWhere) {
  // Single digits are padded to two places and the hundredths are not written. An empty place
  // drops the whole "where" line.
  LocalTime when{{2023, 8, 15}, 9, 5, 7, 0};
  EXPECT_EQ(format_error_entry("cannot read ACC.DBF", "link import", when),
            "2023-08-15 09:05:07  error: cannot read ACC.DBF\n  where: link import\n");
  EXPECT_EQ(format_error_entry("boom", "", when), "2023-08-15 09:05:07  error: boom\n");
}

TEST_F(ClubTest, ErrorLogIsAppendedInTheProgramFolder) {
  LocalTime when{{2023, 8, 15}, 10, 30, 0, 0};
  ASSERT_TRUE(append_error_log(club.folder(), "first", "start-up", when));
  ASSERT_TRUE(append_error_log(club.folder(), "second", "", when));
  EXPECT_EQ(club.read(kErrorLogName),
            "2023-08-15 10:30:00  error: first\n  where: start-up\n"
            "2023-08-15 10:30:00  error: second\n");
  EXPECT_FALSE(append_error_log(club.base() / "gone", "x", "", when));  // reports, never throws
}

TEST(ErrorTrail, ScopesLeftByAnExceptionNameWhereItArose) {
  clear_error_trail();
  try {
    // Unwinding destroys the inner scope first, so the trail reads from the innermost work
    // outwards.
    ErrorScope outer("link import");
    { ErrorScope finished("opening tables"); }  // left normally: not part of the trail
    ErrorScope inner("reading L_ACC.DBF");
    throw std::runtime_error("damaged");
  } catch (const std::exception&) {
  }
  EXPECT_EQ(error_trail(), "reading L_ACC.DBF < link import");
  clear_error_trail();
  EXPECT_EQ(error_trail(), "");
}

TEST(ErrorTrail, DescribesStandardAndOtherExceptions) {
  EXPECT_EQ(describe_exception(std::make_exception_ptr(std::out_of_range("index 9"))),
            "std::out_of_range: index 9");
  // An int carries no message, so only its type can be named.
  EXPECT_EQ(describe_exception(std::make_exception_ptr(42)), "exception of type int");
  EXPECT_EQ(describe_exception(std::make_exception_ptr(
                OsError(FileOp::Write, "/x/ACC.DBF", "No space left on device"))),
            "tbk::os::OsError: cannot write /x/ACC.DBF: No space left on device");
}

TEST(RunGuarded, PassesThroughWhatTheProgramReturns) {
  EXPECT_EQ(run_guarded([] { return 7; }), 7);
}

}  // namespace
}  // namespace tbk::os

namespace tbk::os {
namespace {

TEST(ErrorTrail, InternalErrorNamesItsPlaceInTheSource) {
  clear_error_trail();
  std::exception_ptr e;
  try {
    ErrorScope scope("archive run");
    throw InternalError("record count changed");
  } catch (...) {
    e = std::current_exception();
  }
  std::string where = where_of(e);
  // A result of 0 means the text starts with the file name. The number after the colon is left
  // unchecked, so that edits to this test do not break it.
  EXPECT_EQ(where.rfind("error_handler_test.cpp:", 0), 0u) << where;
  // The scopes that were unwound follow the place of the throw.
  EXPECT_NE(where.find(" < archive run"), std::string::npos) << where;
  EXPECT_EQ(describe_exception(e), "tbk::os::InternalError: record count changed");
  clear_error_trail();
}

}  // namespace
}  // namespace tbk::os
