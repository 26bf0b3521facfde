/*
 * Turns colour strings into attribute bytes and back. Reading runs from parse_colour, which cuts a
 * setting at its commas, through parse_colour_pair to parse_pair, which takes out the "*" and
 * gives each side of the slash to parse_side. A side that cannot be read travels back up as an
 * empty optional until parse_colour_pair puts the fallback in its place. Writing runs from
 * colour_text through colour_pair_text, and nothing is remembered between calls.
 */
#include "platform/term/colour.h"

#include <array>
#include <optional>

namespace tbk::term {

namespace {

// Indexed by background number; bit 1 is blue, 2 green and 4 red, so entry 3 is "BG".
constexpr std::array<std::string_view, 8> kLetters = {"N", "B", "G", "BG", "R", "RB", "GR", "W"};

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

struct Part {
  int colour = 0;  // 0-7
  bool bright = false;
};

// One side of a pair: colour letters in any order plus any number of "+".
std::optional<Part> parse_side(std::string_view s) {
  Part p;
  bool any = false;
  for (char c : s) {
    switch (c) {
      case '+':
        p.bright = true;
        break;
      case ' ':
        break;
      case 'N':
      case 'n':
        any = true;
        break;
      case 'B':
      case 'b':
      case 'U':
      case 'u':
        // Letters are OR-ed in, so order and repeats do not matter: "BG" and "GB" both give 3.
        p.colour |= 1;
        any = true;
        break;
      case 'G':
      case 'g':
        p.colour |= 2;
        any = true;
        break;
      case 'R':
      case 'r':
        p.colour |= 4;
        any = true;
        break;
      case 'W':
      case 'w':
        p.colour |= 7;
        any = true;
        break;
      default:
        return std::nullopt;
    }
  }
  // A side with no letter, such as "+" alone, is unreadable rather than black.
  if (!any) return std::nullopt;
  return p;
}

std::optional<Attr> parse_pair(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  bool blink = false;
  std::string cleaned;
  for (char c : text) {
    if (c == '*')
      blink = true;
    else
      cleaned += c;
  }
  // Trimmed again because removing "*" can expose blanks, as in "* W/N". The view points into
  // cleaned, which must stay unchanged while t is used.
  std::string_view t = trim(cleaned);
  if (t == "I" || t == "i") return make_attr(0, 7, blink);
  if (t == "X" || t == "x") return make_attr(0, 0, blink);
  auto slash = t.find('/');
  auto fg = parse_side(trim(t.substr(0, slash)));
  if (!fg) return std::nullopt;
  Part bg;
  if (slash != std::string_view::npos) {
    std::string_view b = trim(t.substr(slash + 1));
    if (!b.empty()) {
      auto parsed = parse_side(b);
      // One bad side rejects the whole pair, so a readable foreground is not applied alone.
      if (!parsed) return std::nullopt;
      bg = *parsed;
    }
  }
  // A bright background is the blink bit on a PC text screen.
  return make_attr(fg->colour + (fg->bright ? 8 : 0), bg.colour, blink || bg.bright);
}

}  // namespace

Attr parse_colour_pair(std::string_view text, Attr fallback) {
  return parse_pair(text).value_or(fallback);
}

bool is_colour_pair(std::string_view text) { return parse_pair(text).has_value(); }

// With the default base, "W+/B,,R" gives 0x1F, keeps 0x70, gives 0x04 and keeps the last two. Text
// after a fifth comma is ignored.
ColourSet parse_colour(std::string_view text, const ColourSet& base) {
  ColourSet out = base;
  std::size_t i = 0;
  while (i < out.pair.size()) {
    auto comma = text.find(',');
    out.pair[i] = parse_colour_pair(text.substr(0, comma), base.pair[i]);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    ++i;
  }
  return out;
}

std::string_view colour_letter(int cga) {
  static constexpr std::array<std::string_view, 16> kAll = {
      "N", "B", "G", "BG", "R", "RB", "GR", "W", "N+", "B+", "G+", "BG+", "R+", "RB+", "GR+", "W+"};
  return kAll[cga & 0x0F];
}

std::string colour_pair_text(Attr a) {
  std::string s(colour_letter(attr_fg(a)));
  s += '/';
  s += kLetters[attr_bg(a)];
  if (attr_blink(a)) s += '*';
  return s;
}

std::string colour_text(const ColourSet& set) {
  std::string s;
  for (std::size_t i = 0; i < set.pair.size(); ++i) {
    if (i) s += ',';
    s += colour_pair_text(set.pair[i]);
  }
  return s;
}

}  // namespace tbk::term
