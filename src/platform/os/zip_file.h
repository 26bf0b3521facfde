// Zip archives: a set of files of one folder packed into one .zip file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tbk::os {

// Writes zip (replacing it) holding the files of folder named in names, each under its own
// name, compressed. The archive is built aside and only then takes the name, so a failure
// leaves the previous one as it was. Throws OsError when a file cannot be read or the archive
// cannot be written.
void write_zip(const std::filesystem::path& zip, const std::filesystem::path& folder,
               const std::vector<std::string>& names);

}  // namespace tbk::os
