/*
 * Keeps sorted lists of (key, record number) so that a table can be searched and walked in key
 * order. A key function turns record bytes into a key of fixed width; rebuild() sorts the whole
 * table into blocks, while update() finds one block by binary search and changes it in place.
 * starts_, firsts_ and total_ are derived from blocks_, so a change there must be followed by
 * rebuild_meta() or fix_from(). Deferred changes wait in pending_ or stale_ until settle() takes
 * them in, which size(), lower_bound() and position_of() ask for before they answer.
 */
#include "platform/db/index.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "platform/db/fields.h"
#include "platform/db/table_impl.h"
#include "platform/os/error_handler.h"

namespace tbk::db {

namespace {

int cmp_bytes(const char* a, const char* b, std::size_t n) { return std::memcmp(a, b, n); }

// Packs the bytes high end first, so comparing two results as integers orders them as memcmp
// would: "AB" becomes 0x4142000000000000.
std::uint64_t prefix8(const char* k, std::size_t len) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i)
    v = (v << 8) | (i < len ? static_cast<unsigned char>(k[i]) : 0u);
  return v;
}

}  // namespace

// --- Key helpers
// ------------------------------------------------------------------------------------

std::string key_num(double n) {
  if (n == 0) n = 0;  // -0 sorts with 0
  std::uint64_t bits = 0;
  std::memcpy(&bits, &n, sizeof bits);
  // Positive doubles already order by their bits, so setting the sign bit lifts them above the
  // negatives; negatives order backwards, so all their bits are inverted. Keys start 40 0F for -1,
  // 80 00 for 0 and BF F0 for 1.
  bits = (bits & 0x8000000000000000ULL) ? ~bits : bits | 0x8000000000000000ULL;
  std::string k(8, '\0');
  for (int i = 7; i >= 0; --i) {
    k[static_cast<std::size_t>(i)] = static_cast<char>(bits & 0xFF);
    bits >>= 8;
  }
  return k;
}

KeyFn field_key(const Table& t, std::string_view field) {
  const int f = t.field_index(field);
  if (f < 0)
    throw os::InternalError(fmt::format("{} has no field {}", t.path().filename().string(), field));
  const int off = t.field_offset(f);
  const auto len = static_cast<std::size_t>(t.field(f).len);
  switch (t.field(f).type) {
    case 'N':
      return [off, len](const Rec& r) {
        return key_num(fields::num(std::string_view(r.bytes() + off, len)));
      };
    case 'L':
      return [off](const Rec& r) {
        return std::string(fields::logical(std::string_view(r.bytes() + off, 1)) ? "T" : "F");
      };
    case 'D':
      return
          [off](const Rec& r) { return DTOS(fields::date(std::string_view(r.bytes() + off, 8))); };
    default:
      return [off, len](const Rec& r) { return std::string(r.bytes() + off, len); };
  }
}

// --- Index
// ------------------------------------------------------------------------------------------

namespace {
constexpr std::size_t kFill = 512;  // entries per block after a rebuild
constexpr std::size_t kMax = 1024;  // a block this full is split in two
}  // namespace

// The key of record_bytes(0) sets the width that later keys are cut or padded to. Blocks are
// addressed by multiples of it, so it cannot be 0.
Index::Index(Table& t, std::string name, KeyFn key, bool unique)
    : t_(&t), name_(std::move(name)), keyfn_(std::move(key)), unique_(unique) {
  const std::string blank = keyfn_(Rec(t, t.record_bytes(0)));
  if (blank.empty())
    throw os::InternalError(
        fmt::format("{}: index {} has an empty key", t.path().filename().string(), name_));
  keylen_ = static_cast<int>(blank.size());
}

std::string Index::fit(std::string k) const {
  k.resize(static_cast<std::size_t>(keylen_), ' ');
  return k;
}

std::string Index::key_of(const Rec& r) const { return fit(keyfn_(r)); }

std::size_t Index::size() const {
  const_cast<Index*>(this)->settle();
  return total_;
}

