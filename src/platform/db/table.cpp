#include "platform/db/table.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "platform/db/fields.h"
#include "platform/db/index.h"
#include "platform/db/table_impl.h"

namespace tbk::db {

namespace {

std::unordered_map<std::uint64_t, Table*>& registry() {
  static std::unordered_map<std::uint64_t, Table*> r;
  return r;
}
std::uint64_t next_serial = 1;

std::string fault_text(DbFault f) {
  switch (f) {
    case DbFault::NotDbf: return "not a dBASE table";
    case DbFault::BadHeader: return "damaged header";
    case DbFault::BadField: return "bad field descriptor";
    case DbFault::Truncated: return "truncated";
    case DbFault::CountMismatch: return "record count disagrees with the file size";
    case DbFault::BadValue: return "bad value";
    case DbFault::BadLayout: return "bad layout";
  }
  return "error";
}

std::uint16_t get16(const std::string& h, std::size_t off) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(h[off]) |
                                    (static_cast<unsigned char>(h[off + 1]) << 8));
}
std::uint32_t get32(const std::string& h, std::size_t off) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(h[off + static_cast<std::size_t>(i)]);
  return v;
}
void put16(std::string& h, std::size_t off, std::uint32_t v) {
  h[off] = static_cast<char>(v & 0xFF);
  h[off + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& h, std::size_t off, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) h[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void stamp_date(std::string& h) {
  Date d = settings().today ? settings().today() : Date();
  if (d.empty()) return;
  h[1] = static_cast<char>(d.year() % 100);
  h[2] = static_cast<char>(d.month());
  h[3] = static_cast<char>(d.day());
}

fs::path with_extension(fs::path p) {
  if (!p.has_extension()) p += ".DBF";
  return p;
}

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
  const std::size_t hdrlen = 32 + 32 * layout.size() + 2;
  std::string h(hdrlen, '\0');
  h[0] = 0x03;
  stamp_date(h);
  put32(h, 4, 0);
  put16(h, 8, static_cast<std::uint32_t>(hdrlen));
  put16(h, 10, static_cast<std::uint32_t>(reclen));
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const FieldSpec& f = layout[i];
    char* d = h.data() + 32 + 32 * i;
    std::memcpy(d, f.name.data(), f.name.size() < 10 ? f.name.size() : 10);
    d[11] = f.type;
    if (f.type == 'C') {
      d[16] = static_cast<char>(f.len & 0xFF);
      d[17] = static_cast<char>((f.len >> 8) & 0xFF);
    } else {
      d[16] = static_cast<char>(f.len);
      d[17] = static_cast<char>(f.dec);
    }
  }
  h[hdrlen - 2] = 0x0D;
  return h;
}

}  // namespace

// Two writable images of one file would overwrite each other's records.
static void refuse_if_open(const fs::path& path) {
  std::error_code ec;
  const fs::path canon = fs::weakly_canonical(path, ec);
  if (ec) return;
  for (const auto& [serial, other] : registry()) {
    if (other->read_only() || !other->is_open()) continue;
    const fs::path theirs = fs::weakly_canonical(other->path(), ec);
    if (!ec && theirs == canon) throw std::logic_error(file_label(path) + " is already open");
  }
}

DbError::DbError(const fs::path& path, DbFault fault, const std::string& detail)
    : std::runtime_error(file_label(path) + ": " + fault_text(fault) +
                         (detail.empty() ? "" : ": " + detail)),
      path_(path),
      fault_(fault) {}

// --- Rec ----------------------------------------------------------------------------------------

std::string_view Rec::raw(int f) const {
  const FieldSpec& fs = t_->field(f);
  return std::string_view(b_ + t_->field_offset(f), static_cast<std::size_t>(fs.len));
}

std::string Rec::get_str(int f) const { return std::string(raw(f)); }

