// How a benchmark grows from n to 4n: the second run of a family prints, beside its time, the
// factor measured (x4n) and the factor n log n allows (nlogn, about 4.4 from 200,000 to
// 800,000), so a step that grows faster shows at a glance.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace tbk::bench {

// Times the body of a benchmark loop, pauses aside.
class GrowthTimer {
 public:
  void start() { t_ = std::chrono::steady_clock::now(); }
  void stop() {
    total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t_).count();
  }
  // Records the time per iteration for state.range(0) and, when the family ran at a quarter of
  // that size before, sets the counters. (The library may run a size more than once while it
  // finds how many iterations to make; the last run of each size counts.)
  void report(benchmark::State& state, const std::string& family) const {
    static std::map<std::pair<std::string, std::int64_t>, double> runs;  // seconds per iteration
    const std::int64_t n = state.range(0);
    const double per = total_ / static_cast<double>(state.iterations());
    runs[{family, n}] = per;
    auto quarter = runs.find({family, n / 4});
    if (n % 4 == 0 && quarter != runs.end()) {
      const double a = static_cast<double>(n / 4), b = static_cast<double>(n);
      state.counters["x4n"] = per / quarter->second;
      state.counters["nlogn"] = (b * std::log(b)) / (a * std::log(a));
    }
  }

 private:
  std::chrono::steady_clock::time_point t_;
  double total_ = 0;
};

}  // namespace tbk::bench