// The last block used and the one after it are tried first, which serves a walk in key order
// without a search. Otherwise, with starts_ 0, 512 and 1024, pos 600 makes upper_bound stop at
// 1024, and one back is block 1. pos must be below total_.
std::size_t Index::block_of(std::size_t pos) const {
  const std::size_t lb = last_block_;
  if (lb < blocks_.size() && starts_[lb] <= pos && pos < starts_[lb] + blocks_[lb].recs.size())
    return lb;
  if (lb + 1 < blocks_.size() && starts_[lb + 1] <= pos &&
      pos < starts_[lb + 1] + blocks_[lb + 1].recs.size())
    return last_block_ = lb + 1;
  auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
  return last_block_ = static_cast<std::size_t>(it - starts_.begin()) - 1;
}

std::uint32_t Index::recno_at(std::size_t pos) const {
  const std::size_t b = block_of(pos);
  return blocks_[b].recs[pos - starts_[b]];
}

std::string Index::key_at(std::size_t pos) const {
  const auto kl = static_cast<std::size_t>(keylen_);
  const std::size_t b = block_of(pos);
  return blocks_[b].keys.substr((pos - starts_[b]) * kl, kl);
}

void Index::changed() { ++version_; }

// Needed whenever blocks are added or removed. No block may be empty, as its first key is copied
// out, and last_block_ returns to 0 because block numbers may have shifted.
void Index::rebuild_meta() {
  const auto kl = static_cast<std::size_t>(keylen_);
  starts_.resize(blocks_.size());
  firsts_.resize(blocks_.size() * kl);
  std::size_t at = 0;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    starts_[b] = at;
    at += blocks_[b].recs.size();
    std::memcpy(firsts_.data() + b * kl, blocks_[b].keys.data(), kl);
  }
  total_ = at;
  last_block_ = 0;
}

// The cheaper repair when a block gained or lost an entry but the number of blocks is the same:
// its own start stands, and only its first key and the later starts can differ.
void Index::fix_from(std::size_t block) {
  const auto kl = static_cast<std::size_t>(keylen_);
  std::memcpy(firsts_.data() + block * kl, blocks_[block].keys.data(), kl);
  for (std::size_t b = block + 1; b < blocks_.size(); ++b)
    starts_[b] = starts_[b - 1] + blocks_[b - 1].recs.size();
  total_ = starts_.back() + blocks_.back().recs.size();
}

void Index::rebuild() {
  const std::uint32_t n = t_->reccount();
  const auto kl = static_cast<std::size_t>(keylen_);
  // The first 16 key bytes travel with each entry, so most comparisons never leave the array.
  std::string all(kl > 16 ? static_cast<std::size_t>(n) * kl : 0, ' ');
  struct Entry {
    std::uint64_t pre, pre2;
    std::uint32_t rec;
  };
  std::vector<Entry> order(n);
  std::string k;
  for (std::uint32_t r = 1; r <= n; ++r) {
    k = keyfn_(Rec(*t_, t_->record_bytes(r)));
    // Must cut and pad as fit() does, or erase_entry() and position_of() would search for keys
    // that are not in the blocks.
    k.resize(kl, ' ');
    if (kl > 16) std::memcpy(all.data() + static_cast<std::size_t>(r - 1) * kl, k.data(), kl);
    order[r - 1] = Entry{prefix8(k.data(), kl), kl > 8 ? prefix8(k.data() + 8, kl - 8) : 0, r};
  }
  const char* base = all.data();
  std::sort(order.begin(), order.end(), [base, kl](const Entry& a, const Entry& b) {
    if (a.pre != b.pre) return a.pre < b.pre;
    if (a.pre2 != b.pre2) return a.pre2 < b.pre2;
    if (kl > 16) {
      int c = cmp_bytes(base + (a.rec - 1) * kl + 16, base + (b.rec - 1) * kl + 16, kl - 16);
      if (c != 0) return c < 0;
    }
    // find_block() and offset_in() rely on this tie-break; in a unique index it also means the
    // lowest record number of each key is kept.
    return a.rec < b.rec;
  });
  blocks_.clear();
  blocks_.reserve(n / kFill + 1);
  std::string prev;
  for (const Entry& e : order) {
    char key[16];
    const char* src;
    if (kl > 16) {
      src = base + (e.rec - 1) * kl;
    } else {
      for (int i = 0; i < 8; ++i) {
        key[i] = static_cast<char>(e.pre >> (56 - 8 * i));
        key[8 + i] = static_cast<char>(e.pre2 >> (56 - 8 * i));
      }
      src = key;
    }
    // Equal keys are adjacent after the sort, so comparing with the last key kept finds every
    // repeat.
    if (unique_ && !prev.empty() && cmp_bytes(prev.data(), src, kl) == 0) continue;
    if (unique_) prev.assign(src, kl);
    if (blocks_.empty() || blocks_.back().recs.size() >= kFill) {
      blocks_.emplace_back();
      blocks_.back().keys.reserve(kFill * kl);
      blocks_.back().recs.reserve(kFill);
    }
    blocks_.back().keys.append(src, kl);
    blocks_.back().recs.push_back(e.rec);
  }
  rebuild_meta();
  stale_ = false;
  // The records still queued here were read above with the rest; left in place, they would be
  // inserted a second time.
  pending_.clear();
  changed();
}

