// What the setup summary says about the machine: the operating system and the volume labels.
#pragma once

#include <string>
#include <vector>

namespace tbk::os {

// "Linux 6.1.0-13-amd64" (kernel name and release), or "Linux" when they cannot be read.
std::string operating_system_name();

// The volume labels a DOS listing with the volume attribute would give for the current drive.
// Folders here carry no label, so the list is empty.
std::vector<std::string> volume_labels();

}  // namespace tbk::os
