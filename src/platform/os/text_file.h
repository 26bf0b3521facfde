// Small text files (flags, lists, dates, identification files, memos) written and read whole.
//
// The writer adds one end-of-file byte 0x1A after the text, as the DOS routine did, even when
// the text already ends with one: the peer on the link expects exactly those bytes. The reader
// takes the text up to the first 0x1A, so both forms read back the same.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::os {

namespace fs = std::filesystem;

inline constexpr char kEndOfFile = '\x1A';

// Writes text + 0x1A, replacing the file as a whole (never half of each); throws OsError.
void write_text_file(const fs::path& path, std::string_view text);

// The file's bytes before the first 0x1A; throws OsError when it cannot be read.
std::string read_text_file(const fs::path& path);
// The same from the file's first `limit` bytes only, for small files of which only the start
// is ever read (flags, lists), so a huge one costs nothing.
std::string read_text_start(const fs::path& path, std::uint64_t limit);

// The lines of the text before the first 0x1A, each without its CR LF (or LF) ending.
std::vector<std::string> split_text_lines(std::string_view text);
std::vector<std::string> read_text_lines(const fs::path& path);

}  // namespace tbk::os
