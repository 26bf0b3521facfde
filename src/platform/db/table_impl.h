// The table's private state: the file, the record image in memory, the pending record.
// Engine-internal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/index.h"
#include "platform/db/table.h"
#include "platform/os/file.h"

namespace tbk::db {

// Shared helpers (dbf_common.cpp).
std::unordered_map<std::uint64_t, Table*>& registry();  // open tables by serial
std::string fault_text(DbFault f);
std::uint16_t get16(const std::string& h, std::size_t off);
std::uint32_t get32(const std::string& h, std::size_t off);
void put16(std::string& h, std::size_t off, std::uint32_t v);
void put32(std::string& h, std::size_t off, std::uint32_t v);
void stamp_date(std::string& h);          // last-update date from settings().today
fs::path with_extension(fs::path p);      // ".DBF" when there is none
fs::path resolve(const fs::path& given);  // with_extension, then a case-insensitive look-up
std::string file_label(const fs::path& p);
std::string make_header(const Layout& layout, int reclen);  // of a new, empty table
void refuse_if_open(const fs::path& path);  // throws when this process has it open to write
void need_type(const Table& t, int f, char type, const char* what);  // os::InternalError

// What a file's header says, checked against the file's size.
struct DbfHeader {
  std::uint32_t count = 0, hdrlen = 0, reclen = 0;
  std::string header;
  Layout layout;
  std::vector<int> offsets;
  // Bytes after the counted records that begin an uncounted record (only with
  // ignore_uncounted; 0 otherwise). They start at hdrlen + count * reclen.
  std::uint64_t uncounted = 0;
};
// Where a table's bytes are read from: its open file, or an image of the file in memory.
struct ByteSource {
  const os::File* file = nullptr;
  std::string_view image;
  std::uint64_t size() const;
  // Up to n bytes at offset; fewer only at the end.
  std::size_t read_at(std::uint64_t offset, char* buf, std::size_t n) const;
};
// Throws DbError for a header that is damaged or disagrees with the file's size. Records after
// the counted ones are refused (CountMismatch) unless ignore_uncounted, which leaves them out.
DbfHeader read_dbf_header(const fs::path& path, const ByteSource& source,
                          bool ignore_uncounted = false);
inline DbfHeader read_dbf_header(const fs::path& path, const os::File& file,
                                 bool ignore_uncounted = false) {
  return read_dbf_header(path, ByteSource{&file, {}}, ignore_uncounted);
}
// Cuts the file back to its counted records and one 0x1A: the 0x1A first, so a stop between the
// two writes leaves a file that reads the same.
void cut_uncounted(os::File& file, const DbfHeader& hd);

struct Table::Impl {
  os::File file;
  bool image = false;  // read from bytes in memory: open without a file
  std::uint32_t hdrlen = 0;
  std::string header;  // the header bytes as read or written (hdrlen bytes)
  // Records live in chunks of per_chunk records, so growing never copies the whole image.
  std::uint32_t per_chunk = 1;
  std::vector<std::unique_ptr<char[]>> chunks;
  std::string blank;           // the phantom record: a blank flag and blank fields
  std::uint32_t written = 0;   // records the file's header counts
  std::string header_on_disk;  // header bytes 1-7 as last written (empty: unknown)
  // The pending record: changed in memory, not yet written.
  std::uint32_t dirty = 0;
  bool dirty_appended = false;
  std::string orig;  // its bytes before the change, for index upkeep
  int batch = 0;
  std::uint32_t flush_lo = 0, flush_hi = 0;  // records to write when the batch ends (0 = none)
  // Where the pointer is in the controlling order, when known.
  const Index* pos_index = nullptr;
  std::uint64_t pos_version = 0;
  std::size_t pos = 0;

  char* at(std::uint32_t recno) {
    const std::uint32_t i = recno - 1;
    return chunks[i / per_chunk].get() + static_cast<std::size_t>(i % per_chunk) * blank.size();
  }
  const char* at(std::uint32_t recno) const {
    const std::uint32_t i = recno - 1;
    return chunks[i / per_chunk].get() + static_cast<std::size_t>(i % per_chunk) * blank.size();
  }
  // Room for record number recno (one past the last at most).
  void grow_to(std::uint32_t recno) {
    while (static_cast<std::uint64_t>(chunks.size()) * per_chunk < recno)
      chunks.emplace_back(new char[static_cast<std::size_t>(per_chunk) * blank.size()]);
  }

  // Engine operations that need the table's private members.
  static void commit(Table& t);  // the pending record, honouring batches
  static void write_records(Table& t, std::uint32_t lo, std::uint32_t hi);
  static void write_header(Table& t);
  static void begin_change(Table& t);  // makes the current record the pending one
  static void end_batch(Table& t);
  static std::size_t position(Table& t, std::uint32_t recno, bool* contained);
  static void land(Table& t, std::uint32_t recno, std::size_t pos);
  // From order position q on, lands on the first visible record meeting the locate condition
  // (FOUND() true), or at EOF.
  static bool locate_from(Table& t, std::size_t q);
};

}  // namespace tbk::db
