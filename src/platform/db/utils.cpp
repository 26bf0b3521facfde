/*
 * Copies records between tables, and from a table into a file image held in memory. Where layouts
 * may differ, pair_fields first works out how the destination fields are filled, and fit_record
 * then applies those pairings to one source record at a time, so appending and building an image
 * fit values alike. Copying to a new file keeps the layout and passes the record bytes on as they
 * are. The remaining functions create a table, read a layout or cut a file back to its counted
 * records.
 */
#include "platform/db/utils.h"

#include <fmt/format.h>

#include <cstring>
#include <functional>

#include "platform/db/areas.h"
#include "platform/db/dbf_format.h"
#include "platform/db/fields.h"
#include "platform/db/table_impl.h"
#include "platform/os/error_handler.h"

namespace tbk::db {

namespace {

// Appends to the name rather than replacing anything: "STOCK" becomes "STOCK.DBF", while
// "stock.dbf" or "STOCK.OLD" stays as given.
std::filesystem::path with_ext(std::filesystem::path p) {
  if (!p.has_extension()) p += ".DBF";
  return p;
}

// How one destination field is filled from the source record.
struct Pairing {
  enum Kind { Raw, Text, Number } kind;
  // Offsets count from the start of the record, the deletion flag included.
  int src_off, src_len, src_dec;
  int dst_off, dst_len, dst_dec;
  // Points into the layout given to pair_fields, which must therefore outlive the pairings.
  const std::string* name;  // the destination field's
};

// Destination fields without a source field of the same name and type get no pairing, and
// fit_record leaves them blank. With a one-byte flag and fields 6 and 8 wide, the destination
// offsets are 1 and 7.
std::vector<Pairing> pair_fields(const Layout& dest, const Table& src) {
  std::vector<Pairing> out;
  int dst_off = static_cast<int>(dbf::kFlagSize);
  for (const FieldSpec& d : dest) {
    const int j = src.field_index(d.name);
    const int off = dst_off;
    // Moved on before the skips below, because an unpaired field still takes up its width;
    // otherwise the fields after it would land too far left.
    dst_off += d.len;
    if (j < 0) continue;
    const FieldSpec& s = src.field(j);
    if (s.type != d.type) continue;  // as xBase: a value of another type is not stored
    Pairing p{Pairing::Raw, src.field_offset(j), s.len, s.dec, off, d.len, d.dec, &d.name};
    if (s.len != d.len || s.dec != d.dec) p.kind = d.type == 'N' ? Pairing::Number : Pairing::Text;
    out.push_back(p);
  }
  return out;
}

// Fills the record out (dest's length) from the source record b; on_overflow hears of each N
// value that did not fit and was stored as asterisks.
void fit_record(const std::vector<Pairing>& pairs, const char* b, std::string& out,
                const std::function<void(const std::string&)>& on_overflow) {
  // The caller reuses one buffer for all records, so blanking it removes the previous record's
  // values as well as filling the unpaired fields.
  std::memset(out.data(), ' ', out.size());
  out[0] = b[0] == dbf::kDeleted ? dbf::kDeleted : dbf::kLive;
  for (const Pairing& p : pairs) {
    std::string_view v(b + p.src_off, static_cast<std::size_t>(p.src_len));
    char* to = out.data() + p.dst_off;
    switch (p.kind) {
      case Pairing::Raw:
        // The source width can be used for the destination because pair_fields chooses Raw only
        // when the widths are equal.
        std::memcpy(to, v.data(), v.size());
        break;
      case Pairing::Text:
        fields::put_str(to, p.dst_len, v);
        break;
      case Pairing::Number: {
        // An overflow stays one: asterisks, as a value too wide for its field is stored.
        bool ok = fields::num_state(v) != ValueState::Overflow;
        // Source values with up to two decimals go through money; those with more go through a
        // double, since whole pence could not hold their further digits.
        if (!ok)
          std::memset(to, '*', static_cast<std::size_t>(p.dst_len));
        else if (p.src_dec <= 2)
          ok = fields::put_money(to, p.dst_len, p.dst_dec, fields::money(v));
        else
          ok = fields::put_num(to, p.dst_len, p.dst_dec, fields::num(v));
        if (!ok && on_overflow) on_overflow(*p.name);
        break;
      }
    }
  }
}

// The flag plus the field widths, without any padding that a source file may carry in its records.
int record_length_of(const Layout& layout) {
  int n = static_cast<int>(dbf::kFlagSize);
  for (const FieldSpec& f : layout) n += f.len;
  return n;
}

}  // namespace

void create_table(const std::filesystem::path& path, const Layout& layout) {
  Table::create(path, layout)->close();
}

// Tries the name as given, then a look-up in its folder that ignores case. When neither finds a
// file, the name is left unchanged and the open reports the failure.
Layout read_layout(const std::filesystem::path& path) {
  std::unique_ptr<Table> probe;
  std::filesystem::path p = with_ext(path);
  if (!os::file_exists(p)) {
    auto folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
    if (auto found = os::find_nocase(folder, p.filename().string())) p = *found;
  }
  os::File f = os::File::open(p, os::File::Mode::Read);
  return read_dbf_header(p, f).layout;
}

bool drop_uncounted(const std::filesystem::path& path) {
  const std::filesystem::path p = resolve(path);
  refuse_if_open(p);
  // Read first: a whole table is never opened for writing (the folder may be read-only).
  if (read_dbf_header(p, os::File::open(p, os::File::Mode::Read), true).uncounted == 0)
    return false;
  os::File f = os::File::open(p, os::File::Mode::ReadWrite);
  // The header is read again through the writable handle, so the cut rests on the file as it is
  // now and not on the earlier read.
  const DbfHeader hd = read_dbf_header(p, f, true);
  if (hd.uncounted == 0) return false;
  cut_uncounted(f, hd);
  return true;
}

bool STRU_DIFF(const Layout& a, const Layout& b) { return !(a == b); }

// Records go into a temporary file beside dest, such as "STOCK.DBF.$$$", so a failure during the
// copying leaves an existing dest as it was.
std::uint32_t copy_to(Table& src, const std::filesystem::path& dest_in, const Pred& cond) {
  const std::filesystem::path dest = with_ext(dest_in);
  std::filesystem::path tmp = dest;
  tmp += ".$$$";
  std::error_code ec;
  // Canonical paths are compared, so a relative and an absolute path to the same file count as
  // one.
  if (os::file_exists(dest) && std::filesystem::weakly_canonical(dest, ec) ==
                                   std::filesystem::weakly_canonical(src.path(), ec))
    throw os::InternalError(dest.filename().string() + ": cannot copy a table onto itself");
  std::uint32_t copied = 0;
  {
    PosGuard keep(src);
    auto out = Table::create(tmp, src.layout());
    try {
      // Declared inside the try, so unwinding destroys the batch before the handler destroys the
      // table it refers to.
      Table::Batch batch(*out);
      for (src.go_top(); !src.eof(); src.skip(1)) {
        Rec r = src.rec();
        if (cond && !cond(r)) continue;
        // A source record may be longer than its fields (other tools pad it); the copy's is not.
        out->append_raw(
            std::string_view(r.bytes(), static_cast<std::size_t>(out->record_length())));
        ++copied;
      }
      batch.finish();
      out->close();
    } catch (...) {
      // The table goes before its file is removed, as it still has that file open.
      out.reset();
      std::error_code ec;
      // The error code form does not throw, so the original exception is the one passed on.
      std::filesystem::remove(tmp, ec);
      throw;
    }
  }
  // On a case-sensitive file system "stock.dbf" could stay beside a new "STOCK.DBF", and a look-up
  // that ignores case would then have two candidates.
  auto folder = dest.has_parent_path() ? dest.parent_path() : std::filesystem::path(".");
  if (auto other = os::find_nocase(folder, dest.filename().string()))
    if (other->filename() != dest.filename()) os::erase_file(*other);
  os::rename_file(tmp, dest);
  return copied;
}

void copy_layout(const Table& src, const std::filesystem::path& dest) {
  create_table(dest, src.layout());
}

namespace {

// Shared by both append_from forms. natural walks by record number, whatever order or filter is
// set; otherwise the walk follows the source's current order and filter.
AppendReport append_records(Table& dest, Table& src, const Pred& cond, bool natural) {
  AppendReport rep;
  const std::vector<Pairing> pairs = pair_fields(dest.layout(), src);
  // Raw copies only between records of one length: a file may pad its records past its fields.
  const bool same = dest.layout() == src.layout() && dest.record_length() == src.record_length();
  std::string rec(static_cast<std::size_t>(dest.record_length()), ' ');
  auto overflow = [&](const std::string&) { ++rep.overflows; };
  Table::Batch batch(dest);
  auto take = [&](const Rec& r) {
    if (cond && !cond(r)) return;
    if (same)
      std::memcpy(rec.data(), r.bytes(), rec.size());
    else
      fit_record(pairs, r.bytes(), rec, overflow);
    dest.append_raw(rec);
    ++rep.records;
  };
  if (natural) {
    for (std::uint32_t r = 1; r <= src.reccount(); ++r) {
      // Reading by number does not pass over deleted records, so the setting has to be tested
      // here.
      if (settings().deleted && src.rec_at(r).deleted()) continue;
      take(src.rec_at(r));
    }
  } else {
    PosGuard keep(src);
    for (src.go_top(); !src.eof(); src.skip(1)) take(src.rec());
  }
  batch.finish();
  return rep;
}

}  // namespace

// Builds header, records and end mark in file order. Records are taken by number, so deleted ones
// are included whatever the settings say.
std::string table_image(const Table& src, const Layout& layout, const OverflowFn& on_overflow) {
  const std::string problem = layout_problem(layout);
  if (!problem.empty()) throw DbError(src.path(), DbFault::BadLayout, problem);
  const std::vector<Pairing> pairs = pair_fields(layout, src);
  const int reclen = record_length_of(layout);
  std::string out = make_header(layout, reclen);
  // make_header describes an empty table, so the record count has to be put in afterwards.
  put32(out, dbf::kCountAt, src.reccount());
  // The extra byte is for the end mark: three records of 20 bytes need 61 bytes after the header.
  out.reserve(out.size() + static_cast<std::size_t>(reclen) * src.reccount() + 1);
  std::string rec(static_cast<std::size_t>(reclen), ' ');
  for (std::uint32_t r = 1; r <= src.reccount(); ++r) {
    fit_record(pairs, src.rec_at(r).bytes(), rec, [&](const std::string& field) {
      if (on_overflow) on_overflow(r, field);
    });
    out += rec;
  }
  out += dbf::kEndOfFile;
  return out;
}

AppendReport append_from(Table& dest, const std::filesystem::path& src_path, const Pred& cond) {
  auto src = Table::open(src_path, Table::Mode::ReadOnly);
  return append_records(dest, *src, cond, true);
}

AppendReport append_from(Table& dest, Table& src, const Pred& cond) {
  // Appending would add records to the very table that the loop is walking.
  if (&dest == &src)
    throw os::InternalError(dest.path().filename().string() + ": cannot append a table to itself");
  return append_records(dest, src, cond, false);
}

}  // namespace tbk::db
