// Print to file: a copy of a report in the folder VNTRL_P at the root of the program folder's
// drive, under a name the treasurer gives.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tbk::ui {

// The print-to-file folder of the program's drive (program_root()/VNTRL_P), whether or not it
// exists yet.
std::filesystem::path print_folder();

// The drive text the dialog shows before "VNTRL_P": the program drive's root as "C:\", or
// empty when the program folder has no drive letter.
std::string print_drive();

// The name proposed for a report file: its name before the ".", padded to 8, when the "." is
// beyond the second character; otherwise 8 blanks.
std::string proposed_name(std::string_view name);

// An acceptable name for the copy: not empty once trimmed, and only "_", digits and upper-case
// letters. A refused name that is not empty shows "Use only letters & numbers" for 2 seconds.
// Such a name cannot leave the print folder.
bool VALID_FN(std::string_view name);

// The print-to-file dialog for the report name: asks for a name (".TXT" is added) and copies
// the report there with COPYFN. drive names the drive whose root holds VNTRL_P, as "C:\"
// (print_drive()); empty means the program folder's own root when it has no letter. True when
// the copy was made.
bool FILEPRN(std::string_view name, std::string_view drive);

// Copies the report name to VNTRL_P/target (target a plain name such as "SALES.TXT"), making
// the folder when missing and asking before an existing file is overwritten; says how it went.
// drive as for FILEPRN. True when the target exists afterwards.
bool COPYFN(std::string_view name, std::string_view target, std::string_view drive);

}  // namespace tbk::ui
