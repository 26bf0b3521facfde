// The files the mail-merge export writes from its records: the dBASE tables in MERGE.DBF's
// layout and the same records as comma-separated text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "accounts/mail_merge.h"

namespace tbk::accounts {

// The table at path (replaced) in MERGE.DBF's layout, holding the records.
void write_merge_table(const std::filesystem::path& path, const std::vector<MergeRecord>& records);

// The records as CSV: a header row of the table's field names and "PDF" (the statement's PDF,
// which the table has no field for), then one row per record, every
// field quoted as RFC 4180 asks when it holds a comma, a quote or a line end, rows ended by
// CR LF; text turned from code page 437 into UTF-8 (so the pound sign is "£").
std::string merge_csv(const std::vector<MergeRecord>& records);

// One CSV field, quoted when it needs to be.
std::string csv_field(std::string_view text);

}  // namespace tbk::accounts
