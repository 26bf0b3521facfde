// What the link files are called, where they lie and what the small ones hold, shared by the
// medium check, the import and the export.
//
// The link folder is the root of the link drive for the floppy letters A and B, and the folder
// VNTRL_T in its root for any other letter. Every path here is built from a fixed name or from
// a name that passed os::is_plain_name, joined to the program folder or the link folder, so a
// name that came from the medium never reaches anywhere else.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::link {

namespace fs = std::filesystem;

// The folder part of LINKPATH for drives other than A and B.
inline constexpr std::string_view kLinkFolder = "VNTRL_T";

// The link drive letter of the parameter record (DRV_LET), upper case; "A" when it is blank or
// not a drive letter, or when the parameter table is not open.
char link_drive();
// "D:\" + LINKPATH, the link path as the messages show it.
std::string link_path_text();
// The link folder of this machine for a link path text; nullopt when the drive is unmapped.
std::optional<fs::path> link_folder_of(std::string_view link_path);
// The root folder of the link drive; nullopt when it is unmapped.
std::optional<fs::path> drive_root_of(char letter);

// A file in the program folder (fixed names only).
fs::path local_file(std::string_view name);
// The file of that name in folder, whatever its letter case, or nullopt when there is none.
std::optional<fs::path> find_file(const fs::path& folder, std::string_view name);
// Where a copy named `name` goes in folder: the name as given, after any file whose name
// differs from it only in letter case has been erased (one file per DOS name).
fs::path target_in(const fs::path& folder, std::string_view name);

// Erases from a folder of the medium the temporary files of writes a kill or a pulled stick cut
// short (NAME.EXT.$$$, written beside NAME.EXT and renamed over it). Failures are ignored.
void clear_temporaries(const fs::path& folder);

// The identification text: the club name in 40 characters, 0xDC 0xB1, CR LF, 0x1A (the text
// writer adds one more 0x1A).
std::string id_text();
// Writes the identification text; false when it could not be written (no medium, read-only).
bool write_id(const fs::path& folder, std::string_view name);

// Text centred in the 73 columns the link's messages use.
std::string centred(std::string_view text);
// A message at row 22, column 0, centred in 73, waiting for a key.
void link_message(std::string_view colour, std::string_view text);

}  // namespace tbk::link
