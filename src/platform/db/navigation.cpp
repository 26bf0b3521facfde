// The record pointer: moves in natural or index order, filters, LOCATE, SEEK, index management.
#include <fmt/format.h>

#include "platform/db/index.h"
#include "platform/db/table.h"
#include "platform/db/table_impl.h"
#include "platform/os/error_handler.h"

namespace tbk::db {

namespace {

// Both sides go through UPPER, so index names match whatever their letter case.
bool same_name(std::string_view a, std::string_view b) { return UPPER(a) == UPPER(b); }

}  // namespace

// Turns a record number into a 0-based position in the current order. In natural order record 3 is
// position 2; recno 0 would wrap round, so callers rule out the phantom first. When contained
// comes back false, skip() and continue_locate() take the result as the position where the next
// record stands.
std::size_t Table::Impl::position(Table& t, std::uint32_t recno, bool* contained) {
  if (!t.order_) {
    *contained = recno >= 1 && recno <= t.count_;
    return recno - 1;
  }
  Impl& im = *t.impl_;
  const Index* idx = t.order_;
  // The position remembered by land() is used only if it is for this index at its present version
  // and still holds this record; otherwise the index is searched. This spares a SKIP loop a search
  // per step.
  if (im.pos_index == idx && im.pos_version == idx->version() && im.pos < idx->size() &&
      idx->recno_at(im.pos) == recno) {
    *contained = true;
    return im.pos;
  }
  std::size_t p = idx->position_of(recno);
  *contained = idx->contains(recno, p);
  return p;
}

// Puts the pointer on a real record and remembers its index position for position(). BOF and EOF
// are cleared but FOUND is left alone, so callers set bof or found after this call, not before.
void Table::Impl::land(Table& t, std::uint32_t recno, std::size_t pos) {
  t.nav_.recno = recno;
  t.nav_.bof = t.nav_.eof = false;
  Impl& im = *t.impl_;
  if (t.order_) {
    // Records in key order are scattered in memory: fetch the ones a SKIP loop reads next.
    constexpr std::size_t kAhead = 4;
    if (pos + kAhead < t.order_->size()) {
      const char* next = im.at(t.order_->recno_at(pos + kAhead));
      // Touches the first and the last byte of the record, since a long one may span several cache
      // lines.
      __builtin_prefetch(next);
      __builtin_prefetch(next + im.blank.size() - 1);
    }
    im.pos_index = t.order_;
    im.pos_version = t.order_->version();
    im.pos = pos;
  } else {
    im.pos_index = nullptr;
  }
}

namespace {

// The number of positions in the current order, also used as the "none" value. It can be below
// reccount(), as a unique index leaves out records with repeated keys.
std::size_t npos_of(const Table& t) { return t.order() ? t.order()->size() : t.reccount(); }
std::uint32_t rec_of(const Table& t, std::size_t p) {
  return t.order() ? t.order()->recno_at(p) : static_cast<std::uint32_t>(p + 1);
}

// First visible position at or after q; npos when none.
std::size_t next_visible(const Table& t, std::size_t q) {
  const std::size_t n = npos_of(t);
  while (q < n && !t.visible(rec_of(t, q))) ++q;
  return q;
}

// Last visible position before q; npos_of(t) when none.
std::size_t prev_visible(const Table& t, std::size_t q) {
  // The bound q is exclusive: the record at q itself is not tested, and q is tested before the
  // decrement so the unsigned value cannot wrap.
  while (q > 0) {
    --q;
    if (t.visible(rec_of(t, q))) return q;
  }
  return npos_of(t);
}

}  // namespace

void Table::go_top() {
  Impl::commit(*this);
  nav_.found = false;
  const std::size_t q = next_visible(*this, 0);
  if (q < npos_of(*this)) {
    Impl::land(*this, rec_of(*this, q), q);
  } else {
    nav_ = NavState{count_ + 1, true, true, false};
  }
}

void Table::go_bottom() {
  Impl::commit(*this);
  nav_.found = false;
  const std::size_t n = npos_of(*this);
  const std::size_t q = prev_visible(*this, n);
  if (q < n) {
    Impl::land(*this, rec_of(*this, q), q);
  } else {
    nav_ = NavState{count_ + 1, true, true, false};
  }
}

void Table::go_to(std::uint32_t n) {
  Impl::commit(*this);
  if (n >= 1 && n <= count_) {
    nav_ = NavState{n, false, false, false};
    // The record was chosen by number, so its place in the controlling index is unknown; the next
    // skip() has to look it up.
    impl_->pos_index = nullptr;
  } else {
    nav_ = NavState{count_ + 1, true, true, false};
  }
}

// Walks n visible records from the current one, which may itself be hidden or missing from the
// index. With 5 records in natural order and record 4 hidden, skip(1) from record 3 starts at
// position 3, passes it and lands on position 4, record 5; skip(2) finds nothing at position 5 and
// ends on phantom record 6 with EOF.
void Table::skip(std::int64_t n) {
  Impl::commit(*this);
  nav_.found = false;
  if (n == 0) return;
  const std::uint32_t r = nav_.recno;
  const bool at_phantom = r < 1 || r > count_;
  const std::size_t total = npos_of(*this);
  if (n > 0) {
    if (at_phantom) {
      nav_ = NavState{count_ + 1, false, true, false};
      return;
    }
    bool contained = false;
    const std::size_t p = Impl::position(*this, r, &contained);
    // A record that is not in the index has no position of its own, so p is already the next
    // candidate and must not be stepped over.
    std::size_t q = contained ? p + 1 : p;
    std::size_t cur = 0;
    for (std::int64_t k = 0; k < n; ++k) {
      q = next_visible(*this, q);
      if (q >= total) {
        nav_ = NavState{count_ + 1, false, true, false};
        return;
      }
      cur = q++;
    }
    Impl::land(*this, rec_of(*this, cur), cur);
    return;
  }
  // From the phantom the walk back starts past the end, so skip(-1) at EOF reaches the last
  // visible record.
  std::size_t q = total;
  if (!at_phantom) {
    bool contained = false;
    q = Impl::position(*this, r, &contained);
  }
  std::size_t cur = 0;
  for (std::int64_t k = 0; k < -n; ++k) {
    const std::size_t j = prev_visible(*this, q);
    if (j >= total) {
      // Ran into the top: on the first visible record with BOF set.
      const std::size_t top = next_visible(*this, 0);
      if (top < total) {
        Impl::land(*this, rec_of(*this, top), top);
        nav_.bof = true;
      } else {
        // With nothing visible EOF is set only if the pointer was already on the phantom; BOF is
        // set either way.
        nav_ = NavState{count_ + 1, true, at_phantom, false};
      }
      return;
    }
    cur = q = j;
  }
  Impl::land(*this, rec_of(*this, cur), cur);
}

// Shared by locate() and continue_locate(): tests visible records from position q on. An empty
// condition accepts the first visible one. Failure leaves the pointer on the phantom with EOF, so
// a further continue_locate() fails at once.
bool Table::Impl::locate_from(Table& t, std::size_t q) {
  const std::size_t total = npos_of(t);
  for (q = next_visible(t, q); q < total; q = next_visible(t, q + 1)) {
    const std::uint32_t r = rec_of(t, q);
    if (!t.locate_ || t.locate_(t.rec_at(r))) {
      land(t, r, q);
      t.nav_.found = true;
      return true;
    }
  }
  t.nav_ = NavState{t.count_ + 1, false, true, false};
  return false;
}

bool Table::locate(Pred cond) {
  Impl::commit(*this);
  // Kept in the table because continue_locate() takes no condition of its own.
  locate_ = std::move(cond);
  return Impl::locate_from(*this, 0);
}

bool Table::continue_locate() {
  Impl::commit(*this);
  if (nav_.recno < 1 || nav_.recno > count_) {
    nav_ = NavState{count_ + 1, false, true, false};
    return false;
  }
  bool contained = false;
  const std::size_t p = Impl::position(*this, nav_.recno, &contained);
  return Impl::locate_from(*this, contained ? p + 1 : p);
}

std::uint32_t Table::count_visible() const {
  // With no filter and SET DELETED off nothing can be hidden, so the scan is skipped. The scan
  // goes by record number and ignores the controlling index, so records a unique index leaves out
  // are counted too.
  if (!settings().deleted && !filter_) return count_;
  std::uint32_t n = 0;
  for (std::uint32_t r = 1; r <= count_; ++r)
    if (visible(r)) ++n;
  return n;
}

void Table::set_filter(Pred p) { filter_ = std::move(p); }
void Table::clear_filter() { filter_ = {}; }

// --- Indexes
// ----------------------------------------------------------------------------------------

Index& Table::index_on(std::string_view name, KeyFn key, bool unique) {
  Impl::commit(*this);
  auto idx = std::make_unique<Index>(*this, UPPER(name), std::move(key), unique);
  idx->rebuild();
  // The index is built in full first, and only then joins a running batch's deferred upkeep.
  if (impl_->batch > 0) idx->defer(true);
  Index* raw = idx.get();
  bool replaced = false;
  for (auto& slot : indexes_) {
    if (same_name(slot->name(), name)) {
      // The old index is destroyed here, while order_ and pos_index may still point to it; both
      // are reset below before any move. The new one keeps the slot, so its number for
      // set_order(int) does not change.
      slot = std::move(idx);
      replaced = true;
      break;
    }
  }
  if (!replaced) indexes_.push_back(std::move(idx));
  order_ = raw;
  impl_->pos_index = nullptr;
  go_top();
  return *raw;
}

Index* Table::find_index(std::string_view name) const {
  for (const auto& idx : indexes_)
    if (same_name(idx->name(), name)) return idx.get();
  return nullptr;
}

// An unknown name returns false and leaves the present order in force. The remembered position
// needs no reset, since position() compares its index with order_.
bool Table::set_order(std::string_view name) {
  if (name.empty()) {
    order_ = nullptr;
    return true;
  }
  Index* idx = find_index(name);
  if (!idx) return false;
  order_ = idx;
  return true;
}

void Table::set_order(int n) {
  if (n == 0) {
    order_ = nullptr;
    return;
  }
  if (n < 0 || n > static_cast<int>(indexes_.size()))
    throw os::InternalError(fmt::format("{}: no index number {}", path_.filename().string(), n));
  order_ = indexes_[static_cast<std::size_t>(n - 1)].get();
}

void Table::close_index(std::string_view name) {
  for (auto it = indexes_.begin(); it != indexes_.end(); ++it) {
    if (same_name((*it)->name(), name)) {
      // order_ and pos_index are plain pointers into indexes_, so they are cleared before the
      // erase frees the index. Indexes after it move down one number.
      if (order_ == it->get()) order_ = nullptr;
      if (impl_->pos_index == it->get()) impl_->pos_index = nullptr;
      indexes_.erase(it);
      return;
    }
  }
}

void Table::close_indexes() {
  order_ = nullptr;
  impl_->pos_index = nullptr;
  indexes_.clear();
}

void Table::reindex() {
  Impl::commit(*this);
  for (auto& idx : indexes_) idx->rebuild();
  go_top();
}

// Finds the first visible record whose key starts with the wanted key. Looking for "AB" in an
// index with the key "ABCD" compares only "AB" and matches.
bool Table::seek(std::string_view key, bool soft) {
  if (!order_)
    throw os::InternalError(
        fmt::format("{}: SEEK with no controlling index", path_.filename().string()));
  Impl::commit(*this);
  nav_.found = false;
  bool exact = false;
  const std::size_t total = order_->size();
  std::size_t p = order_->lower_bound(key, &exact);
  // Passing over hidden records can lead to a higher key, so the match is tested on the record
  // reached here, not on the one lower_bound gave.
  p = next_visible(*this, p);
  if (p < total) {
    const std::string landed = order_->key_at(p);
    // Cut to the shorter of the two lengths: a short key matches as a prefix, and a key longer
    // than the index key is compared on the stored width.
    const std::string_view want = key.substr(0, std::min<std::size_t>(key.size(), landed.size()));
    if (std::string_view(landed).substr(0, want.size()) == want) {
      Impl::land(*this, order_->recno_at(p), p);
      nav_.found = true;
      return true;
    }
    if (soft) {
      Impl::land(*this, order_->recno_at(p), p);
      return false;
    }
  }
  nav_ = NavState{count_ + 1, false, true, false};
  return false;
}

}  // namespace tbk::db
