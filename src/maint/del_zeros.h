// Clean-up of the program folder at start-up: empty files (a table left at zero bytes by a
// failed copy, so that the file check makes it anew), stale files without an extension, and
// the temporary files of writes a kill cut short (NAME.EXT.$$$ beside NAME.EXT).
//
// On Linux the folder may hold the user's own files, so only names this program or the launch
// point could have written are ever erased: DOS-style names (1-8 characters, an optional
// extension of 1-3) in upper case. Anything else is left alone, whatever its size or age.
#pragma once

#include <string_view>

namespace tbk::maint {

// True for a name that DEL_ZEROS may erase: a DOS-style name with no lower-case letter.
bool is_own_file_name(std::string_view name);
// True for this program's temporary name: an own file name followed by ".$$$", or an own name
// with the extension "$$$" itself.
bool is_own_temporary(std::string_view name);

// In the current (program) folder: erases every own file of 0 bytes, then every own file
// without an extension dated earlier than the day before today (by the program's clock), then
// every own temporary file. Failures to erase are ignored; nothing is shown.
void DEL_ZEROS();

}  // namespace tbk::maint
