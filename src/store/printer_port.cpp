/*
 * Keeps the chosen printer port as a short text file in the program folder. DOS_SET reads it
 * through printer_port_setting to highlight the current port, then overwrites it with the new
 * choice.
 */
#include "store/printer_port.h"

#include <array>
#include <vector>

#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "ui/menu_box.h"
#include "ui/settings.h"

namespace tbk::store {

namespace {

constexpr std::array<const char*, 5> kPorts{"LPT1", "LPT2", "LPT3", "COM1", "COM2"};

os::fs::path port_file() {
  // An existing file is reused whatever the case of its name, so that a second one is not created
  // beside it.
  auto found = os::find_nocase(os::program_folder(), "DOSPRN.PRN");
  return found ? *found : os::program_folder() / "DOSPRN.PRN";
}

}  // namespace

std::string printer_port_setting() {
  const os::fs::path file = port_file();
  if (!os::file_exists(file)) return {};
  std::string text = os::read_text_file(file).substr(0, 4);
  // A shorter name is not followed by its line end.
  return text.substr(0, text.find_first_of("\r\n"));
}

std::string DOS_SET() {
  const std::string current = printer_port_setting();
  std::vector<std::string> items(kPorts.begin(), kPorts.end());
  int initial = 1;
  // A setting that matches no port leaves the highlight on item 1; "COM1", at index 3, gives item
  // 4.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == current) initial = static_cast<int>(i) + 1;
  const int chosen = ui::MENU_BOX(10, 20, 40, 6, ui::settings().MENU_COL, items,
                                  "Select valid print device", true, initial);
  if (chosen == 0) return current;
  const std::string port = items.at(static_cast<std::size_t>(chosen) - 1);
  os::write_text_file(port_file(), port + "\r\n");
  return port;
}

}  // namespace tbk::store