namespace {
void need_type(const Table& t, int f, char type, const char* what) {
  const FieldSpec& fs = t.field(f);
  if (fs.type != type && !(type == 'N' && fs.type == 'F'))
    throw std::logic_error(fmt::format("{}: field {} is {}, not {}", file_label(t.path()),
                                       fs.name, fs.type, what));
}
}  // namespace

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
  if (t_->field(f).dec > 2)
    throw std::logic_error(fmt::format("{}: field {} has more than 2 decimals",
                                       file_label(t_->path()), t_->field(f).name));
  return fields::money(raw(f));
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

DbfHeader read_dbf_header(const fs::path& path, const os::File& file) {
  DbfHeader out;
  const std::uint64_t size = file.size();
  if (size < 32) throw DbError(path, DbFault::NotDbf, fmt::format("only {} bytes", size));
  std::string h(32, '\0');
  file.read_at(0, h.data(), 32);
  const auto version = static_cast<unsigned char>(h[0]);
  static constexpr unsigned char kVersions[] = {0x03, 0x30, 0x31, 0x83, 0x8B, 0xF5};
  if (std::find(std::begin(kVersions), std::end(kVersions), version) == std::end(kVersions))
    throw DbError(path, DbFault::NotDbf, fmt::format("unknown first byte 0x{:02X}", version));
  if (static_cast<unsigned char>(h[2]) > 12 || static_cast<unsigned char>(h[3]) > 31)
    throw DbError(path, DbFault::NotDbf, "the last-update date is not a date");
  const std::uint32_t count = get32(h, 4);
  const std::uint32_t hdrlen = get16(h, 8);
  const std::uint32_t reclen = get16(h, 10);
  if (hdrlen < 33 || reclen < 2)
    throw DbError(path, DbFault::BadHeader,
                  fmt::format("header length {}, record length {}", hdrlen, reclen));
  if (hdrlen > size)
    throw DbError(path, DbFault::Truncated,
                  fmt::format("the header is {} bytes, the file only {}", hdrlen, size));
  h.resize(hdrlen);
  file.read_at(32, h.data() + 32, hdrlen - 32);
  std::size_t off = 32;
  int sum = 1;
  bool terminated = false;
  while (off < hdrlen) {
    if (h[off] == 0x0D) {
      terminated = true;
      break;
    }
    if (off + 32 > hdrlen)
      throw DbError(path, DbFault::BadHeader, "the field descriptors overrun the header");
    const char* d = h.data() + off;
    std::size_t nlen = 0;
    while (nlen < 11 && d[nlen] != '\0') ++nlen;
    std::string name = UPPER(ALLTRIM(std::string_view(d, nlen)));
    const int fieldno = static_cast<int>(out.layout.size()) + 1;
    if (name.empty())
      throw DbError(path, DbFault::BadField, fmt::format("field {} has no name", fieldno));
    FieldSpec f;
    f.name = name;
    f.type = d[11];
    f.len = static_cast<unsigned char>(d[16]);
    f.dec = static_cast<unsigned char>(d[17]);
    switch (f.type) {
      case 'C':
        f.len += 256 * f.dec;
        f.dec = 0;
        if (f.len < 1) throw DbError(path, DbFault::BadField, fmt::format("field {} is 0 wide", name));
        break;
      case 'N':
      case 'F':
        if (f.len < 1 || f.len > 32 || (f.dec > 0 && f.dec >= f.len) || f.dec > 15)
          throw DbError(path, DbFault::BadField,
                        fmt::format("field {} is N({},{})", name, f.len, f.dec));
        f.type = 'N';
        break;
      case 'D':
        if (f.len != 8)
          throw DbError(path, DbFault::BadField, fmt::format("date field {} is {} wide", name, f.len));
        f.dec = 0;
        break;
      case 'L':
        if (f.len != 1)
          throw DbError(path, DbFault::BadField, fmt::format("logical field {} is {} wide", name, f.len));
        f.dec = 0;
        break;
      default: {
        const auto c = static_cast<unsigned char>(f.type);
        throw DbError(path, DbFault::BadField,
                      c >= 0x20 && c < 0x7F
                          ? fmt::format("field {} has type {}, which is not supported", name, f.type)
                          : fmt::format("field {} has type byte 0x{:02X}", name, c));
      }
    }
    out.offsets.push_back(sum);
    sum += f.len;
    out.layout.push_back(std::move(f));
    off += 32;
  }
  (void)terminated;  // a header filled exactly with descriptors is read as it stands
  if (out.layout.empty()) throw DbError(path, DbFault::BadHeader, "no fields");
  if (static_cast<std::uint32_t>(sum) > reclen)
    throw DbError(path, DbFault::BadHeader,
                  fmt::format("the fields need {} bytes a record, the header says {}", sum, reclen));

  const std::uint64_t need = static_cast<std::uint64_t>(hdrlen) + static_cast<std::uint64_t>(count) * reclen;
  if (size < need) {
    const std::uint64_t whole = (size - hdrlen) / reclen;
    throw DbError(path, DbFault::Truncated,
                  fmt::format("the header says {} records, the file holds {}", count, whole));
  }
  if (size > need) {
    char eof = 0;
    file.read_at(need, &eof, 1);
    if (eof != 0x1A) {
      throw DbError(path, DbFault::CountMismatch,
                    fmt::format("the header says {} records, but {} more bytes follow them",
                                count, size - need));
    }
  }

  out.count = count;
  out.hdrlen = hdrlen;
  out.reclen = reclen;
  out.header = std::move(h);
  return out;
}

