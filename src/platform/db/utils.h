// Table utilities: create from a layout, read a file's layout, compare layouts, copy records
// and layouts, append another table's records by field name (the upgrade path).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/db/layout.h"
#include "platform/db/table.h"

namespace tbk::db {

// Creates an empty table with the layout (replacing any file of that name) and closes it.
void create_table(const std::filesystem::path& path, const Layout& layout);
// The layout of a table file, from its header alone; throws DbError / os::OsError.
Layout read_layout(const std::filesystem::path& path);
// For this program's own tables, at start: when records follow those the header counts (a
// process stopped between a record's write and the header's), cuts them off, so the file is
// whole again and every later open takes it. True when it cut. Reads only the header; a
// damaged one throws DbError before anything is written.
bool drop_uncounted(const std::filesystem::path& path);
// True when the layouts differ: another field count, or at some position another name, type,
// width or decimals (names compared exactly).
bool STRU_DIFF(const Layout& a, const Layout& b);

// COPY TO: the records of src, walked from the top in its current order and filter (and SET
// DELETED), that pass cond (none = all), into a new table at dest with src's layout. Deletion
// marks are carried over. An existing dest is replaced by a temporary file renamed into place.
// src's record pointer is put back. Returns the number of records copied.
std::uint32_t copy_to(Table& src, const std::filesystem::path& dest, const Pred& cond = {});
// COPY STRUCTURE: a new empty table at dest with src's layout.
void copy_layout(const Table& src, const std::filesystem::path& dest);

// What append_from did.
struct AppendReport {
  std::uint32_t records = 0;    // records appended
  std::uint32_t overflows = 0;  // N values that did not fit and were stored as asterisks
};

// APPEND FROM: the records of another table appended to dest. From a file: every record in
// record order (with SET DELETED on, the deleted ones are left out); from an open table: its
// records from the top in its current order and filter, its pointer put back. Deletion marks
// are carried over. Fields are paired by name; a field on one side only is skipped (new ones
// start blank). Values are fitted into the new widths: C cut or padded, N re-formatted to the
// new width and decimals (asterisks when it does not fit, counted in the report), D and L as
// they are; a field whose type changed is left blank. Optional cond filters the source
// records. The appends are one batch, written when it ends.
AppendReport append_from(Table& dest, const std::filesystem::path& src_path, const Pred& cond = {});
AppendReport append_from(Table& dest, Table& src, const Pred& cond = {});

// Hears of an N value stored as asterisks: the record number and the field's name.
using OverflowFn = std::function<void(std::uint32_t recno, const std::string& field)>;
// The bytes of a whole table file with this layout holding every record of src, in record
// order with its deletion mark, its values fitted as append_from fits them; each N value that
// ends as asterisks (it did not fit, or was an overflow already) is reported. Written as this
// engine writes a table. Throws DbError(BadLayout) for a layout a DBF cannot hold.
std::string table_image(const Table& src, const Layout& layout, const OverflowFn& on_overflow = {});

}  // namespace tbk::db
