// Code page 437: the program's text is CP437 bytes; only the terminal sees Unicode.
//
// Bytes 0x00-0x1F and 0x7F are the DOS screen glyphs (☺ ► ⌂ ...), not control characters;
// 0x00 is drawn as a blank. The table is fixed here rather than taken from iconv, which turns
// those 33 bytes into control characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tbk::term {

// The glyph a CP437 byte shows (0x00 gives U+0020).
char32_t cp437_to_unicode(std::uint8_t byte);

// The byte showing this glyph, if CP437 has it. U+0020 gives 0x20 (not 0x00).
std::optional<std::uint8_t> unicode_to_cp437(char32_t cp);

// Encodes one code point as UTF-8 and appends it.
void append_utf8(std::string& out, char32_t cp);

// CP437 bytes to UTF-8 text (each byte one glyph).
std::string cp437_to_utf8(std::string_view bytes);

// UTF-8 text to CP437 bytes. Characters CP437 lacks, and malformed UTF-8, become '?'.
// ASCII control characters pass through unchanged.
std::string utf8_to_cp437(std::string_view text);

}  // namespace tbk::term
