// Helpers shared by the engine's files: header bytes, names, the open-table registry.
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "platform/db/dbf_format.h"
#include "platform/db/table_impl.h"
#include "platform/os/error_handler.h"

namespace tbk::db {

// These helpers turn header fields into bytes and back, settle which file a table name means, and
// guard against misuse of tables and fields. The header is a plain string of bytes that
// make_header builds and that stamp_date and put32 change in place; nothing here writes it to
// disk. The registry is one map for the whole program, and refuse_if_open walks it to find a table
// already open on the same file.
std::unordered_map<std::uint64_t, Table*>& registry() {
  static std::unordered_map<std::uint64_t, Table*> r;
  return r;
}
std::string fault_text(DbFault f) {
  switch (f) {
    case DbFault::NotDbf:
      return "not a dBASE table";
    case DbFault::BadHeader:
      return "damaged header";
    case DbFault::BadField:
      return "bad field descriptor";
    case DbFault::Truncated:
      return "truncated";
    case DbFault::CountMismatch:
      return "record count disagrees with the file size";
    case DbFault::BadValue:
      return "bad value";
    case DbFault::BadLayout:
      return "bad layout";
  }
  return "error";
}

// The casts to unsigned char matter where char is signed: a byte such as 0xC1 would otherwise turn
// negative and spoil the high bits. The caller must make sure that off + 1 lies within h.
std::uint16_t get16(const std::string& h, std::size_t off) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(h[off]) |
                                    (static_cast<unsigned char>(h[off + 1]) << 8));
}
// Starts at the highest byte, so the bytes 02 01 00 00 give 258.
std::uint32_t get32(const std::string& h, std::size_t off) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(h[off + static_cast<std::size_t>(i)]);
  return v;
}
// Bits above the low 16 are dropped, so the caller must keep v below 65536.
void put16(std::string& h, std::size_t off, std::uint32_t v) {
  h[off] = static_cast<char>(v & 0xFF);
  h[off + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& h, std::size_t off, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) h[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void stamp_date(std::string& h) {
  // With no clock set, or an empty date from it, the header keeps the date it has. In a new header
  // that is three zero bytes, which read_dbf_header accepts.
  Date d = settings().today ? settings().today() : Date();
  if (d.empty()) return;
  h[dbf::kYearAt] = static_cast<char>(d.year() % 100);
  h[dbf::kMonthAt] = static_cast<char>(d.month());
  h[dbf::kDayAt] = static_cast<char>(d.day());
}

fs::path with_extension(fs::path p) {
  if (!p.has_extension()) p += ".DBF";
  return p;
}

// An exact match wins over one that differs in case. A bare name stays bare, without the "." used
// for the search, and a file that isn't found comes back as asked for, with its extension.
fs::path resolve(const fs::path& given) {
  fs::path p = with_extension(given);
  if (os::file_exists(p)) return p;
  fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  if (auto found = os::find_nocase(folder, p.filename().string())) {
    return p.has_parent_path() ? *found : found->filename();
  }
  return p;
}

std::string file_label(const fs::path& p) { return p.filename().string(); }

// Header and descriptors of a new table.
std::string make_header(const Layout& layout, int reclen) {
  // Two fields give 32 + 64 + 2 = 98 bytes. Starting from zeros pads the names and supplies the
  // NUL after the terminator.
  const std::size_t hdrlen = dbf::header_length(layout.size());
  std::string h(hdrlen, '\0');
  h[dbf::kVersionAt] = static_cast<char>(dbf::kVersion);
  stamp_date(h);
  put32(h, dbf::kCountAt, 0);
  put16(h, dbf::kHeaderLengthAt, static_cast<std::uint32_t>(hdrlen));
  put16(h, dbf::kRecordLengthAt, static_cast<std::uint32_t>(reclen));
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const FieldSpec& f = layout[i];
    char* d = h.data() + dbf::kFirstDescriptorAt + dbf::kDescriptorSize * i;
    std::memcpy(d + dbf::kNameAt, f.name.data(), std::min(f.name.size(), dbf::kMaxNameLength));
    d[dbf::kTypeAt] = f.type;
    // A text field may be wider than one byte can say, so its high byte goes where decimals would
    // be: 300 is stored as 44 and 1, since 44 + 256 * 1 = 300.
    if (f.type == 'C') {
      d[dbf::kLengthAt] = static_cast<char>(f.len & 0xFF);
      d[dbf::kDecimalsAt] = static_cast<char>((f.len >> 8) & 0xFF);
    } else {
      d[dbf::kLengthAt] = static_cast<char>(f.len);
      d[dbf::kDecimalsAt] = static_cast<char>(f.dec);
    }
  }
  h[hdrlen - dbf::kTerminatorSize] = dbf::kTerminator;
  return h;
}

// Two writable images of one file would overwrite each other's records.
void refuse_if_open(const fs::path& path) {
  std::error_code ec;
  const fs::path canon = fs::weakly_canonical(path, ec);
  if (ec) return;
  for (const auto& [serial, other] : registry()) {
    // Tables opened read-only don't count, as they never write their image back.
    if (other->read_only() || !other->is_open()) continue;
    const fs::path theirs = fs::weakly_canonical(other->path(), ec);
    if (!ec && theirs == canon) throw os::InternalError(file_label(path) + " is already open");
  }
}

void need_type(const Table& t, int f, char type, const char* what) {
  const FieldSpec& fs = t.field(f);
  // F counts as numeric wherever N is asked for.
  if (fs.type != type && !(type == 'N' && fs.type == 'F'))
    throw os::InternalError(
        fmt::format("{}: field {} is {}, not {}", file_label(t.path()), fs.name, fs.type, what));
}

}  // namespace tbk::db
