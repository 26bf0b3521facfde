/*
 * Checks the translation between colour text and screen attribute bytes in both directions. A
 * single pair is parsed with a fallback for unreadable text; a comma-separated setting fills five
 * slots over a base set, so slots left empty or unreadable keep the base's value. Turning
 * attributes back into text must give something that parses to the same value.
 */
#include "platform/term/colour.h"

#include <gtest/gtest.h>

namespace tbk::term {
namespace {

struct PairCase {
  const char* text;
  int attr;  // -1: not a pair (fallback used)
};

TEST(Colour, PairsParse) {
  // The foreground is the low four bits and the background the next three: W+/R is 0x0F with 4
  // above it, 0x4F. A star sets the top bit wherever it stands, so *W+/N and W+/N* both give 0x8F,
  // and a plus after the slash sets that bit too: N/W+ is 0xF0.
  const PairCase cases[] = {
      {"W+/R", 0x4F},  {"GR+/N", 0x0E}, {"N/BG", 0x30}, {"W+/RB*", 0xDF},   {"*W+/N", 0x8F},
      {"W+/N*", 0x8F}, {"BG+/B", 0x1B}, {"N/W", 0x70},  {"W/N", 0x07},      {"GR/N", 0x06},
      {"w+/b", 0x1F},  {"RB", 0x05},    {"B*", 0x81},   {" W+ / R ", 0x4F}, {"W++/N", 0x0F},
      {"RG/N", 0x06},  {"GB+/N", 0x0B}, {"N/W+", 0xF0}, {"I", 0x70},        {"X", 0x00},
      {"U/N", 0x01},   {"N+/N", 0x08},  {"", -1},       {"Q/N", -1},        {"W/Z", -1},
      {"/N", -1},      {"+", -1},
  };
  for (const auto& c : cases) {
    if (c.attr < 0) {
      EXPECT_FALSE(is_colour_pair(c.text)) << c.text;
      // 0x42 is not the value of any pair in the table, so getting it back proves the fallback was
      // used.
      EXPECT_EQ(parse_colour_pair(c.text, 0x42), 0x42) << c.text;
    } else {
      EXPECT_TRUE(is_colour_pair(c.text)) << c.text;
      EXPECT_EQ(parse_colour_pair(c.text, 0x42), c.attr) << c.text;
    }
  }
}

TEST(Colour, SettingsFillFiveSlotsOverTheirBase) {
  ColourSet s = parse_colour("N/BG,W+/N,,,W+/N");
  EXPECT_EQ(s[ColourSlot::Standard], 0x30);
  EXPECT_EQ(s[ColourSlot::Enhanced], 0x0F);
  EXPECT_EQ(s[ColourSlot::Border], 0x00);  // empty: kept from the default
  EXPECT_EQ(s[ColourSlot::Background], 0x00);
  EXPECT_EQ(s[ColourSlot::Unselected], 0x0F);

  ColourSet t = parse_colour("W+/R", s);  // only the standard pair changes
  EXPECT_EQ(t.standard(), 0x4F);
  EXPECT_EQ(t.enhanced(), 0x0F);
  EXPECT_EQ(t.unselected(), 0x0F);

  ColourSet bad = parse_colour("Q/Q,N/W", s);  // an unreadable pair keeps its old value
  EXPECT_EQ(bad.standard(), 0x30);
  EXPECT_EQ(bad.enhanced(), 0x70);
}

TEST(Colour, TextRoundTrips) {
  EXPECT_EQ(colour_pair_text(0x4F), "W+/R");
  EXPECT_EQ(colour_pair_text(0xDF), "W+/RB*");
  EXPECT_EQ(colour_pair_text(0x36), "GR/BG");
  EXPECT_EQ(colour_text(ColourSet{}), "W/N,N/W,N/N,N/N,N/W");
  for (int a = 0; a < 256; ++a) {
    std::string t = colour_pair_text(static_cast<Attr>(a));
    // Several spellings can share one attribute, so the trip is checked from attribute to text and
    // back.
    EXPECT_EQ(parse_colour_pair(t, 0), a) << t;
  }
  ColourSet s = parse_colour("N/BG,W+/B,R/N,G/N,W+/N*");
  EXPECT_EQ(parse_colour(colour_text(s)), s);
}

}  // namespace
}  // namespace tbk::term
