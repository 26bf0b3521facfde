/*
 * Does the byte-level file work through POSIX calls and turns their errors into OsError.
 * Operations that a test can make fail pass check_seam first, and writes, cuts, renames and erases
 * then pass change_point, both ahead of the system call. The whole-file helpers build on File, and
 * write_file_atomic chains a new temporary file, a write, an optional flush and a rename. The seam
 * counters are shared by the whole process.
 */
#include "platform/os/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace tbk::os {

namespace {

const char* op_name(FileOp op) {
  switch (op) {
    case FileOp::Open:
      return "open";
    case FileOp::Read:
      return "read";
    case FileOp::Write:
      return "write";
    case FileOp::Rename:
      return "rename";
    case FileOp::Copy:
      return "copy";
    case FileOp::Erase:
      return "erase";
  }
  return "use";
}

// One slot for each FileOp, indexed by its value; a new FileOp needs both arrays enlarged.
std::array<int, 6> pending_failures{};
std::array<int, 6> pending_skips{};

// Throws when the test seam asked this kind of operation to fail.
void check_seam(FileOp op, const fs::path& path) {
  // After fail_next(Write, 2, 1) the first write passes and uses up the skip, the second and third
  // throw, and the fourth passes because the count is back at 0.
  int& n = pending_failures[static_cast<std::size_t>(op)];
  if (n == 0) return;
  int& skip = pending_skips[static_cast<std::size_t>(op)];
  if (skip > 0) {
    --skip;
    return;
  }
  if (n > 0) {
    --n;
    throw OsError(op, path, "simulated failure");
  }
}

// The kill seam: with TBK_KILL_AT=k in the environment, the k-th operation that changes a file
// (a file made or emptied, a write, a cut, an append, a rename, an erase) stops the process
// with SIGKILL before it is done, as a pulled plug would. Counted from the start of the process.
void change_point() {
  // Read once for the process; unset, non-numeric, zero or negative values leave the seam off.
  // With 3, two changes go through and the third is never made.
  static const long kill_at = [] {
    const char* v = std::getenv("TBK_KILL_AT");
    return v ? std::strtol(v, nullptr, 10) : 0L;
  }();
  static long done = 0;
  if (kill_at > 0 && ++done == kill_at) ::raise(SIGKILL);
}

[[noreturn]] void fail(FileOp op, const fs::path& path) {
  // errno must still be that of the failed call, so call this before anything else can change it.
  throw OsError(op, path, std::strerror(errno));
}

const char* kind_of(mode_t m) {
  if (S_ISLNK(m)) return "a link";
  if (S_ISDIR(m)) return "a folder";
  if (S_ISFIFO(m)) return "a fifo";
  if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
  return "a special file";
}

}  // namespace

OsError::OsError(FileOp op, const fs::path& path, const std::string& reason)
    : std::runtime_error(std::string("cannot ") + op_name(op) + " " + path.string() + ": " +
                         reason),
      op_(op),
      path_(path) {}

OsError::OsError(const std::string& what) : std::runtime_error(what) {}

NotPlainFile::NotPlainFile(const fs::path& path, const std::string& what_it_is)
    : OsError(FileOp::Open, path, what_it_is + ", not a plain file") {}

File File::open(const fs::path& path, Mode mode) {
  check_seam(FileOp::Open, path);
  // ReadWrite is not counted, since opening that way changes nothing yet.
  if (mode == Mode::Create || mode == Mode::CreateNew) change_point();
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::Read:
      flags |= O_RDONLY;
      break;
    case Mode::ReadWrite:
      flags |= O_RDWR;
      break;
    case Mode::Create:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
    case Mode::CreateNew:
      flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
      break;
  }
  File f;
  f.fd_ = ::open(path.c_str(), flags, 0644);
  if (f.fd_ < 0) fail(FileOp::Open, path);
  f.path_ = path;
  return f;
}

File File::open_plain(const fs::path& path) {
  check_seam(FileOp::Open, path);
  struct stat st {};
  // Looks before opening, because merely opening a device or fifo can have effects of its own.
  if (::lstat(path.c_str(), &st) != 0) fail(FileOp::Open, path);
  if (!S_ISREG(st.st_mode)) throw NotPlainFile(path, kind_of(st.st_mode));
  // No link followed, no wait on a fifo swapped in since, no terminal taken over.
  File f;
  f.fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (f.fd_ < 0) {
    // O_NOFOLLOW reports a link in the last part of the path as ELOOP.
    if (errno == ELOOP) throw NotPlainFile(path, "a link");
    fail(FileOp::Open, path);
  }
  f.path_ = path;
  // The name may have been swapped after lstat, so the descriptor itself is checked; on a throw, f
  // closes it.
  if (::fstat(f.fd_, &st) != 0) fail(FileOp::Open, path);
  if (!S_ISREG(st.st_mode)) throw NotPlainFile(path, kind_of(st.st_mode));
  return f;
}

File::File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
  // Leaves one owner, so the descriptor is not closed twice.
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

File::~File() { close(); }

std::uint64_t File::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) fail(FileOp::Read, path_);
  return static_cast<std::uint64_t>(st.st_size);
}

