/*
 * Checks the mapping between CP437 bytes and Unicode, first byte by byte against iconv, then as a
 * reversible table, and last on whole UTF-8 strings. Text that has no CP437 form turns into a
 * question mark.
 */
#include "platform/term/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>

namespace tbk::term {
namespace {

// The upper half must agree with the C library's CP437 codec (the lower glyphs are DOS-only).
TEST(Cp437, UpperHalfMatchesIconv) {
  iconv_t cd = iconv_open("UTF-32LE", "CP437");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int b = 0x80; b <= 0xFF; ++b) {
    // iconv() advances the pointers and lowers the counts it is given, so all of them are set up
    // anew for each byte.
    char in = static_cast<char>(b);
    char* inp = &in;
    std::size_t inleft = 1;
    char32_t out = 0;
    char* outp = reinterpret_cast<char*>(&out);
    std::size_t outleft = sizeof out;
    ASSERT_NE(iconv(cd, &inp, &inleft, &outp, &outleft), static_cast<std::size_t>(-1));
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(b)), out) << "byte " << b;
  }
  iconv_close(cd);
}

TEST(Cp437, ReverseMapIsABijectionExceptTheBlankZero) {
  // Byte 0 is left out because it shows as a blank like 0x20; the blank maps back to 0x20, so 0
  // cannot make the round trip.
  std::set<char32_t> seen;
  for (int b = 1; b <= 0xFF; ++b) {
    char32_t u = cp437_to_unicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(seen.insert(u).second) << "duplicate glyph for byte " << b;
    EXPECT_EQ(unicode_to_cp437(u), static_cast<std::uint8_t>(b));
  }
  EXPECT_EQ(cp437_to_unicode(0), U' ');
  EXPECT_EQ(unicode_to_cp437(U' '), 0x20);
  EXPECT_FALSE(unicode_to_cp437(U'€').has_value());
}

TEST(Cp437, DosGlyphsAndTextRoundTrip) {
  EXPECT_EQ(cp437_to_unicode(0x10), U'►');
  EXPECT_EQ(cp437_to_unicode(0x7F), U'⌂');
  EXPECT_EQ(cp437_to_unicode(0x9C), U'£');
  // The literal is split so that the digits of 12.50 are not read as part of the \x9C escape.
  EXPECT_EQ(cp437_to_utf8("\x9C"
                          "12.50 \xB2"),
            "£12.50 ▓");
  EXPECT_EQ(utf8_to_cp437("£12.50 ▓"),
            "\x9C"
            "12.50 \xB2");
  EXPECT_EQ(utf8_to_cp437("a€b"), "a?b");
  EXPECT_EQ(utf8_to_cp437("a\xC3"), "a?");  // cut-off sequence
}

}  // namespace
}  // namespace tbk::term
