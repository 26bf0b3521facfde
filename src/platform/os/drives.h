// Drive letters: the DOS drives A: to P:, each mapped to a folder of this machine (its root).
//
// The map comes from the per-user file $XDG_CONFIG_HOME/tollbook/drives (default
// ~/.config/tollbook/drives; lines "A=/media/stick"; '#' at the start or after a blank starts a
// comment; a leading "~/" means the home folder) with TBK_DRIVE_<letter> settings over it; a
// setting with empty text unmaps the letter. C: is the home folder unless mapped otherwise. An
// unmapped letter behaves like an empty floppy drive: nothing is found on it, and folders or files
// cannot be made there.
//
// The program folder is the current folder at start-up; its drive is the mapped drive whose
// root contains it (the deepest such root when roots nest). When no mapped root contains it,
// the program folder has no drive letter: program_drive() is empty, and the program folder
// serves as its own root (program_root()), so that folders the program makes "in the root of
// its drive" stay inside the club's folder.
//
// The layer keeps the current drive and the current folder of every drive, as DOS did, and
// keeps the process's working folder on the current folder of the current drive; all of it is
// one state that init_drives resets (tests call it with a map of their own).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tbk::os {

namespace fs = std::filesystem;

inline constexpr char kFirstDrive = 'A';
inline constexpr char kLastDrive = 'P';
inline constexpr int kDriveCount = kLastDrive - kFirstDrive + 1;

// The root folder of each letter, A first; empty = unmapped.
using DriveMap = std::array<std::optional<fs::path>, kDriveCount>;

// The letter as an upper-case drive letter A-P, or nullopt for anything else.
std::optional<char> drive_letter(char c);

// Lines "L=/path" of the drives file (blanks around '=' allowed; the path must be absolute or
// start with "~/"); other lines are skipped.
DriveMap parse_drive_file(std::string_view text, const fs::path& home);
// The map this user configured: file, then TBK_DRIVE_<letter>, then the C: default.
DriveMap read_drive_map();

// Starts the drive state: program folder = program_folder (made absolute), the map as given,
// the current drive = the program's drive and every other drive's current folder = its root.
void init_drives(const DriveMap& map, const fs::path& program_folder);
// The same with read_drive_map() and the process's current folder.
void init_drives();

const fs::path& program_folder();
std::optional<char> program_drive();
// The root of the program folder's drive, or the program folder itself when it has none.
fs::path program_root();
std::optional<fs::path> drive_root(char letter);

// A mapped drive root, or "/" (the program refuses to run in either).
bool is_root_folder(const fs::path& folder);
bool program_folder_is_root();

// The current drive (empty while it is the program folder's own unlettered drive).
std::optional<char> current_drive();
// The current folder of a drive; nullopt for an unmapped letter.
std::optional<fs::path> drive_folder(char letter);
// The current folder of the current drive (the process's working folder).
fs::path current_folder();

// "X:": makes X current and moves the working folder to X's current folder. Returns false and
// changes nothing for an unmapped letter or a root folder that is not there (no medium).
bool change_drive(char letter);
// Makes the program folder's drive current again and the program folder its current folder.
void return_to_program_folder();
// "CD path": sets the current folder of the drive path names (the current drive when it names
// none). Returns false, changing nothing, when path is not an existing folder of a mapped drive.
bool change_folder(std::string_view dos_path);
// "MD path": makes one folder. False when it cannot be made or already exists.
bool make_folder(std::string_view dos_path);

// A DOS path ("A:\VNTRL_T\F_L.ID", "\VNTRL_P", "ACC.DBF", "C:X.TXT") as a path of this machine:
// relative paths start at the drive's current folder; existing parts are matched regardless of
// letter case. nullopt for an unmapped drive, a path that climbs above its root with "..", or
// a part that is not a plain name.
std::optional<fs::path> resolve_dos_path(std::string_view dos_path);
// A path of this machine written the DOS way ("C:\CLUB\MERGE.ZIP") when a mapped root holds it.
std::optional<std::string> dos_path_of(const fs::path& path);

}  // namespace tbk::os
