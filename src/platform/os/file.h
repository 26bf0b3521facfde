// Files: the one place where the program reads and writes bytes on disk.
//
// Every file operation of the program goes through here, so that a test can make the next
// write, copy, rename or open fail on request (a pulled USB stick, a full disk) and show that
// nothing is lost. Failures throw OsError naming the operation and the path. The program run
// whole can be killed at its k-th change to a file (TBK_KILL_AT=k, for the kill tests).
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

// A name from outside (the link medium) that is not a plain file: a link, a folder, a device or
// a fifo in its place. Nothing is ever read or written through it.
class NotPlainFile : public OsError {
 public:
  explicit NotPlainFile(const fs::path& path, const std::string& what_it_is);
};

// An open file for random access (the table engine's records). Move-only; closes on destruction.
class File {
 public:
  // Create makes a new empty file or empties one; CreateNew makes one that must not exist yet
  // (not even as a link), so nothing is ever written through a link left in its place.
  enum class Mode { Read, ReadWrite, Create, CreateNew };

  // Opens path; throws OsError (FileOp::Open) when it cannot.
  static File open(const fs::path& path, Mode mode);
  // Opens path for reading when it is a plain file itself: no link is followed, and the kind is
  // checked again on the open descriptor. NotPlainFile otherwise.
  static File open_plain(const fs::path& path);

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

inline constexpr std::uint64_t kWholeFile = UINT64_MAX;
// The file's bytes, at most `limit` of them, for files from outside: path itself must be a
// plain file, opened without following a link and checked on the open descriptor, so what is
// read is what was checked. NotPlainFile for a link, a folder, a device or a fifo; OsError
// when it cannot be read at all.
std::string read_plain_file(const fs::path& path, std::uint64_t limit = kWholeFile);

// Whether a write waits until its bytes are on the medium before it goes on.
enum class Flush { Yes, No };
// Writes to a temporary file beside path (path + ".$$$", made new, never through a link),
// flushes it to the medium (unless told not to) and renames it over path. A kill or a full disk
// leaves the old file or the new one, never half of each and never an empty one; a link at
// path is replaced, never written through. Flush::No is for the program folder's bulk copies,
// where a kill is what must be survived and the flush costs more than the copy.
void write_file_atomic(const fs::path& path, std::string_view bytes, Flush flush = Flush::Yes);
void rename_file(const fs::path& from, const fs::path& to);
// Replaces to with a copy of from: read as read_plain_file reads, written as write_file_atomic
// writes. Call it as os::copy_file: with fs::path arguments an unqualified call also finds
// std::filesystem::copy_file and is ambiguous.
void copy_file(const fs::path& from, const fs::path& to);
// Returns false when the file was not there; throws when it is there and cannot be erased.
bool erase_file(const fs::path& path);
bool file_exists(const fs::path& path);
// The size of a plain file (a link followed); nullopt when there is none.
std::optional<std::uint64_t> file_size(const fs::path& path);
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
