// The archive browse table ACC_ARC (the ledger's fields without ENTRY_ID and SECONDS): it holds
// one archive at a time, emptied and filled from the archive's file, in name order ("ARCNAM")
// with a date order ("ARCD") beside it. An archive's period runs from its earliest DATE to its
// latest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::accounts {

inline constexpr std::string_view kArcNameOrder = "ARCNAM";
inline constexpr std::string_view kArcDateOrder = "ARCD";

struct ArchivePeriod {
  db::Date start, end;  // both empty for an archive with no entries
};

// The browse table; os::InternalError when it is not open.
db::Table& acc_arc();

// Fills ACC_ARC from the archive file and gives it its two orders, name order controlling, on
// its first record. A damaged archive file is said so by name (waiting for a key) and leaves
// ACC_ARC empty: the archive then reads as one with nothing in it.
ArchivePeriod fill_acc_arc(const std::filesystem::path& archive);

// Says that the archive file is damaged and cannot be read, by name, waiting for a key; at row
// 10 unless the caller's screen needs that row.
void say_damaged_archive(const std::filesystem::path& archive, int row = 10);

// True when the archive file can be read as a table; otherwise its name is said to be damaged
// (waiting for a key).
bool archive_readable(const std::filesystem::path& archive);

// How the archive file holds a person: 0 not at all, 1 only a brought-forward entry, 2 more
// than that (a single entry that is not brought forward counts as 2). A damaged file holds
// nobody.
int archive_presence(const std::filesystem::path& archive, std::string_view name);

}  // namespace tbk::accounts
