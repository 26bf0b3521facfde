/*
 * Opens, creates and closes tables, and reads typed values straight from record bytes held in
 * memory. Files and in-memory images take the same path: the header is parsed, then load() copies
 * the records into chunks, registers the table under a serial and goes to the top. create() writes
 * an empty file and then opens it like any other. Rec is a thin view that finds a field by its
 * offset and hands the bytes to the parsers in fields. A table enters the registry only once
 * loading has succeeded, and close() or the destructor takes it out.
 */
#include "platform/db/table.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "platform/db/dbf_format.h"
#include "platform/db/fields.h"
#include "platform/db/index.h"
#include "platform/db/table_impl.h"
#include "platform/os/error_handler.h"

namespace tbk::db {

namespace {
// Starts at 1 because serial_ is 0 until load() succeeds, so 0 never names a live table.
std::uint64_t next_serial = 1;
}  // namespace

DbError::DbError(const fs::path& path, DbFault fault, const std::string& detail)
    : std::runtime_error(file_label(path) + ": " + fault_text(fault) +
                         (detail.empty() ? "" : ": " + detail)),
      path_(path),
      fault_(fault) {}

// --- Rec ----------------------------------------------------------------------------------------

std::string_view Rec::raw(int f) const {
  // The result points into the record's bytes and is not a copy. A field number out of range
  // throws from the bounds-checked at() in field().
  const FieldSpec& fs = t_->field(f);
  return std::string_view(b_ + t_->field_offset(f), static_cast<std::size_t>(fs.len));
}

std::string Rec::get_str(int f) const { return std::string(raw(f)); }

double Rec::get_num(int f) const {
  need_type(*t_, f, 'N', "numeric");
  return fields::num(raw(f));
}
std::int64_t Rec::get_int(int f) const {
  need_type(*t_, f, 'N', "numeric");
  return fields::integer(raw(f));
}
Money Rec::get_money(int f) const {
  need_type(*t_, f, 'N', "numeric");
  // Judged by the field's declared decimals, not its contents: a field with 2 passes, one with 3
  // throws even when blank.
  if (t_->field(f).dec > 2)
    throw os::InternalError(fmt::format("{}: field {} has more than 2 decimals",
                                        file_label(t_->path()), t_->field(f).name));
  return fields::money(raw(f));
}
ValueState Rec::state(int f) const {
  const std::string_view b = raw(f);
  switch (t_->field(f).type) {
    case 'N':
      return fields::num_state(b);
    case 'D':
      return fields::valid_date(b) ? ValueState::Value : ValueState::Bad;
    default:
      return ValueState::Value;
  }
}

Date Rec::get_date(int f) const {
  need_type(*t_, f, 'D', "a date");
  return fields::date(raw(f));
}
bool Rec::get_bool(int f) const {
  need_type(*t_, f, 'L', "logical");
  return fields::logical(raw(f));
}
int Rec::need(std::string_view name) const { return t_->need(name); }

// --- Open, create, close -------------------------------------------------------------------------

Table::Table() : impl_(std::make_unique<Impl>()) {}

// Erases the serial again because close() may throw before reaching its own erase; live() must not
// return a destroyed table.
Table::~Table() {
  try {
    close();
  } catch (...) {
  }
  registry().erase(serial_);
}

Table* Table::live(std::uint64_t serial) {
  auto it = registry().find(serial);
  return it == registry().end() ? nullptr : it->second;
}

std::unique_ptr<Table> Table::open(const fs::path& given, Mode mode) {
  return open(given, mode, Uncounted::Refuse);
}

std::unique_ptr<Table> Table::open(const fs::path& given, Mode mode, Uncounted uncounted) {
  const fs::path path = resolve(given);
  // Checked before the file is opened, and so before cut_uncounted() could change it. A read-only
  // open skips the check.
  if (mode == Mode::ReadWrite) refuse_if_open(path);
  std::unique_ptr<Table> t(new Table());
  t->path_ = path;
  t->mode_ = mode;
  Impl& im = *t->impl_;
  im.file = os::File::open(
      path, mode == Mode::ReadOnly ? os::File::Mode::Read : os::File::Mode::ReadWrite);
  DbfHeader hd = read_dbf_header(path, im.file, uncounted == Uncounted::Ignore);
  // Only a table opened for writing is cut back; a read-only one leaves the extra records in the
  // file and loads just the counted ones.
  if (hd.uncounted > 0 && mode == Mode::ReadWrite) cut_uncounted(im.file, hd);
  t->load(hd, ByteSource{&im.file, {}}, true);
  return t;
}

std::unique_ptr<Table> Table::read_image(const fs::path& name, std::string_view bytes) {
  std::unique_ptr<Table> t(new Table());
  t->path_ = name;
  t->mode_ = Mode::ReadOnly;
  // Stands in for an open file: is_open() reports true on it, and close() clears it without
  // writing anything.
  t->impl_->image = true;
  const ByteSource source{nullptr, bytes};
  DbfHeader hd = read_dbf_header(name, source);
  t->load(hd, source, false);
  return t;
}

// Takes the layout, offsets and header text out of hd by move, so the caller must not use them
// afterwards. reclen must not be 0, as it divides below.
void Table::load(DbfHeader& hd, const ByteSource& source, bool check_values) {
  Impl& im = *impl_;
  const std::uint32_t count = hd.count, hdrlen = hd.hdrlen, reclen = hd.reclen;
  layout_ = std::move(hd.layout);
  offsets_ = std::move(hd.offsets);
  reclen_ = static_cast<int>(reclen);
  count_ = count;
  im.hdrlen = hdrlen;
  im.header = std::move(hd.header);
  im.header_on_disk.assign(im.header.data() + dbf::kStampAt, dbf::kStampSize);
  im.blank.assign(reclen, ' ');  // a live flag and blank fields
  im.written = count;
  // About 1 MiB of records per chunk, and at least one record. With reclen 100 that is 10485
  // records, so a table of 25000 is read from records 1, 10486 and 20971, the last read taking
  // 4030.
  im.per_chunk = std::max<std::uint32_t>(1, (1u << 20) / reclen);
  im.grow_to(count);
  for (std::uint32_t r = 1; r <= count; r += im.per_chunk) {
    const std::uint32_t n = std::min(im.per_chunk, count - r + 1);
    const std::size_t bytes = static_cast<std::size_t>(n) * reclen;
    // One read fills a whole chunk, which relies on its records lying side by side in memory. The
    // offset is computed in 64 bits so that a large file does not overflow it.
    if (source.read_at(hdrlen + static_cast<std::uint64_t>(r - 1) * reclen, im.at(r), bytes) !=
        bytes)
      throw DbError(path_, DbFault::Truncated, "the file shrank while it was read");
  }
  // Garbage in N or D fields is refused here, so no caller ever sees a silently wrong value.
  if (check_values) {
    std::vector<int> checks;
    for (int i = 0; i < field_count(); ++i)
      if (field(i).type == 'N' || field(i).type == 'D') checks.push_back(i);
    for (std::uint32_t r = 1; r <= count; ++r)
      for (int i : checks)
        if (rec_at(r).state(i) == ValueState::Bad) throw bad_value(r, i);
  }
  // Comes after every check that can refuse the file, so a failed load leaves nothing in the
  // registry.
  serial_ = next_serial++;
  registry()[serial_] = this;
  go_top();
}

// Builds the error for the caller to throw. Bytes outside printable ASCII are shown as '?', so the
// message stays readable whatever the field holds.
DbError Table::bad_value(std::uint32_t recno, int f) const {
  const FieldSpec& spec = field(f);
  std::string shown;
  for (char c : rec_at(recno).raw(f))
    shown +=
        (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) ? c : '?';
  return DbError(path_, DbFault::BadValue,
                 fmt::format("record {}, field {}: \"{}\" is not a {}", recno, spec.name, shown,
                             spec.type == 'N' ? "number" : "date"));
}

// Names and types are normalised before the check, so "debit" with type 'n' is accepted. The
// layout and any open table of this path are checked before the disk is touched.
std::unique_ptr<Table> Table::create(const fs::path& given, const Layout& layout_in) {
  const fs::path path = with_extension(given);
  Layout layout = layout_in;
  for (FieldSpec& f : layout) {
    f.name = UPPER(ALLTRIM(f.name));
    if (f.type >= 'a' && f.type <= 'z') f.type = static_cast<char>(f.type - 'a' + 'A');
    if (f.type != 'N') f.dec = 0;
  }
  std::string problem = layout_problem(layout);
  if (!problem.empty()) throw DbError(path, DbFault::BadLayout, problem);
  refuse_if_open(path);
  // The record length counts the deletion flag as well as the fields: for C 15 and N 8 it is
  // kFlagSize + 23.
  int reclen = static_cast<int>(dbf::kFlagSize);
  for (const FieldSpec& f : layout) reclen += f.len;
  std::string bytes = make_header(layout, reclen);
  bytes += dbf::kEndOfFile;
  // Another spelling of the same name would shadow or be shadowed by the new file.
  fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (auto other = os::find_nocase(folder, path.filename().string())) {
    if (other->filename() != path.filename()) os::erase_file(*other);
  }
  os::write_file_atomic(path, bytes);
  return open(path);
}

// The order matters: the pending record is committed, a batch is written out, and only then is the
// file closed and the serial dropped. If a write throws, the file is still open and the table
// still registered. A second call finds no open file and returns.
void Table::close() {
  if (!impl_) return;
  if (impl_->image) {
    impl_->image = false;
    registry().erase(serial_);
    return;
  }
  if (!impl_->file.is_open()) return;
  Impl::commit(*this);
  if (impl_->batch > 0) {
    // Drops any nesting to one level, so the single end_batch() call ends the whole batch.
    impl_->batch = 1;
    Impl::end_batch(*this);
  } else if (impl_->flush_lo != 0 && mode_ != Mode::ReadOnly) {
    Impl::write_header(*this);  // the records of a batch whose write failed
  }
  impl_->file.close();
  registry().erase(serial_);
}

bool Table::is_open() const { return impl_ && (impl_->image || impl_->file.is_open()); }

std::string Table::alias() const { return UPPER(path_.stem().string()); }

// Ignores blanks around the name and folds a-z by hand, without building a string for each lookup.
// Only the argument is folded, so it relies on the layout's names being upper-case: " debit "
// finds DEBIT.
int Table::field_index(std::string_view name) const {
  std::string_view n = name;
  while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
  while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
  for (std::size_t i = 0; i < layout_.size(); ++i) {
    const std::string& f = layout_[i].name;
    if (f.size() != n.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < n.size() && same; ++k) {
      char c = n[k];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      same = c == f[k];
    }
    if (same) return static_cast<int>(i);
  }
  return -1;
}

int Table::need(std::string_view name) const {
  int i = field_index(name);
  if (i < 0) throw os::InternalError(fmt::format("{} has no field {}", file_label(path_), name));
  return i;
}

// Any number outside 1..count_ gives the blank record, so reading at EOF yields blank fields and
// needs no check by the caller.
const char* Table::record_bytes(std::uint32_t recno) const {
  if (recno < 1 || recno > count_) return impl_->blank.data();
  return impl_->at(recno);
}

Rec Table::rec() const { return Rec(*this, record_bytes(nav_.recno)); }

bool Table::visible(std::uint32_t recno) const {
  const char* b = record_bytes(recno);
  // The deletion mark is tested first, so with SET DELETED on the filter is not called for deleted
  // records. The filter gets its own view of the record, and the pointer stays where it is.
  if (settings().deleted && b[0] == dbf::kDeleted) return false;
  return !filter_ || filter_(Rec(*this, b));
}

}  // namespace tbk::db