std::size_t File::read_at(std::uint64_t offset, char* buf, std::size_t n) const {
  check_seam(FileOp::Read, path_);
  std::size_t done = 0;
  while (done < n) {
    // pread may return less than asked, so the loop goes on until n bytes or the end. For a
    // 100-byte file, 20 bytes asked at offset 90 give 10.
    ssize_t r = ::pread(fd_, buf + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      fail(FileOp::Read, path_);
    }
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return done;
}

std::string File::read_all() const {
  std::string out(size(), '\0');
  // Trims the buffer if the file shrank after size() was taken.
  out.resize(read_at(0, out.data(), out.size()));
  return out;
}

void File::write_at(std::uint64_t offset, std::string_view bytes) {
  check_seam(FileOp::Write, path_);
  // Counts once per call, however many pwrite calls the loop needs.
  change_point();
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t r =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      fail(FileOp::Write, path_);
    }
    // A partial write continues with the rest; an error throws, and bytes already written stay in
    // the file.
    done += static_cast<std::size_t>(r);
  }
}

void File::truncate(std::uint64_t size) {
  check_seam(FileOp::Write, path_);
  change_point();
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) fail(FileOp::Write, path_);
}

void File::sync() {
  // Passes neither seam, so fail_next and TBK_KILL_AT do not count it.
  if (::fsync(fd_) != 0) fail(FileOp::Write, path_);
}

void File::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

std::string read_file(const fs::path& path) {
  return File::open(path, File::Mode::Read).read_all();
}

void write_file(const fs::path& path, std::string_view bytes) {
  // Empties the old file before writing, so a failed write loses the old content;
  // write_file_atomic keeps it.
  File f = File::open(path, File::Mode::Create);
  f.write_at(0, bytes);
}

std::string read_plain_file(const fs::path& path, std::uint64_t limit) {
  File f = File::open_plain(path);
  const std::uint64_t size = f.size();
  // A 10-byte file with limit 4 gives its first 4 bytes.
  std::string out(static_cast<std::size_t>(size < limit ? size : limit), '\0');
  out.resize(f.read_at(0, out.data(), out.size()));
  return out;
}

void write_file_atomic(const fs::path& path, std::string_view bytes, Flush flush) {
  fs::path tmp = path;
  // The same folder keeps both names on one file system, which rename needs to replace path in one
  // step.
  tmp += ".$$$";
  try {
    {
      // A temporary file left by a kill, or a link planted under its name, goes first.
      if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) fail(FileOp::Write, tmp);
      // One call passes three change points: a kill at the first leaves no temporary file, at the
      // second an empty one, at the third a full one, with path still old each time.
      File f = File::open(tmp, File::Mode::CreateNew);
      f.write_at(0, bytes);
      if (flush == Flush::Yes) f.sync();  // a stick pulled after the rename holds the bytes
    }
    // Runs after the inner block has closed f.
    rename_file(tmp, path);
  } catch (...) {
    ::unlink(tmp.c_str());
    throw;
  }
}

void rename_file(const fs::path& from, const fs::path& to) {
  check_seam(FileOp::Rename, from);
  change_point();
  if (::rename(from.c_str(), to.c_str()) != 0) fail(FileOp::Rename, from);
}

void copy_file(const fs::path& from, const fs::path& to) {
  check_seam(FileOp::Copy, from);
  // The source is read whole into memory before the target is touched. These steps also count in
  // the Open, Read, Write and Rename seams.
  write_file_atomic(to, read_plain_file(from));
}

bool erase_file(const fs::path& path) {
  check_seam(FileOp::Erase, path);
  change_point();
  // unlink removes a link itself, not the file it points to.
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  fail(FileOp::Erase, path);
}

bool file_exists(const fs::path& path) {
  struct stat st {};
  // stat follows links, so a link to a plain file counts.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::uint64_t> file_size(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

void append_file(const fs::path& path, std::string_view bytes) {
  check_seam(FileOp::Open, path);
  // O_APPEND puts each write at the current end, even if another process has added to the file
  // meanwhile.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) fail(FileOp::Open, path);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // The file is already open here, so a simulated write failure can leave a new, empty file.
  check_seam(FileOp::Write, path);
  change_point();
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t r = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      fail(FileOp::Write, path);
    }
    done += static_cast<std::size_t>(r);
  }
}

bool is_plain_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // "../X" fails on its slash; a NUL would cut the path short in system calls. A backslash is
  // allowed.
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<fs::path> find_nocase(const fs::path& folder, std::string_view name) {
  if (!is_plain_name(name)) return std::nullopt;
  if (file_exists(folder / name)) return folder / name;
  auto same = [&](const std::string& other) {
    if (other.size() != name.size()) return false;
    for (std::size_t i = 0; i < other.size(); ++i) {
      // toupper needs the cast, as a negative char is outside its range.
      if (std::toupper(static_cast<unsigned char>(other[i])) !=
          std::toupper(static_cast<unsigned char>(name[i])))
        return false;
    }
    return true;
  };
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty walk, hence nullopt.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // Among several other spellings the first in directory order wins, and that order is not
    // fixed.
    if (entry.is_regular_file(ec) && same(entry.path().filename().string())) return entry.path();
  }
  return std::nullopt;
}

void fail_next(FileOp op, int count, int skip) {
  // Replaces what an earlier call for this op left over; it does not add to it.
  pending_failures[static_cast<std::size_t>(op)] = count;
  pending_skips[static_cast<std::size_t>(op)] = skip;
}

void clear_failures() {
  pending_failures.fill(0);
  pending_skips.fill(0);
}

}  // namespace tbk::os
