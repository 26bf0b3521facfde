/*
 * Turns a DOS port name into a target taken from the environment and sends bytes to it.
 * printer_target decides afresh on each call whether the device is unset, a path or a command, so
 * a changed setting counts at once. printer_ready and print_bytes both start from that answer, and
 * for paths both go through open_path. Commands are handed to the shell runner with the bytes as
 * standard input.
 */
#include "platform/os/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/os/shell.h"

namespace tbk::os {

namespace {

// Indexed by PrintDevice, so the order must match the enumerators. The names stay in upper case
// because parse_print_device raises only the caller's letters.
constexpr const char* kNames[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};

int open_path(const std::string& path) {
  // O_NOCTTY keeps a serial port from becoming our controlling terminal, and O_CLOEXEC keeps the
  // descriptor out of child programs.
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  // Without O_CREAT a missing port fails to open instead of leaving an ordinary file under /dev.
  if (path.rfind("/dev/", 0) != 0) flags |= O_CREAT;
  int fd = ::open(path.c_str(), flags, 0644);
  if (fd >= 0) {
    // Opened without blocking so a dead port cannot hang us; writes then wait as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  return fd;
}

// The program a command starts with (its first word after any NAME=value), for the
// readiness check.
std::string first_word(const std::string& command) {
  std::size_t pos = 0;
  while (true) {
    std::size_t start = command.find_first_not_of(" \t", pos);
    if (start == std::string::npos) return {};
    std::size_t end = command.find_first_of(" \t;|&<>", start);
    std::string word =
        command.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // For "LANG=C lp -d x" the first pass skips LANG=C and the second returns "lp".
    if (word.find('=') == std::string::npos || end == std::string::npos) return word;
    pos = end;
  }
}

}  // namespace

std::optional<PrintDevice> parse_print_device(std::string_view name) {
  for (int i = 0; i < 5; ++i) {
    std::string_view n = kNames[i];
    if (name.size() != n.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < n.size(); ++k)
      same = same && std::toupper(static_cast<unsigned char>(name[k])) == n[k];
    if (same) return static_cast<PrintDevice>(i);
  }
  return std::nullopt;
}

const char* device_name(PrintDevice device) { return kNames[static_cast<int>(device)]; }

PrinterTarget printer_target(PrintDevice device) {
  std::string setting = std::string("TBK_PRINT_") + device_name(device);
  const char* v = std::getenv(setting.c_str());
  // A variable set to nothing differs from an unset one: it switches off even LPT1's default.
  std::string value = v ? v : (device == PrintDevice::LPT1 ? "lp" : "");
  if (value.find_first_not_of(" \t") == std::string::npos) return {};
  if (value[0] == '/') return {PrinterTarget::Kind::Path, value};
  return {PrinterTarget::Kind::Command, value};
}

bool printer_ready(PrintDevice device) {
  PrinterTarget t = printer_target(device);
  switch (t.kind) {
    case PrinterTarget::Kind::None:
      return false;
    case PrinterTarget::Kind::Command:
      return program_found(first_word(t.value));
    case PrinterTarget::Kind::Path: {
      // A file that is not there yet is ready when it can be made; the check makes nothing.
      if (t.value.rfind("/dev/", 0) != 0 && ::access(t.value.c_str(), F_OK) != 0) {
        // "/home/u/out.txt" gives "/home/u/"; making a file there needs both write and search
        // permission on the folder.
        std::string folder = t.value.substr(0, t.value.find_last_of('/') + 1);
        return ::access(folder.c_str(), W_OK | X_OK) == 0;
      }
      int fd = open_path(t.value);
      if (fd < 0) return false;
      ::close(fd);
      return true;
    }
  }
  return false;
}

PrintResult print_bytes(PrintDevice device, std::string_view bytes) {
  PrinterTarget t = printer_target(device);
  if (t.kind == PrinterTarget::Kind::None) return PrintResult::NotReady;
  if (t.kind == PrinterTarget::Kind::Command) {
    RunOptions opt;
    opt.input = std::string(bytes);
    opt.quiet = true;  // lp's "request id is ..." must not write over the screen
    // Any status but 0, kNotStarted included, counts as not ready.
    return run_shell(t.value, opt) == 0 ? PrintResult::Printed : PrintResult::NotReady;
  }
  int fd = open_path(t.value);
  if (fd < 0) return PrintResult::NotReady;
  std::size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    ssize_t r = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (r < 0) {
      // An interrupted write sent nothing, so the same bytes are tried again.
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(r);
  }
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0) ok = false;
  return ok ? PrintResult::Printed : PrintResult::NotReady;
}

}  // namespace tbk::os