void Index::clear() {
  blocks_.clear();
  rebuild_meta();
  pending_.clear();
  stale_ = false;
  changed();
}

void Index::defer(bool on) {
  deferred_ = on;
  if (!on) settle();
}

// Each single insert also renumbers the blocks after it, so a large backlog is rebuilt instead.
// With 8000 entries the limit is 64 + 1000: 1064 pending records are inserted one by one, 1065
// cause a rebuild.
void Index::settle() {
  if (stale_ || pending_.size() > 64 + total_ / 8) {
    rebuild();
    return;
  }
  if (pending_.empty()) return;
  std::vector<std::uint32_t> p;
  p.swap(pending_);
  for (std::uint32_t r : p) insert_entry(r, key_of(Rec(*t_, t_->record_bytes(r))));
}

std::size_t Index::find_block(std::string_view key, std::uint32_t recno) const {
  // The last block whose first entry is not above (key, recno).
  const auto kl = static_cast<std::size_t>(keylen_);
  std::size_t lo = 0, hi = blocks_.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    int c = cmp_bytes(firsts_.data() + mid * kl, key.data(), kl);
    // Equal keys are decided by record number, so a run of one key that spans several blocks still
    // leads to the right block.
    if (c == 0) c = blocks_[mid].recs[0] < recno ? -1 : blocks_[mid].recs[0] > recno ? 1 : 0;
    if (c <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo == 0 ? 0 : lo - 1;
}

std::size_t Index::offset_in(const Block& b, std::string_view key, std::uint32_t recno) const {
  const auto kl = static_cast<std::size_t>(keylen_);
  std::size_t lo = 0, hi = b.recs.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    int c = cmp_bytes(b.keys.data() + mid * kl, key.data(), kl);
    if (c == 0) c = b.recs[mid] < recno ? -1 : b.recs[mid] > recno ? 1 : 0;
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

std::size_t Index::lower_bound(std::string_view prefix, bool* exact) const {
  const_cast<Index*>(this)->settle();
  const auto kl = static_cast<std::size_t>(keylen_);
  const std::size_t len = std::min(prefix.size(), kl);
  const char* want = prefix.data();
  // First the blocks' first keys (small, stays in cache), then one block.
  std::size_t lo = 0, hi = blocks_.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (cmp_bytes(firsts_.data() + mid * kl, want, len) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  // lo is the first block that starts at or above the prefix, but the answer may be near the end
  // of the block before it. With blocks starting "B" and "M", "K" gives lo = 1; block 0 is then
  // searched, and an "L" in it wins over the start of block 1.
  std::size_t result = lo < blocks_.size() ? starts_[lo] : total_;
  if (lo > 0) {
    const Block& b = blocks_[lo - 1];
    std::size_t a = 0, z = b.recs.size();
    while (a < z) {
      const std::size_t mid = (a + z) / 2;
      if (cmp_bytes(b.keys.data() + mid * kl, want, len) < 0)
        a = mid + 1;
      else
        z = mid;
    }
    if (a < b.recs.size()) result = starts_[lo - 1] + a;
  }
  if (exact) *exact = result < total_ && cmp_bytes(key_at(result).data(), want, len) == 0;
  return result;
}

// A record left out of a unique index still gets a position, so contains() is needed to tell
// whether the entry there is its own.
std::size_t Index::position_of(std::uint32_t recno) const {
  const_cast<Index*>(this)->settle();
  if (blocks_.empty()) return 0;
  const std::string k = key_of(Rec(*t_, t_->record_bytes(recno)));
  const std::size_t b = find_block(k, recno);
  return starts_[b] + offset_in(blocks_[b], k, recno);
}

bool Index::contains(std::uint32_t recno, std::size_t pos) const {
  return pos < total_ && recno_at(pos) == recno;
}

void Index::insert_entry(std::uint32_t recno, std::string_view key) {
  const auto kl = static_cast<std::size_t>(keylen_);
  if (blocks_.empty()) {
    blocks_.emplace_back();
    blocks_[0].keys.assign(key.data(), kl);
    blocks_[0].recs.push_back(recno);
    rebuild_meta();
    changed();
    return;
  }
  const std::size_t b = find_block(key, recno);
  Block& blk = blocks_[b];
  const std::size_t off = offset_in(blk, key, recno);
  if (unique_) {
    // A key already present keeps its record; this one stays out of the index.
    const std::size_t gp = starts_[b] + off;
    // gp counts across blocks, because an equal key with a higher record number may be the first
    // entry of the next block. One with a lower number is at gp - 1.
    if (gp < total_ && key_at(gp) == key) return;
    if (gp > 0 && key_at(gp - 1) == key) return;
  }
  blk.keys.insert(off * kl, key.data(), kl);
  blk.recs.insert(blk.recs.begin() + static_cast<std::ptrdiff_t>(off), recno);
  // At 1025 entries the block keeps 512 and the new one takes 513. blk is trimmed before
  // blocks_.insert, which may move the blocks and leave the reference dangling.
  if (blk.recs.size() > kMax) {
    Block tail;
    const std::size_t half = blk.recs.size() / 2;
    tail.keys.assign(blk.keys, half * kl, std::string::npos);
    tail.recs.assign(blk.recs.begin() + static_cast<std::ptrdiff_t>(half), blk.recs.end());
    blk.keys.resize(half * kl);
    blk.recs.resize(half);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b + 1), std::move(tail));
    rebuild_meta();
  } else {
    fix_from(b);
  }
  changed();
}

void Index::erase_entry(std::uint32_t recno, std::string_view key) {
  if (blocks_.empty()) return;
  const auto kl = static_cast<std::size_t>(keylen_);
  const std::size_t b = find_block(key, recno);
  Block& blk = blocks_[b];
  const std::size_t off = offset_in(blk, key, recno);
  // Key and record number must both match, so erasing a record that was left out as a repeat does
  // not remove the entry that holds its key.
  if (off >= blk.recs.size() || blk.recs[off] != recno ||
      cmp_bytes(blk.keys.data() + off * kl, key.data(), kl) != 0)
    return;
  blk.keys.erase(off * kl, kl);
  blk.recs.erase(blk.recs.begin() + static_cast<std::ptrdiff_t>(off));
  // An empty block cannot stay, since find_block() reads recs[0] of the blocks it probes.
  if (blk.recs.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
    rebuild_meta();
  } else {
    fix_from(b);
  }
  changed();
}

void Index::update(std::uint32_t recno, const char* old_bytes, const char* new_bytes) {
  if (stale_) return;
  const std::string nk = key_of(Rec(*t_, new_bytes));
  if (old_bytes) {
    const std::string ok = key_of(Rec(*t_, old_bytes));
    if (ok == nk) return;
    // Only the record number could be queued, and the old key would be lost with it, so a deferred
    // key change calls for a full rebuild while a deferred append does not.
    if (deferred_) {
      stale_ = true;
      return;
    }
    settle();
    erase_entry(recno, ok);
    insert_entry(recno, nk);
    return;
  }
  if (deferred_) {
    pending_.push_back(recno);
    return;
  }
  settle();
  insert_entry(recno, nk);
}

}  // namespace tbk::db
