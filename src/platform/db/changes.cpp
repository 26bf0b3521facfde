// Changing records: REPLACE, APPEND, DELETE, commits and batches, PACK and ZAP.
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "platform/db/dbf_format.h"
#include "platform/db/fields.h"
#include "platform/db/index.h"
#include "platform/db/table_impl.h"
#include "platform/os/error_handler.h"

namespace tbk::db {

// --- Changes
// ---------------------------------------------------------------------------------------

void Table::Impl::begin_change(Table& t) {
  if (t.mode_ == Mode::ReadOnly)
    throw os::InternalError(file_label(t.path_) + " is open read-only");
  Impl& im = *t.impl_;
  if (im.dirty == t.nav_.recno) return;
  commit(t);
  im.dirty = t.nav_.recno;
  im.dirty_appended = false;
  im.orig.assign(im.at(im.dirty), im.blank.size());
}

namespace {
constexpr std::string_view kEof(&dbf::kEndOfFile, 1);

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
  if (char* p = field_ptr(*this, *impl_, f, field_offset(f)))
    fields::put_str(p, field(f).len, bytes);
}

void Table::blank_record() {
  constexpr int kFields = static_cast<int>(dbf::kFlagSize);
  if (char* p = field_ptr(*this, *impl_, 0, kFields))
    std::memset(p, ' ', impl_->blank.size() - dbf::kFlagSize);
}

void Table::delete_rec() {
  if (char* p = field_ptr(*this, *impl_, 0, 0)) *p = dbf::kDeleted;
}

void Table::recall() {
  if (char* p = field_ptr(*this, *impl_, 0, 0)) *p = dbf::kLive;
}

void Table::append_blank() { append_raw(impl_->blank); }

void Table::append_raw(std::string_view record) {
  if (mode_ == Mode::ReadOnly) throw os::InternalError(file_label(path_) + " is open read-only");
  if (record.size() != impl_->blank.size())
    throw os::InternalError(fmt::format("{}: a record is {} bytes, not {}", file_label(path_),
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
  if (impl_->batch == 0 && impl_->file.is_open() && mode_ != Mode::ReadOnly &&
      (impl_->written != count_ || impl_->flush_lo != 0))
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
      buf += dbf::kEndOfFile;
      im.file.write_at(off, buf);
    } else {
      im.file.write_at(off, std::string_view(im.at(r), static_cast<std::size_t>(n) * reclen));
      if (r + n - 1 == t.count_)
        im.file.write_at(off + static_cast<std::uint64_t>(n) * reclen, kEof);
    }
    r += n;
  }
}

void Table::Impl::write_header(Table& t) {
  Impl& im = *t.impl_;
  // Records of a batch whose write failed go first: the count never covers records that are
  // not on disk.
  if (im.flush_lo != 0 && im.batch == 0) {
    const std::uint32_t lo = im.flush_lo, hi = std::min(im.flush_hi, t.count_);
    if (lo <= hi) write_records(t, lo, hi);
    im.flush_lo = im.flush_hi = 0;
  }
  stamp_date(im.header);
  put32(im.header, dbf::kCountAt, t.count_);
  // Date and count change rarely; an in-place change of a record leaves them as they are.
  const std::string_view now(im.header.data() + dbf::kStampAt, dbf::kStampSize);
  if (im.header_on_disk != now) {
    im.file.write_at(dbf::kStampAt, now);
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
  // A failed write keeps the range, so the next commit or close writes it before any count.
  const std::uint32_t lo = im.flush_lo;
  if (lo != 0 || im.written != t.count_) write_header(t);
}

// --- Pack and zap
// ------------------------------------------------------------------------------------

void Table::pack() {
  if (mode_ == Mode::ReadOnly) throw os::InternalError(file_label(path_) + " is open read-only");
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
      if (b[0] == dbf::kDeleted) continue;
      buf.append(b, reclen);
      ++kept;
      if (buf.size() >= limit) {
        out.write_at(off, buf);
        off += buf.size();
        buf.clear();
      }
    }
    buf += dbf::kEndOfFile;
    out.write_at(off, buf);
    put32(header, dbf::kCountAt, kept);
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
    if (b[0] == dbf::kDeleted) continue;
    ++k;
    if (k != r) std::memcpy(im.at(k), b, reclen);
  }
  count_ = kept;
  put32(im.header, dbf::kCountAt, kept);
  im.written = kept;
  im.flush_lo = im.flush_hi = 0;  // every record is in the new file
  im.chunks.resize((kept + im.per_chunk - 1) / im.per_chunk);
  for (auto& idx : indexes_) idx->rebuild();
  go_top();
}

void Table::zap() {
  if (mode_ == Mode::ReadOnly) throw os::InternalError(file_label(path_) + " is open read-only");
  Impl& im = *impl_;
  // The count first: a stop before the cut leaves records the header no longer counts (which
  // an open refuses or, for our own tables, drops), never a header counting records that are
  // gone. When that write fails, the table stays as it was, in memory and on disk.
  const std::uint32_t before = count_;
  count_ = 0;
  try {
    Impl::write_header(*this);
  } catch (...) {
    count_ = before;
    throw;
  }
  im.dirty = 0;
  im.chunks.clear();
  im.file.write_at(im.hdrlen, kEof);
  im.file.truncate(im.hdrlen + 1);
  for (auto& idx : indexes_) idx->clear();
  go_top();
}

}  // namespace tbk::db
