// Printer devices: the DOS ports LPT1-LPT3, COM1 and COM2, each mapped by TBK_PRINT_<device>.
//
// A setting that starts with '/' is a device or file path: the text is appended to it. A path
// under /dev/ must already exist (a printer that is not there is not ready); any other path is
// created when missing, which lets a user print into a file. Any other setting is a command
// that is run by /bin/sh -c in the program folder and reads the text on standard input; it is
// the user's own configuration, and the text never becomes part of it. LPT1 defaults to "lp"
// (the system's default printer); the other devices have no default.
// "Not ready" is a device that cannot be opened or written, a command that cannot be found or
// fails, or a device without a setting.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tbk::os {

enum class PrintDevice { LPT1, LPT2, LPT3, COM1, COM2 };
enum class PrintResult { Printed, NotReady };

// "LPT1" ... "COM2" in any letter case; nullopt for anything else.
std::optional<PrintDevice> parse_print_device(std::string_view name);
const char* device_name(PrintDevice device);

struct PrinterTarget {
  enum class Kind { None, Path, Command } kind = Kind::None;
  std::string value;  // the path or the command
};
// What the device is set to (TBK_PRINT_<device>, or the default).
PrinterTarget printer_target(PrintDevice device);

// Whether printing could start now: the device opens for writing, or the command's program is
// found. Nothing is sent.
bool printer_ready(PrintDevice device);

// Sends the bytes to the device as they stand.
PrintResult print_bytes(PrintDevice device, std::string_view bytes);

}  // namespace tbk::os
