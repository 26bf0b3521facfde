/*
 * Reads a file's size and modification time with one stat call, following links.
 */
#include "platform/os/file_stamp.h"

#include <sys/stat.h>

namespace tbk::os {

std::optional<FileStamp> file_stamp(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileStamp s;
  s.size = static_cast<std::uint64_t>(st.st_size);
  // 2 s plus 5 ns gives 2000000005.
  s.written_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return s;
}

}  // namespace tbk::os