std::unique_ptr<Table> Table::open(const fs::path& given, Mode mode) {
  const fs::path path = resolve(given);
  if (mode == Mode::ReadWrite) refuse_if_open(path);
  std::unique_ptr<Table> t(new Table());
  Impl& im = *t->impl_;
  t->path_ = path;
  t->mode_ = mode;
  im.file = os::File::open(path, mode == Mode::ReadOnly ? os::File::Mode::Read
                                                        : os::File::Mode::ReadWrite);
  DbfHeader hd = read_dbf_header(path, im.file);
  const std::uint32_t count = hd.count, hdrlen = hd.hdrlen, reclen = hd.reclen;
  t->layout_ = std::move(hd.layout);
  t->offsets_ = std::move(hd.offsets);
  std::string h = std::move(hd.header);
  t->reclen_ = static_cast<int>(reclen);
  t->count_ = count;
  im.hdrlen = hdrlen;
  im.header = std::move(h);
  im.header_on_disk.assign(im.header.data() + 1, 7);
  im.blank.assign(reclen, ' ');
  im.written = count;
  im.per_chunk = std::max<std::uint32_t>(1, (1u << 20) / reclen);
  im.grow_to(count);
  for (std::uint32_t r = 1; r <= count; r += im.per_chunk) {
    const std::uint32_t n = std::min(im.per_chunk, count - r + 1);
    const std::size_t bytes = static_cast<std::size_t>(n) * reclen;
    if (im.file.read_at(hdrlen + static_cast<std::uint64_t>(r - 1) * reclen, im.at(r), bytes) != bytes)
      throw DbError(path, DbFault::Truncated, "the file shrank while it was read");
  }
  // Garbage in N or D fields is refused here, so no caller ever sees a silently wrong value.
  std::vector<int> checks;
  for (int i = 0; i < t->field_count(); ++i)
    if (t->layout_[static_cast<std::size_t>(i)].type == 'N' || t->layout_[static_cast<std::size_t>(i)].type == 'D')
      checks.push_back(i);
  for (std::uint32_t r = 1; r <= count; ++r) {
    const char* rec = im.at(r);
    for (int i : checks) {
      const FieldSpec& f = t->layout_[static_cast<std::size_t>(i)];
      std::string_view v(rec + t->offsets_[static_cast<std::size_t>(i)], static_cast<std::size_t>(f.len));
      const bool ok = f.type == 'N' ? fields::valid_num(v) : fields::valid_date(v);
      if (!ok) {
        std::string shown;
        for (char c : v) shown += (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) ? c : '?';
        throw DbError(path, DbFault::BadValue,
                      fmt::format("record {}, field {}: \"{}\" is not a {}", r, f.name, shown,
                                  f.type == 'N' ? "number" : "date"));
      }
    }
  }

  t->serial_ = next_serial++;
  registry()[t->serial_] = t.get();
  t->go_top();
  return t;
}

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
  int reclen = 1;
  for (const FieldSpec& f : layout) reclen += f.len;
  std::string bytes = make_header(layout, reclen);
  bytes += '\x1A';
  // Another spelling of the same name would shadow or be shadowed by the new file.
  fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (auto other = os::find_nocase(folder, path.filename().string())) {
    if (other->filename() != path.filename()) os::erase_file(*other);
  }
  os::write_file_atomic(path, bytes);
  return open(path);
}

