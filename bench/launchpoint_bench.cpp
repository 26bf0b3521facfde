// The launch-point stand-in generating demonstration clubs, from a small club's season to a
// large club's ten years, and one more flying day on the large club's medium.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "civil_date.h"
#include "commands.h"

namespace {

namespace lp = tbk::launchpoint;
namespace fs = std::filesystem;

fs::path fresh(const char* name) {
  const fs::path p = fs::temp_directory_path() / name;
  fs::remove_all(p);
  return p;
}

void BM_LaunchpointDemo(benchmark::State& state) {
  lp::DemoOptions o;
  o.club = "Bench Gliding Club";
  o.members = static_cast<int>(state.range(0));
  o.years = static_cast<int>(state.range(1));
  o.until = *lp::parse_iso("2026-09-30");
  const fs::path link = fresh("tbk-bench-launchpoint");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(link);
    state.ResumeTiming();
    lp::demo(link, o);
  }
  fs::remove_all(link);
}
BENCHMARK(BM_LaunchpointDemo)
    ->Args({60, 1})
    ->Args({2000, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_LaunchpointDayOnLargeClub(benchmark::State& state) {
  lp::DemoOptions o;
  o.club = "Bench Gliding Club";
  o.members = 2000;
  o.years = 10;
  o.until = *lp::parse_iso("2026-09-30");
  const fs::path link = fresh("tbk-bench-launchpoint-day");
  lp::demo(link, o);
  long day = o.until;
  for (auto _ : state) {
    lp::DayOptions d;
    d.date = ++day;
    lp::day(link, d);
  }
  fs::remove_all(link);
}
BENCHMARK(BM_LaunchpointDayOnLargeClub)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
