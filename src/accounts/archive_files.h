// The archives of the ledger: each closed period in a ledger-shaped table in the program
// folder, "_A" (visible) or "_H" (hidden) + a six-digit number + ".DBF". Numbers run from
// 000001 upward and never change; hiding and showing an archive is renaming it. The archive
// level is the place in a list sorted by number, newest first (level 1 = the newest).
//
// "_A999999.DBF" is no archive but the temporary copy of the visible ledger that some reports
// read as one more period; everything that lists archives to browse, search or manage them
// deletes it first. "_LP.LPD" holds the date of the last archive (also carried by the link).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/xbase.h"

namespace tbk::accounts {

inline constexpr std::string_view kTempCopy = "_A999999.DBF";
inline constexpr int kTempCopyNumber = 999999;
inline constexpr std::string_view kArchiveDateFile = "_LP.LPD";

// True for "_A" or "_H", six digits and ".DBF" in any letter case: the only names the archive
// screens rename or erase.
bool is_archive_name(std::string_view name);

// The sort number of an archive name: the value of its characters 3 to 8 (0 when those are not
// six digits).
int ARCSORT(std::string_view name);

// "_A000012.DBF", or "_H000012.DBF" when hidden.
std::string archive_name(int number, bool hidden);

struct ArchiveFile {
  int number = 0;
  bool hidden = false;
  std::filesystem::path path;  // as it is spelled on disk
  std::string name() const { return path.filename().string(); }
};

// The archives of the program folder, newest first (a visible one before a hidden one of the
// same number). The temporary copy is listed among the visible ones while it is on disk.
std::vector<ArchiveFile> visible_archives();
std::vector<ArchiveFile> hidden_archives();
std::vector<ArchiveFile> all_archives();

// The temporary copy's place in the program folder, and its removal (nothing when absent).
std::filesystem::path temp_copy_path();
void delete_temp_copy();

// The next archive's name: "_A" + (the highest number on disk, visible or hidden, + 1). The
// temporary copy is deleted first, so it never counts.
std::string NEXT_FILE();

// The first 8 characters of "_LP.LPD" (the date of the last archive as it was written);
// nullopt when the file is not there or cannot be read.
std::optional<std::string> last_archive_text();
// The date in "_LP.LPD" (its first 8 characters in the date format in force; the empty date
// when they are no date); nullopt when the file is not there or cannot be read.
std::optional<db::Date> last_archive_date();
// Rewrites "_LP.LPD": the date, two blanks, CR LF, 0x1A.
void write_archive_date(db::Date date);

}  // namespace tbk::accounts
