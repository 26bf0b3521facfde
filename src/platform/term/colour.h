// Colour strings and text attributes.
//
// An attribute is the PC text-mode byte: bits 0-3 foreground (0-15), bits 4-6 background (0-7),
// bit 7 blink. Colour letters: N B G BG R RB GR W (CGA 0-7); "+" on the foreground adds 8
// (bright); "*" anywhere in a pair sets blink ("W+/RB*", "*W+/N", "W+/N*" all blink).
// Letters are case-insensitive; "I" alone means inverse (N/W), "X" blank (N/N); "U" (underline
// on a mono card) is shown as blue, as a colour card did. A missing background is black.
//
// A colour setting is up to five comma-separated pairs: standard, enhanced, border, background,
// unselected ("N/BG,W+/N,,,W+/N"). An empty or absent pair keeps the value it had before; a
// pair that cannot be read also keeps it (the screen stays usable on a bad setting).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tbk::term {

using Attr = std::uint8_t;

inline constexpr Attr kBlinkBit = 0x80;
inline constexpr Attr kDefaultAttr = 0x07;  // W/N

constexpr Attr make_attr(int fg, int bg, bool blink = false) {
  return static_cast<Attr>((fg & 0x0F) | ((bg & 0x07) << 4) | (blink ? kBlinkBit : 0));
}
constexpr int attr_fg(Attr a) { return a & 0x0F; }
constexpr int attr_bg(Attr a) { return (a >> 4) & 0x07; }
constexpr bool attr_blink(Attr a) { return (a & kBlinkBit) != 0; }

enum class ColourSlot { Standard = 0, Enhanced = 1, Border = 2, Background = 3, Unselected = 4 };

// The five pairs of a colour setting, as attributes.
struct ColourSet {
  std::array<Attr, 5> pair{0x07, 0x70, 0x00, 0x00, 0x70};  // "W/N,N/W,N/N,N/N,N/W"

  Attr operator[](ColourSlot s) const { return pair[static_cast<int>(s)]; }
  Attr standard() const { return pair[0]; }
  Attr enhanced() const { return pair[1]; }
  Attr unselected() const { return pair[4]; }
  bool operator==(const ColourSet&) const = default;
};

// One pair ("W+/R") to an attribute; fallback when the text is empty or cannot be read.
Attr parse_colour_pair(std::string_view text, Attr fallback);
// True when text is a well-formed pair (used to refuse a bad colour on a setup screen).
bool is_colour_pair(std::string_view text);

// A whole setting applied over base: pairs given replace those of base, the rest stay.
ColourSet parse_colour(std::string_view text, const ColourSet& base = ColourSet{});

// An attribute written back as a pair: 0x4F -> "W+/R", 0xDF -> "W+/RB*".
std::string colour_pair_text(Attr a);
// All five pairs, comma-separated: "W/N,N/W,N/N,N/N,N/W". Parsing it gives the same set.
std::string colour_text(const ColourSet& set);

// The letter of a CGA colour 0-15 ("N" ... "W+").
std::string_view colour_letter(int cga);

}  // namespace tbk::term
