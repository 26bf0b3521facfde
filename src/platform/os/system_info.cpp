/*
 * Asks uname for the kernel's name and release; the volume labels are a fixed empty list.
 */
#include "platform/os/system_info.h"

#include <sys/utsname.h>

namespace tbk::os {

std::string operating_system_name() {
  utsname u{};
  if (::uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

std::vector<std::string> volume_labels() { return {}; }

}  // namespace tbk::os
