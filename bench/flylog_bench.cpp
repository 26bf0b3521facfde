// The flying-log screens' one-day questions on the large demonstration club (2,000 members,
// ten years of flying): loading the busiest day into C_LOG, the recent flying of the busiest
// member of its month, and the full daily log of that day. n is the day's flights as the club
// flew them, 4n the same history with every flight recorded four times. Each should grow no
// faster than n log n; none opens more than the day's month file (the recent flying, the
// latest four), though the folder holds every month of the ten years.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "demo_club.h"
#include "flylog/daily_log.h"
#include "flylog/day_choice.h"
#include "flylog/flights.h"
#include "flylog/monthly_logs.h"
#include "flylog/recent_flying.h"
#include "platform/db/areas.h"
#include "platform/db/utils.h"
#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/term/console.h"
#include "store/layouts.h"
#include "store/monthly_files.h"
#include "ui/settings.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;

constexpr const char* kUntil = "2026-09-30";

// A program folder holding the club's month files with every flight recorded `copies` times,
// its duty log, and the working log open in its work area.
class Club {
 public:
  explicit Club(int copies)
      : base_(fs::temp_directory_path() / fmt::format("tbk-bench-flylog-{}", copies)) {
    fs::remove_all(base_);
    const fs::path folder = base_ / "CLUB";
    fs::create_directories(folder);
    os::DriveMap map;
    map[static_cast<std::size_t>('C' - os::kFirstDrive)] = base_;
    os::init_drives(map, folder);
    fs::current_path(folder);
    term::use_headless();
    db::areas().close_all();

    std::size_t most = 0;
    for (const auto& entry :
         fs::directory_iterator(bench::demo_medium("tbk_bench_demo_2026", kUntil))) {
      const std::string name = entry.path().filename().string();
      if (!store::is_monthly_name(name)) continue;
      auto from = db::Table::open(entry.path(), db::Table::Mode::ReadOnly);
      auto to = db::Table::create(folder / name, from->layout());
      {
        db::Table::Batch batch(*to);
        for (std::uint32_t n = 1; n <= from->reccount(); ++n)
          for (int c = 0; c < copies; ++c)
            to->append_raw(std::string_view(from->record_bytes(n),
                                            static_cast<std::size_t>(from->record_length())));
      }
      // The busiest day, and the busiest pilot of that day's month.
      const flylog::FlightReader reader(*from);
      std::map<db::Date, std::size_t> per_day;
      std::map<std::string, std::size_t> per_pilot;
      for (std::uint32_t n = 1; n <= from->reccount(); ++n) {
        const flylog::Flight f = reader.read(from->rec_at(n), n);
        ++per_pilot[f.p1];
        if (++per_day[f.date] > most) {
          most = per_day[f.date];
          day_ = f.date;
          month_ = name;
        }
      }
      if (name == month_) {
        std::size_t top = 0;
        for (const auto& [pilot, flights] : per_pilot)
          if (flights > top) top = flights, member_ = pilot;
      }
    }
    flights_ = static_cast<std::int64_t>(most) * copies;
    os::copy_file(bench::demo_medium("tbk_bench_demo_2026", kUntil) / "KEEPER.DBF",
                  folder / "KEEPER.DBF");
    db::Table& keeper = db::areas().use(folder / "KEEPER.DBF", 12);
    (void)keeper;
    db::create_table(folder / "C_LOG.DBF", store::c_log_layout());
    db::areas().use(folder / "C_LOG.DBF", 1);
    ui::settings().SYS_DATE = day_;
    ui::settings().CLUB_NAME = "Bench Gliding Club";
    // Today is the day after the busiest one, so the member's recent flying reaches back from it.
    const db::Date next = day_ + 1;
    os::stop_clock({{next.year(), next.month(), next.day()}, 10, 0, 0, 0});
  }
  ~Club() {
    db::areas().close_all();
    os::reset_clock();
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(base_, ec);
  }

  void load_busiest_day() {
    flylog::c_log().zap();
    const std::unique_ptr<db::Table> month = flylog::open_monthly(month_);
    flylog::load_day(*month, day_);
  }
  const std::string& member() const { return member_; }
  std::int64_t flights() const { return flights_; }

 private:
  fs::path base_;
  std::string month_, member_;
  db::Date day_;
  std::int64_t flights_ = 0;
};

template <typename Work>
void run(benchmark::State& state, Work work) {
  Club club(static_cast<int>(state.range(0)));
  for (auto _ : state) work(club);
  state.counters["n"] = static_cast<double>(club.flights());
  state.SetComplexityN(club.flights());
}

void BM_LoadBusiestDay(benchmark::State& s) {
  run(s, [](Club& c) { c.load_busiest_day(); });
}
void BM_CURR1BusiestMember(benchmark::State& s) {
  run(s, [](Club& c) { flylog::write_recent_flying(c.member(), {90, 5}); });
}
void BM_PRN_DLS(benchmark::State& s) {
  run(s, [](Club& c) {
    c.load_busiest_day();
    flylog::write_daily_log();
  });
}

#define FLYLOG_SIZES ->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN)
BENCHMARK(BM_LoadBusiestDay) FLYLOG_SIZES;
BENCHMARK(BM_CURR1BusiestMember) FLYLOG_SIZES;
BENCHMARK(BM_PRN_DLS) FLYLOG_SIZES;

}  // namespace
