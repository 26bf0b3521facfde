// Statement files (PER_STAT, files only, as the mail-merge run makes them) on the large
// demonstration club: 2,000 members and ten years, which the visitors who join on flying days
// make some 8,000 names with accounts. Every fourth name (n), then every name (4n); it prints
// the time and the time per statement. Each monthly file is read once for the whole run, so
// the run should grow no faster than n log n.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounts/batch_statements.h"
#include "accounts/ledger.h"
#include "accounts/name_list.h"
#include "demo_club.h"
#include "platform/term/console.h"
#include "ui/report_file.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;

// The large club, made once for both runs.
bench::StatementClub& large_club() {
  static bench::StatementClub club("tbk_statements_bench");
  return club;
}

// PER_STAT over every name of the large club (range 4) or over every fourth one (range 1).
void BM_PER_STAT_files_only(benchmark::State& state) {
  large_club();
  const std::vector<std::string> all = accounts::ACC_NAMES();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (state.range(0) == 4 || i % 4 == 0) names.push_back(all[i]);
  for (auto _ : state) {
    state.PauseTiming();
    ui::DEL_TXT();  // as the mail-merge run does before it makes the statements
    state.ResumeTiming();
    accounts::PER_STAT(names, 0);
  }
  const auto n = static_cast<double>(names.size());
  state.counters["statements"] = n;
  state.counters["per_statement"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(static_cast<std::int64_t>(names.size()));
}
BENCHMARK(BM_PER_STAT_files_only)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oNLogN);

}  // namespace
