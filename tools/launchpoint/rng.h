// The stand-in's own random numbers: a seeded xoshiro256** fed by splitmix64. No standard
// distributions are used, since they differ between libraries and the output must not.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tbk::launchpoint {

class Rng {
 public:
  explicit Rng(std::uint64_t seed);

  std::uint64_t next();
  // A whole number in [lo, hi] (hi >= lo), without modulo bias.
  std::int64_t range(std::int64_t lo, std::int64_t hi);
  // True with probability per_mille / 1000.
  bool chance(int per_mille);
  // An index weighted by the given non-negative weights (at least one above 0).
  std::size_t pick_weighted(const std::vector<int>& weights);
  // A new generator whose stream depends on this one's seed and a label, so that one part of
  // the history can change without moving every number after it.
  Rng fork(std::string_view label) const;

  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(range(0, static_cast<std::int64_t>(items.size()) - 1))];
  }

 private:
  std::uint64_t seed_;
  std::uint64_t s_[4];
};

std::uint64_t splitmix64(std::uint64_t& state);

}  // namespace tbk::launchpoint
