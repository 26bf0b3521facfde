#include "platform/db/index.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/db/fields.h"
#include "platform/db/table_impl.h"

namespace tbk::db {

namespace {

constexpr std::size_t kTopStep = 64;

int cmp_bytes(const char* a, const char* b, std::size_t n) { return std::memcmp(a, b, n); }

std::uint64_t prefix8(const char* k, std::size_t len) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i)
    v = (v << 8) | (i < len ? static_cast<unsigned char>(k[i]) : 0u);
  return v;
}

}  // namespace

// --- Key helpers ------------------------------------------------------------------------------------

std::string key_num(double n) {
  if (n == 0) n = 0;  // -0 sorts with 0
  std::uint64_t bits = 0;
  std::memcpy(&bits, &n, sizeof bits);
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
    throw std::logic_error(fmt::format("{} has no field {}", t.path().filename().string(), field));
  const int off = t.field_offset(f);
  const auto len = static_cast<std::size_t>(t.field(f).len);
  switch (t.field(f).type) {
    case 'N':
      return [off, len](const Rec& r) { return key_num(fields::num(std::string_view(r.bytes() + off, len))); };
    case 'L':
      return [off](const Rec& r) { return std::string(fields::logical(std::string_view(r.bytes() + off, 1)) ? "T" : "F"); };
    case 'D':
      return [off](const Rec& r) { return DTOS(fields::date(std::string_view(r.bytes() + off, 8))); };
    default:
      return [off, len](const Rec& r) { return std::string(r.bytes() + off, len); };
  }
}

// --- Index ------------------------------------------------------------------------------------------

Index::Index(Table& t, std::string name, KeyFn key, bool unique)
    : t_(&t), name_(std::move(name)), keyfn_(std::move(key)), unique_(unique) {
  const std::string blank = keyfn_(Rec(t, t.record_bytes(0)));
  if (blank.empty())
    throw std::logic_error(fmt::format("{}: index {} has an empty key", t.path().filename().string(), name_));
  keylen_ = static_cast<int>(blank.size());
}

std::string Index::fit(std::string k) const {
  k.resize(static_cast<std::size_t>(keylen_), ' ');
  return k;
}

std::string Index::key_of(const Rec& r) const { return fit(keyfn_(r)); }

std::size_t Index::size() const {
  const_cast<Index*>(this)->settle();
  return recs_.size();
}

std::uint32_t Index::recno_at(std::size_t pos) const { return recs_[pos]; }

std::string Index::key_at(std::size_t pos) const {
  const auto kl = static_cast<std::size_t>(keylen_);
  return std::string(keys_.data() + pos * kl, kl);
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
    return a.rec < b.rec;
  });
  keys_.assign(static_cast<std::size_t>(n) * kl, ' ');
  recs_.resize(n);
  std::size_t m = 0;
  char* out = keys_.data();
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
    if (unique_ && m > 0 && cmp_bytes(out + (m - 1) * kl, src, kl) == 0) continue;
    std::memcpy(out + m * kl, src, kl);
    recs_[m++] = e.rec;
  }
  keys_.resize(m * kl);
  recs_.resize(m);
  stale_ = false;
  pending_.clear();
  top_stale_ = true;
  ++version_;
}

void Index::clear() {
  keys_.clear();
  recs_.clear();
  pending_.clear();
  stale_ = false;
  top_stale_ = true;
  ++version_;
}

void Index::defer(bool on) {
  deferred_ = on;
  if (!on) settle();
}

void Index::settle() {
  if (stale_ || pending_.size() > 64) {
    rebuild();
    return;
  }
  if (pending_.empty()) return;
  std::vector<std::uint32_t> p;
  p.swap(pending_);
  for (std::uint32_t r : p) insert_entry(r, key_of(Rec(*t_, t_->record_bytes(r))));
}

