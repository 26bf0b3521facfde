// Writing and reading the launch point's tables field by field through the table engine.
// Used only by the table modules of the stand-in.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "civil_date.h"
#include "model.h"
#include "platform/db/layout.h"
#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::launchpoint::io {

namespace fs = std::filesystem;
using db::Money;
using db::Table;

// kNoDate becomes the empty database date and from_db turns that back into kNoDate, so an unset
// day never goes through the calendar conversion.
inline db::Date to_db(long day) {
  if (day == kNoDate) return db::Date();
  const auto c = civil_from_days(day);
  return db::Date::from_ymd(c.y, c.m, c.d);
}

inline long from_db(db::Date d) {
  if (d.empty()) return kNoDate;
  return days_from_civil({d.year(), d.month(), d.day()});
}

// Field positions of one table, each looked up once (field names are string literals).
class FieldPositions {
 public:
  int of(const Table& t, const char* f) {
    auto it = cache_.find(f);
    if (it != cache_.end()) return it->second;
    const int i = t.field_index(f);
    cache_.emplace(f, i);
    return i;
  }

 private:
  // Keyed by the pointer, not the text: the same name at two addresses merely takes two entries,
  // but a reused buffer holding a new name would get the old position.
  std::map<const char*, int> cache_;
};

// Call row() before the field setters, which fill the record just appended, and done() once after
// the last row.
class Writer {
 public:
  Writer(const fs::path& file, const db::Layout& layout)
      : t_(Table::create(file, layout)), batch_(*t_) {}
  void row() { t_->append_blank(); }
  void str(const char* f, const std::string& v) { t_->put_str(idx(f), v); }
  void chr(const char* f, char v) { t_->put_str(idx(f), std::string(1, v)); }
  void money(const char* f, Pence v) { t_->put_money(idx(f), Money::from_pence(v)); }
  void num(const char* f, long v) { t_->put_int(idx(f), v); }
  void date(const char* f, long v) { t_->put_date(idx(f), to_db(v)); }
  void flag(const char* f, bool v) { t_->put_bool(idx(f), v); }
  void strike_out() { t_->delete_rec(); }
  void done() {
    batch_.finish();
    t_->close();
  }

 private:
  int idx(const char* f) { return fields_.of(*t_, f); }
  std::unique_ptr<Table> t_;
  // Declared after t_ because it is built on the open table; members are destroyed in reverse
  // order, so the batch goes before its table.
  Table::Batch batch_;
  FieldPositions fields_;
};

// The getters read the record last chosen with at(), or record 1 before that. A column the table
// lacks yields an empty string, a space, 0, kNoDate or false.
class Reader {
 public:
  explicit Reader(const fs::path& file) : t_(Table::open(file, Table::Mode::ReadOnly)) {}
  std::uint32_t count() const { return t_->reccount(); }
  // Moves to record n (1-based); false for a record marked deleted.
  bool at(std::uint32_t n) {
    // The position moves even when the result is false, so a caller may ignore the result and
    // still read a deleted record's fields.
    r_ = n;
    return !t_->rec_at(n).deleted();
  }
  bool has(const char* f) { return idx(f) >= 0; }
  std::string str(const char* f) { return has(f) ? t_->rec_at(r_).get_str(idx(f)) : std::string(); }
  char chr(const char* f) {
    const std::string s = str(f);
    return s.empty() ? ' ' : s[0];
  }
  Pence money(const char* f) { return has(f) ? t_->rec_at(r_).get_money(idx(f)).pence() : 0; }
  long num(const char* f) { return has(f) ? static_cast<long>(t_->rec_at(r_).get_int(idx(f))) : 0; }
  long date(const char* f) { return has(f) ? from_db(t_->rec_at(r_).get_date(idx(f))) : kNoDate; }
  bool flag(const char* f) { return has(f) && t_->rec_at(r_).get_bool(idx(f)); }

 private:
  int idx(const char* f) { return fields_.of(*t_, f); }
  std::unique_ptr<Table> t_;
  std::uint32_t r_ = 1;
  FieldPositions fields_;
};

// Calls fn for each record not marked deleted, in file order, so vector indexes fall behind record
// numbers after a deleted one.
template <class T, class Fn>
std::vector<T> read_all(const fs::path& file, Fn fn) {
  std::vector<T> out;
  Reader r(file);
  out.reserve(r.count());
  for (std::uint32_t n = 1; n <= r.count(); ++n)
    if (r.at(n)) out.push_back(fn(r));
  return out;
}

}  // namespace tbk::launchpoint::io
