// Clean-up of the program folder at start-up: empty files (a table left at zero bytes by a
// failed copy, so that the file check makes it anew) and stale files without an extension.
//
// On Linux the folder may hold the user's own files, so only names this program or the launch
// point could have written are ever erased: DOS-style names (1-8 characters, an optional
// extension of 1-3) in upper case. Anything else is left alone, whatever its size or age.
#pragma once

#include <string_view>

namespace tbk::maint {

// True for a name that DEL_ZEROS may erase: a DOS-style name with no lower-case letter.
bool is_own_file_name(std::string_view name);

// In the current (program) folder: erases every own file of 0 bytes, then every own file
// without an extension dated earlier than the day before today (by the program's clock).
// Failures to erase are ignored; nothing is shown.
void DEL_ZEROS();

}  // namespace tbk::maint
