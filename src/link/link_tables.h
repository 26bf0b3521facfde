// The tables that come from the link medium, and the check that one is whole and has the
// layout both programs share before it may replace a local table.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tbk::link {

// Why the table file cannot be taken in as the table `name` (ACC.DBF, PILOTS.DBF, a month
// file Mmmyy.DBF, TACHO.DBF, ...): "not a table", "cut short", "damaged", "wrong layout";
// nullopt when it is sound. Names this program does not exchange are not checked (nullopt).
std::optional<std::string> link_table_fault(const std::filesystem::path& file,
                                            std::string_view name);

// Copies a file from the link into the program folder under `local_name`: first beside its
// target, then, for a table, checked with link_table_fault, then renamed into place, so the
// local file is replaced only by a whole, sound copy. A failed check erases the copy and
// throws db::DbError; a failed copy throws os::OsError (the local file stays as it was).
void take_in(const std::filesystem::path& from, std::string_view check_as,
             std::string_view local_name);

}  // namespace tbk::link
