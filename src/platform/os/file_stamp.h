// What tells one version of a file from another without reading it, for readers that keep a
// summary of a file and must know when it has been written since.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tbk::os {

struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t written_ns = 0;  // last modification, nanoseconds since the epoch
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of a regular file; nullopt when there is none at path (or it cannot be read).
std::optional<FileStamp> file_stamp(const std::filesystem::path& path);

}  // namespace tbk::os
