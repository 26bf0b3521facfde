/*
 * Checks how whole text files are written and read back in a temporary club directory. Writing
 * appends an end-of-file byte, reading stops at the first such byte, and splitting into lines
 * drops the line ends. A write that fails must leave the former contents readable.
 */
#include "platform/os/text_file.h"

#include <gtest/gtest.h>

#include "platform/os/file.h"
#include "support/temp_club.h"

namespace tbk::os {
namespace {

using test::ClubTest;
using test::FailNext;

TEST_F(ClubTest, TextWriterAddsExactlyOneEndOfFileByte) {
  write_text_file(club.path("DOSPRN.PRN"), "LPT2\r\n");
  EXPECT_EQ(club.read("DOSPRN.PRN"), "LPT2\r\n\x1A");
  // Texts that carry their own 0x1A still get the routine's one (the link peer expects both).
  write_text_file(club.path("F_L.ID"), "USED\r\n\x1A");
  EXPECT_EQ(club.read("F_L.ID"), "USED\r\n\x1A\x1A");
  write_text_file(club.path("EMPTY.DAT"), "");
  EXPECT_EQ(club.read("EMPTY.DAT"), "\x1A");
}

TEST_F(ClubTest, TextReaderStopsAtEndOfFileAndSplitsCrLfLines) {
  club.write("MEMO.MLT", "first\r\nsecond\nthird\r\n\x1A\x1Agarbage\r\n");
  EXPECT_EQ(read_text_file(club.path("MEMO.MLT")), "first\r\nsecond\nthird\r\n");
  EXPECT_EQ(read_text_lines(club.path("MEMO.MLT")),
            (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(split_text_lines("no end"), (std::vector<std::string>{"no end"}));
  EXPECT_EQ(split_text_lines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
  // The literal is in two pieces because a and f are hex digits and would otherwise join the \x1A
  // escape.
  EXPECT_TRUE(split_text_lines("\x1A"
                               "after")
                  .empty());
}

TEST_F(ClubTest, FailedTextWriteKeepsTheOldFile) {
  write_text_file(club.path("T_VER.DAT"), "084\r\n");
  {
    // Makes the next write fail; the inner braces end this object's life before the file is read
    // back.
    FailNext fail(FileOp::Write);
    EXPECT_THROW(write_text_file(club.path("T_VER.DAT"), "085\r\n"), OsError);
  }
  EXPECT_EQ(read_text_file(club.path("T_VER.DAT")), "084\r\n");
  EXPECT_FALSE(club.exists("T_VER.DAT.$$$"));
}

}  // namespace
}  // namespace tbk::os