void Table::close() {
  if (!impl_ || !impl_->file.is_open()) return;
  Impl::commit(*this);
  if (impl_->batch > 0) {
    impl_->batch = 1;
    Impl::end_batch(*this);
  }
  impl_->file.close();
  registry().erase(serial_);
}

bool Table::is_open() const { return impl_ && impl_->file.is_open(); }

std::string Table::alias() const { return UPPER(path_.stem().string()); }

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
  if (i < 0)
    throw std::logic_error(fmt::format("{} has no field {}", file_label(path_), name));
  return i;
}

const char* Table::record_bytes(std::uint32_t recno) const {
  if (recno < 1 || recno > count_) return impl_->blank.data();
  return impl_->at(recno);
}

Rec Table::rec() const { return Rec(*this, record_bytes(nav_.recno)); }

bool Table::visible(std::uint32_t recno) const {
  const char* b = record_bytes(recno);
  if (settings().deleted && b[0] == '*') return false;
  return !filter_ || filter_(Rec(*this, b));
}

// --- Changes ---------------------------------------------------------------------------------------

void Table::Impl::begin_change(Table& t) {
  if (t.mode_ == Mode::ReadOnly)
    throw std::logic_error(file_label(t.path_) + " is open read-only");
  Impl& im = *t.impl_;
  if (im.dirty == t.nav_.recno) return;
  commit(t);
  im.dirty = t.nav_.recno;
  im.dirty_appended = false;
  im.orig.assign(im.at(im.dirty), im.blank.size());
}

namespace {
// The field's bytes in the current record, or nullptr at EOF (a put there does nothing).
char* field_ptr(Table& t, Table::Impl& im, int f, int offset) {
  (void)f;
  if (t.recno() < 1 || t.recno() > t.reccount()) return nullptr;
  Table::Impl::begin_change(t);
  return im.at(t.recno()) + offset;
}
}  // namespace

void Table::put_str(int f, std::string_view v) {
  need_type(*this, f, 'C', "text");
  if (char* p = field_ptr(*this, *impl_, f, field_offset(f))) fields::put_str(p, field(f).len, v);
}

bool Table::put_num(int f, double v) {
  need_type(*this, f, 'N', "numeric");
  char* p = field_ptr(*this, *impl_, f, field_offset(f));
  return p ? fields::put_num(p, field(f).len, field(f).dec, v) : true;
}

bool Table::put_int(int f, std::int64_t v) {
  need_type(*this, f, 'N', "numeric");
  char* p = field_ptr(*this, *impl_, f, field_offset(f));
  return p ? fields::put_int(p, field(f).len, field(f).dec, v) : true;
}

bool Table::put_money(int f, Money v) {
  need_type(*this, f, 'N', "numeric");
  char* p = field_ptr(*this, *impl_, f, field_offset(f));
  return p ? fields::put_money(p, field(f).len, field(f).dec, v) : true;
}

void Table::put_date(int f, Date v) {
  need_type(*this, f, 'D', "a date");
  if (char* p = field_ptr(*this, *impl_, f, field_offset(f))) fields::put_date(p, v);
}