void Index::ensure_top() const {
  const_cast<Index*>(this)->settle();
  if (!top_stale_) return;
  const auto kl = static_cast<std::size_t>(keylen_);
  top_.clear();
  for (std::size_t p = 0; p < recs_.size(); p += kTopStep) top_.append(keys_.data() + p * kl, kl);
  top_stale_ = false;
}

int Index::cmp_at(std::size_t pos, std::string_view key, std::uint32_t recno) const {
  const auto kl = static_cast<std::size_t>(keylen_);
  int c = cmp_bytes(keys_.data() + pos * kl, key.data(), kl);
  if (c != 0) return c;
  return recs_[pos] < recno ? -1 : recs_[pos] > recno ? 1 : 0;
}

std::size_t Index::lower_bound(std::string_view prefix, bool* exact) const {
  ensure_top();
  const auto kl = static_cast<std::size_t>(keylen_);
  const std::size_t len = std::min(prefix.size(), kl);
  const char* want = prefix.data();
  // Samples first (small, stays in cache), then the block of kTopStep entries they point to.
  std::size_t lo = 0, hi = top_.size() / kl;
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (cmp_bytes(top_.data() + mid * kl, want, len) < 0) lo = mid + 1;
    else hi = mid;
  }
  std::size_t result;
  if (lo == 0) {
    result = 0;
  } else {
    std::size_t a = (lo - 1) * kTopStep + 1;
    std::size_t b = std::min(lo * kTopStep, recs_.size());
    while (a < b) {
      std::size_t mid = (a + b) / 2;
      if (cmp_bytes(keys_.data() + mid * kl, want, len) < 0) a = mid + 1;
      else b = mid;
    }
    result = a;
  }
  if (exact) *exact = result < recs_.size() && cmp_bytes(keys_.data() + result * kl, want, len) == 0;
  return result;
}

std::size_t Index::position_of(std::uint32_t recno) const {
  const_cast<Index*>(this)->settle();
  const std::string k = key_of(Rec(*t_, t_->record_bytes(recno)));
  std::size_t lo = 0, hi = recs_.size();
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (cmp_at(mid, k, recno) < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

bool Index::contains(std::uint32_t recno, std::size_t pos) const {
  return pos < recs_.size() && recs_[pos] == recno;
}

void Index::insert_entry(std::uint32_t recno, std::string_view key) {
  const auto kl = static_cast<std::size_t>(keylen_);
  std::size_t lo = 0, hi = recs_.size();
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (cmp_at(mid, key, recno) < 0) lo = mid + 1;
    else hi = mid;
  }
  if (unique_) {
    // A key already present keeps its record; this one stays out of the index.
    if (lo < recs_.size() && cmp_bytes(keys_.data() + lo * kl, key.data(), kl) == 0) return;
    if (lo > 0 && cmp_bytes(keys_.data() + (lo - 1) * kl, key.data(), kl) == 0) return;
  }
  keys_.insert(lo * kl, key.data(), kl);
  recs_.insert(recs_.begin() + static_cast<std::ptrdiff_t>(lo), recno);
  top_stale_ = true;
  ++version_;
}

void Index::erase_entry(std::uint32_t recno, std::string_view key) {
  const auto kl = static_cast<std::size_t>(keylen_);
  std::size_t lo = 0, hi = recs_.size();
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (cmp_at(mid, key, recno) < 0) lo = mid + 1;
    else hi = mid;
  }
  if (lo >= recs_.size() || cmp_at(lo, key, recno) != 0) return;
  keys_.erase(lo * kl, kl);
  recs_.erase(recs_.begin() + static_cast<std::ptrdiff_t>(lo));
  top_stale_ = true;
  ++version_;
}

void Index::update(std::uint32_t recno, const char* old_bytes, const char* new_bytes) {
  if (stale_) return;
  const std::string nk = key_of(Rec(*t_, new_bytes));
  if (old_bytes) {
    const std::string ok = key_of(Rec(*t_, old_bytes));
    if (ok == nk) return;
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
