// Files: the one place where the program reads and writes bytes on disk.
//
// Every file operation of the program goes through here, so that a test can make the next
// write, copy, rename or open fail on request (a pulled USB stick, a full disk) and show that
// nothing is lost. Failures throw OsError naming the operation and the path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tbk::os {

namespace fs = std::filesystem;

enum class FileOp { Open, Read, Write, Rename, Copy, Erase };

// A fault of the machine or of how the program was started, which the user can meet and put
// right: a failed file operation (what was tried, on which path, and the system's reason), no
// terminal, a key script in the environment that cannot be read. A broken rule inside the
// program is an InternalError instead (error_handler.h).
class OsError : public std::runtime_error {
 public:
  OsError(FileOp op, const fs::path& path, const std::string& reason);
  // A fault that is not a file's; what says it whole.
  explicit OsError(const std::string& what);
  // The file operation that failed; none for a fault that is not a file's.
  std::optional<FileOp> op() const { return op_; }
  const fs::path& path() const { return path_; }  // empty for a fault that is not a file's

 private:
  std::optional<FileOp> op_;
  fs::path path_;
};

// An open file for random access (the table engine's records). Move-only; closes on destruction.
class File {
 public:
  enum class Mode { Read, ReadWrite, Create };  // Create makes a new empty file or empties one

  // Opens path; throws OsError (FileOp::Open) when it cannot.
  static File open(const fs::path& path, Mode mode);

  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool is_open() const { return fd_ >= 0; }
  const fs::path& path() const { return path_; }

  std::uint64_t size() const;
  // Reads up to n bytes at offset; returns how many were read (fewer only at the end).
  std::size_t read_at(std::uint64_t offset, char* buf, std::size_t n) const;
  std::string read_all() const;
  // Writes all bytes at offset or throws OsError (FileOp::Write); a short write is a failure.
  void write_at(std::uint64_t offset, std::string_view bytes);
  void truncate(std::uint64_t size);
  // Waits until the bytes written are on the medium; throws OsError (FileOp::Write).
  void sync();
  void close();

 private:
  int fd_ = -1;
  fs::path path_;
};

// Whole-file helpers. read_file throws OsError(Open/Read); the writers throw OsError(Write).
std::string read_file(const fs::path& path);
void write_file(const fs::path& path, std::string_view bytes);
// Writes to a temporary file beside path and renames it into place, so a crash leaves the old
// file or the new one, never half of each.
void write_file_atomic(const fs::path& path, std::string_view bytes);
void rename_file(const fs::path& from, const fs::path& to);
// Overwrites to. Call it as os::copy_file: with fs::path arguments an unqualified call also
// finds std::filesystem::copy_file and is ambiguous.
void copy_file(const fs::path& from, const fs::path& to);
// Returns false when the file was not there; throws when it is there and cannot be erased.
bool erase_file(const fs::path& path);
bool file_exists(const fs::path& path);
// Adds bytes to the end of path, creating it when missing; throws OsError (Open/Write).
void append_file(const fs::path& path, std::string_view bytes);
// True when name is one plain file name: not empty, not "." or "..", no '/' and no NUL, so
// that joining it to a folder can never leave that folder. Names from outside pass through it.
bool is_plain_name(std::string_view name);

// The file in folder whose name equals name apart from letter case (DOS names are upper case,
// a medium written elsewhere may hold "acc.dbf"). An exact match wins over other spellings.
// A name that is not a plain name (see is_plain_name) is never found.
std::optional<fs::path> find_nocase(const fs::path& folder, std::string_view name);

// The failure seam for tests: after `skip` more operations of kind op have gone through, the
// next `count` fail with OsError (so a test can fail each step of a long job in turn).
void fail_next(FileOp op, int count = 1, int skip = 0);
void clear_failures();

}  // namespace tbk::os