void Table::put_bool(int f, bool v) {
  need_type(*this, f, 'L', "logical");
  if (char* p = field_ptr(*this, *impl_, f, field_offset(f))) *p = v ? 'T' : 'F';
}

void Table::put_raw(int f, std::string_view bytes) {
  if (char* p = field_ptr(*this, *impl_, f, field_offset(f))) fields::put_str(p, field(f).len, bytes);
}

void Table::blank_record() {
  if (char* p = field_ptr(*this, *impl_, 0, 1)) std::memset(p, ' ', impl_->blank.size() - 1);
}

void Table::delete_rec() {
  if (char* p = field_ptr(*this, *impl_, 0, 0)) *p = '*';
}

void Table::recall() {
  if (char* p = field_ptr(*this, *impl_, 0, 0)) *p = ' ';
}

void Table::append_blank() { append_raw(impl_->blank); }

void Table::append_raw(std::string_view record) {
  if (mode_ == Mode::ReadOnly) throw std::logic_error(file_label(path_) + " is open read-only");
  if (record.size() != impl_->blank.size())
    throw std::logic_error(fmt::format("{}: a record is {} bytes, not {}", file_label(path_),
                                       impl_->blank.size(), record.size()));
  Impl& im = *impl_;
  Impl::commit(*this);
  const std::uint32_t r = count_ + 1;
  im.grow_to(r);
  std::memcpy(im.at(r), record.data(), record.size());
  count_ = r;
  nav_ = NavState{r, false, false, false};
  im.dirty = r;
  im.dirty_appended = true;
  im.pos_index = nullptr;
}

void Table::commit() {
  Impl::commit(*this);
  if (impl_->batch == 0 && impl_->file.is_open() && impl_->written != count_ && mode_ != Mode::ReadOnly)
    Impl::write_header(*this);
}

void Table::Impl::commit(Table& t) {
  Impl& im = *t.impl_;
  if (im.dirty == 0) return;
  const std::uint32_t r = im.dirty;
  const bool appended = im.dirty_appended;
  const bool changed = appended || std::memcmp(im.orig.data(), im.at(r), im.blank.size()) != 0;
  if (changed && im.batch > 0) {
    if (im.flush_lo == 0 || r < im.flush_lo) im.flush_lo = r;
    if (r > im.flush_hi) im.flush_hi = r;
  } else if (changed) {
    // A failed write leaves the record pending, so the next commit tries again.
    write_records(t, r, r);
    write_header(t);
  }
  im.dirty = 0;
  for (auto& idx : t.indexes_) idx->update(r, appended ? nullptr : im.orig.data(), im.at(r));
}

void Table::Impl::write_records(Table& t, std::uint32_t lo, std::uint32_t hi) {
  Impl& im = *t.impl_;
  const std::size_t reclen = im.blank.size();
  std::uint32_t r = lo;
  while (r <= hi) {
    // One write per run of records that sit together in a chunk.
    const std::uint32_t in_chunk = im.per_chunk - (r - 1) % im.per_chunk;
    const std::uint32_t n = std::min(in_chunk, hi - r + 1);
    const std::uint64_t off = im.hdrlen + static_cast<std::uint64_t>(r - 1) * reclen;
    if (r + n - 1 == t.count_ && n == 1) {
      std::string buf(im.at(r), reclen);
      buf += '\x1A';
      im.file.write_at(off, buf);
    } else {
      im.file.write_at(off, std::string_view(im.at(r), static_cast<std::size_t>(n) * reclen));
      if (r + n - 1 == t.count_) im.file.write_at(off + static_cast<std::uint64_t>(n) * reclen, "\x1A");
    }
    r += n;
  }
}

