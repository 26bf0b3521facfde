/*
 * Produces repeatable pseudo-random numbers from one seed. The constructor expands the seed into
 * four state words, next advances them, and range builds on next. chance and pick_weighted draw
 * through range, so all share one state and the order of calls decides the results.
 */
#include "rng.h"

namespace tbk::launchpoint {

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

Rng::Rng(std::uint64_t seed) : seed_(seed) {
  std::uint64_t st = seed;
  for (auto& s : s_) s = splitmix64(st);
}

static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t Rng::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

std::int64_t Rng::range(std::int64_t lo, std::int64_t hi) {
  if (hi <= lo) return lo;
  // The + 1 wraps to 0 when the range covers all 64 bits; no value is rejected then.
  const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
  // Reject the top slice of the 64-bit range that would favour small values.
  const std::uint64_t limit = span == 0 ? 0 : (~std::uint64_t{0} / span) * span;
  std::uint64_t v;
  do v = next();
  while (limit != 0 && v >= limit);
  return lo + static_cast<std::int64_t>(span == 0 ? v : v % span);
}

bool Rng::chance(int per_mille) { return range(0, 999) < per_mille; }

std::size_t Rng::pick_weighted(const std::vector<int>& weights) {
  std::int64_t total = 0;
  for (int w : weights) total += w > 0 ? w : 0;
  if (total <= 0) return 0;
  std::int64_t r = range(0, total - 1);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    // With weights 40, 15, 5, 40 and r = 50, the first leaves 10, which is below 15, so index 1 is
    // returned.
    if (r < weights[i]) return i;
    r -= weights[i];
  }
  return weights.size() - 1;
}

Rng Rng::fork(std::string_view label) const {
  // FNV-1a over the label, mixed with the seed.
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (unsigned char c : label) {
    h ^= c;
    h *= 0x100000001B3ULL;
  }
  // Uses seed_, not s_, so numbers already drawn do not change the fork.
  std::uint64_t st = seed_ ^ h;
  return Rng(splitmix64(st));
}

}  // namespace tbk::launchpoint
