/*
 * Writes and reads small texts that end at a 0x1A byte. The writer appends the byte and replaces
 * the file in one step; the readers cut at the first one found. split_text_lines cuts again, so it
 * also works on text that did not come through a reader.
 */
#include "platform/os/text_file.h"

#include "platform/os/file.h"

namespace tbk::os {

void write_text_file(const fs::path& path, std::string_view text) {
  std::string bytes(text);
  bytes += kEndOfFile;
  write_file_atomic(path, bytes);
}

std::string read_text_file(const fs::path& path) {
  std::string bytes = read_file(path);
  if (auto eof = bytes.find(kEndOfFile); eof != std::string::npos) bytes.resize(eof);
  return bytes;
}

std::string read_text_start(const fs::path& path, std::uint64_t limit) {
  std::string bytes = read_plain_file(path, limit);
  if (auto eof = bytes.find(kEndOfFile); eof != std::string::npos) bytes.resize(eof);
  return bytes;
}

std::vector<std::string> split_text_lines(std::string_view text) {
  if (auto eof = text.find(kEndOfFile); eof != std::string_view::npos) text = text.substr(0, eof);
  std::vector<std::string> lines;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // Only one CR is dropped, and only at the end of a line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (nl == std::string_view::npos) break;
    // A final line ending adds no empty line: "a\n" gives one line, "a\n\n" gives two.
    text.remove_prefix(nl + 1);
  }
  return lines;
}

std::vector<std::string> read_text_lines(const fs::path& path) {
  return split_text_lines(read_text_file(path));
}

}  // namespace tbk::os