void Table::Impl::write_header(Table& t) {
  Impl& im = *t.impl_;
  stamp_date(im.header);
  put32(im.header, 4, t.count_);
  // Date and count change rarely; an in-place change of a record leaves them as they are.
  const std::string_view now(im.header.data() + 1, 7);
  if (im.header_on_disk != now) {
    im.file.write_at(1, now);
    im.header_on_disk.assign(now);
  }
  im.written = t.count_;
}

Table::Batch::Batch(Table& t) : t_(&t) {
  if (t.impl_->batch++ == 0) {
    Impl::commit(t);
    for (auto& idx : t.indexes_) idx->defer(true);
  }
}

Table::Batch::~Batch() noexcept(false) {
  if (!t_) return;
  if (std::uncaught_exceptions() > 0) {
    try {
      finish();
    } catch (...) {
    }
    return;
  }
  finish();
}

void Table::Batch::finish() {
  Table* t = t_;
  t_ = nullptr;
  if (t && t->impl_->batch > 0) Impl::end_batch(*t);
}

void Table::Impl::end_batch(Table& t) {
  Impl& im = *t.impl_;
  if (im.batch > 1) {
    --im.batch;
    return;
  }
  commit(t);
  im.batch = 0;
  for (auto& idx : t.indexes_) idx->defer(false);
  if (!im.file.is_open()) return;
  const std::uint32_t lo = im.flush_lo, hi = im.flush_hi;
  im.flush_lo = im.flush_hi = 0;
  if (lo != 0 && hi <= t.count_) write_records(t, lo, hi);
  if (lo != 0 || im.written != t.count_) write_header(t);
}

// --- Pack and zap ------------------------------------------------------------------------------------

void Table::pack() {
  if (mode_ == Mode::ReadOnly) throw std::logic_error(file_label(path_) + " is open read-only");
  Impl& im = *impl_;
  Impl::commit(*this);
  const std::size_t reclen = im.blank.size();
  // The new file first; the records in memory change only once it is in place.
  fs::path tmp = path_;
  tmp += ".$$$";
  std::uint32_t kept = 0;
  try {
    os::File out = os::File::open(tmp, os::File::Mode::Create);
    std::string header = im.header;
    stamp_date(header);
    std::string buf;
    const std::size_t limit = 1u << 20;
    buf.reserve(limit + reclen);
    std::uint64_t off = im.hdrlen;
    for (std::uint32_t r = 1; r <= count_; ++r) {
      const char* b = im.at(r);
      if (b[0] == '*') continue;
      buf.append(b, reclen);
      ++kept;
      if (buf.size() >= limit) {
        out.write_at(off, buf);
        off += buf.size();
        buf.clear();
      }
    }
    buf += '\x1A';
    out.write_at(off, buf);
    put32(header, 4, kept);
    out.write_at(0, header);
    out.close();
    os::rename_file(tmp, path_);
  } catch (...) {
    std::error_code ec;
    fs::remove(tmp, ec);
    throw;
  }
  im.file.close();
  im.file = os::File::open(path_, os::File::Mode::ReadWrite);
  stamp_date(im.header);
  im.header_on_disk.clear();
  std::uint32_t k = 0;
  for (std::uint32_t r = 1; r <= count_; ++r) {
    const char* b = im.at(r);
    if (b[0] == '*') continue;
    ++k;
    if (k != r) std::memcpy(im.at(k), b, reclen);
  }
  count_ = kept;
  put32(im.header, 4, kept);
  im.written = kept;
  im.chunks.resize((kept + im.per_chunk - 1) / im.per_chunk);
  for (auto& idx : indexes_) idx->rebuild();
  go_top();
}

void Table::zap() {
  if (mode_ == Mode::ReadOnly) throw std::logic_error(file_label(path_) + " is open read-only");
  Impl& im = *impl_;
  im.dirty = 0;
  count_ = 0;
  im.chunks.clear();
  im.file.write_at(im.hdrlen, "\x1A");
  im.file.truncate(im.hdrlen + 1);
  Impl::write_header(*this);
  for (auto& idx : indexes_) idx->clear();
  go_top();
}

}  // namespace tbk::db
