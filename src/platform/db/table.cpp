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
std::uint64_t next_serial = 1;
}  // namespace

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
    throw os::InternalError(fmt::format("{}: field {} has more than 2 decimals",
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

std::unique_ptr<Table> Table::open(const fs::path& given, Mode mode) {
  return open(given, mode, Uncounted::Refuse);
}

std::unique_ptr<Table> Table::open(const fs::path& given, Mode mode, Uncounted uncounted) {
  const fs::path path = resolve(given);
  if (mode == Mode::ReadWrite) refuse_if_open(path);
  std::unique_ptr<Table> t(new Table());
  Impl& im = *t->impl_;
  t->path_ = path;
  t->mode_ = mode;
  im.file = os::File::open(
      path, mode == Mode::ReadOnly ? os::File::Mode::Read : os::File::Mode::ReadWrite);
  DbfHeader hd = read_dbf_header(path, im.file, uncounted == Uncounted::Ignore);
  const std::uint32_t count = hd.count, hdrlen = hd.hdrlen, reclen = hd.reclen;
  if (hd.uncounted > 0 && mode == Mode::ReadWrite) cut_uncounted(im.file, hd);
  t->layout_ = std::move(hd.layout);
  t->offsets_ = std::move(hd.offsets);
  std::string h = std::move(hd.header);
  t->reclen_ = static_cast<int>(reclen);
  t->count_ = count;
  im.hdrlen = hdrlen;
  im.header = std::move(h);
  im.header_on_disk.assign(im.header.data() + dbf::kStampAt, dbf::kStampSize);
  im.blank.assign(reclen, ' ');  // a live flag and blank fields
  im.written = count;
  im.per_chunk = std::max<std::uint32_t>(1, (1u << 20) / reclen);
  im.grow_to(count);
  for (std::uint32_t r = 1; r <= count; r += im.per_chunk) {
    const std::uint32_t n = std::min(im.per_chunk, count - r + 1);
    const std::size_t bytes = static_cast<std::size_t>(n) * reclen;
    if (im.file.read_at(hdrlen + static_cast<std::uint64_t>(r - 1) * reclen, im.at(r), bytes) !=
        bytes)
      throw DbError(path, DbFault::Truncated, "the file shrank while it was read");
  }
  // Garbage in N or D fields is refused here, so no caller ever sees a silently wrong value.
  std::vector<int> checks;
  for (int i = 0; i < t->field_count(); ++i)
    if (t->layout_[static_cast<std::size_t>(i)].type == 'N' ||
        t->layout_[static_cast<std::size_t>(i)].type == 'D')
      checks.push_back(i);
  for (std::uint32_t r = 1; r <= count; ++r) {
    const char* rec = im.at(r);
    for (int i : checks) {
      const FieldSpec& f = t->layout_[static_cast<std::size_t>(i)];
      std::string_view v(rec + t->offsets_[static_cast<std::size_t>(i)],
                         static_cast<std::size_t>(f.len));
      const bool ok = f.type == 'N' ? fields::valid_num(v) : fields::valid_date(v);
      if (!ok) {
        std::string shown;
        for (char c : v)
          shown += (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F)
                       ? c
                       : '?';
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

void Table::close() {
  if (!impl_ || !impl_->file.is_open()) return;
  Impl::commit(*this);
  if (impl_->batch > 0) {
    impl_->batch = 1;
    Impl::end_batch(*this);
  } else if (impl_->flush_lo != 0 && mode_ != Mode::ReadOnly) {
    Impl::write_header(*this);  // the records of a batch whose write failed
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
  if (i < 0) throw os::InternalError(fmt::format("{} has no field {}", file_label(path_), name));
  return i;
}

const char* Table::record_bytes(std::uint32_t recno) const {
  if (recno < 1 || recno > count_) return impl_->blank.data();
  return impl_->at(recno);
}

Rec Table::rec() const { return Rec(*this, record_bytes(nav_.recno)); }

bool Table::visible(std::uint32_t recno) const {
  const char* b = record_bytes(recno);
  if (settings().deleted && b[0] == dbf::kDeleted) return false;
  return !filter_ || filter_(Rec(*this, b));
}

}  // namespace tbk::db
