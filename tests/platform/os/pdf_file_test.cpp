/*
 * Checks that write_pdf() either produces a complete PDF or leaves the target as it was, whether
 * the font or the write fails.
 */
#include "platform/os/pdf_file.h"

#include <gtest/gtest.h>

#include "platform/os/file.h"
#include "support/temp_club.h"

namespace tbk::os {
namespace {

using test::ClubTest;
using test::FailNext;

const std::vector<PdfPage> kPages = {{"", "Line A"}, {"Line B"}};

TEST_F(ClubTest, AMissingFontSaysWhichFileAndWritesNoPdf) {
  try {
    write_pdf(kPages, club.path("R.PDF"), club.path("NOFONT.TTF"));
    FAIL() << "no error";
  } catch (const OsError& e) {
    EXPECT_EQ(e.path(), club.path("NOFONT.TTF"));
    // The message has to name the package that supplies the font, so that the user knows what to
    // install.
    EXPECT_NE(std::string(e.what()).find("fonts-dejavu-core"), std::string::npos) << e.what();
  }
  club.write("BAD.TTF", "not a font");
  // This font file exists but cannot be used; it must fail with the same error type as a missing
  // one.
  EXPECT_THROW(write_pdf(kPages, club.path("R.PDF"), club.path("BAD.TTF")), OsError);
  EXPECT_FALSE(club.exists("R.PDF"));
  // The real font still serves after those.
  write_pdf(kPages, club.path("R.PDF"));
  EXPECT_TRUE(club.read("R.PDF").starts_with("%PDF-"));
}

TEST_F(ClubTest, AFailedWriteLeavesTheOldPdfWhole) {
  write_pdf(kPages, club.path("R.PDF"));
  const std::string before = club.read("R.PDF");
  {
    // Fails the write while an old PDF is in place; its bytes must not change and no temporary may
    // stay behind.
    FailNext fail(FileOp::Write);
    EXPECT_THROW(write_pdf({{"other"}}, club.path("R.PDF")), OsError);
  }
  EXPECT_EQ(club.read("R.PDF"), before);
  EXPECT_FALSE(club.exists("R.PDF.$$$"));
}

}  // namespace
}  // namespace tbk::os
