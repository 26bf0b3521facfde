// The debt register on the demonstration club: 2,000 members flying for ten years, and a club
// four times its size (the same club four times over, renamed). Each ledger is cut into 20
// archives, one every six months, as the archive run leaves them, with interest charging on
// from five years back.
//
// Measured: the main menu's rebuild (every attention flag, INT_TOCHAR refreshing the register
// among them) once the register is up to date; UPDATE_DEB when every debt has changed (each
// debtor analysed again, the archive summaries kept) and on the first run (every archive
// read); DEBT_ANAL for the member whose debt goes back furthest. The goal: a rebuild under
// 50 ms at 2,000 members, and no step growing faster than n log n.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/archive_maker.h"
#include "accounts/tables.h"
#include "app/tasks.h"
#include "app/wiring.h"
#include "debts/debt_anal.h"
#include "debts/debt_register.h"
#include "debts/debts_state.h"
#include "demo_club.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/term/console.h"
#include "store/catalogue.h"
#include "store/open_tables.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;

const db::Date kToday = db::Date::from_ymd(2026, 10, 1);

constexpr int kDemoMembers = 2000;

// A club `members / 2000` times the demonstration club in a folder of its own, with its
// history cut into archives; made once per size and opened afresh for each benchmark.
class Club {
 public:
  explicit Club(int members)
      : dir_(fs::temp_directory_path() / fmt::format("tbk_debts_bench_{}", members)) {
    app::reset_run_state();
    term::use_headless();
    os::stop_clock({{2026, 10, 1}, 9, 0, 0, 0});
    const fs::path club = dir_ / "CLUB";
    if (!fs::exists(dir_ / "READY")) make(members / kDemoMembers, club);
    os::init_drives(os::DriveMap{}, club);
    db::settings().date_form = "dd/mm/yy";
    db::settings().epoch = 1976;
    for (const char* alias : {"ACC", "PILOTS", "L_FEE", "PARMS", "ALLNAME", "DEBTS"}) {
      const store::TableEntry& e = store::table_entry(alias);
      db::Table& t = db::areas().use(club / e.file(), e.area);
      if (e.has_index()) t.index_on(e.index.name, db::field_key(t, e.index.key));
    }
    store::set_account_view(*db::areas().table("ACC"));
    db::Table& p = *db::areas().table("PARMS");
    p.put_str("LINT", "Y");
    p.put_date("INT_FROM", kToday - 5 * 365);
    p.put_int("DEBT_AGE", 30);
    p.put_int("INT_PERIOD", 28);
    p.put_money("D_RATE", db::Money::from_pence(1200));
    p.commit();
    debts::UPDATE_DEB();  // the register as it stands after the first rebuild
  }
  ~Club() {
    app::reset_run_state();
    os::reset_clock();
  }

  // The debtor whose debt date is earliest, or one whose date was not found at all.
  std::string oldest_debtor() const {
    const db::Table& t = *db::areas().table("DEBTS");
    std::string name;
    db::Date oldest = kToday;
    for (std::uint32_t n = 1; n <= t.reccount(); ++n) {
      const db::Rec r = t.rec_at(n);
      if (r.get_date("SINCE") < oldest || name.empty()) {
        oldest = r.get_date("SINCE");
        name = r.get_str("NAME");
      }
    }
    return name;
  }

 private:
  void make(int copies, const fs::path& club) {
    const fs::path& demo = bench::demo_medium("tbk_bench_demo_2026", "2026-09-30");
    fs::remove_all(dir_);
    fs::create_directories(club);
    bench::copied(demo / "ACC.DBF", dir_ / "HISTORY.DBF", copies);
    std::vector<db::Date> cuts;
    for (int k = 20; k >= 1; --k) cuts.push_back(kToday - k * 182);
    test::make_archives(dir_ / "HISTORY.DBF", cuts, club);
    bench::copied(demo / "PILOTS.DBF", club / "PILOTS.DBF", copies);
    os::copy_file(demo / "L_FEE.DBF", club / "L_FEE.DBF");
    db::create_table(club / "ALLNAME.DBF", store::table_entry("ALLNAME").layout());
    db::create_table(club / "DEBTS.DBF", store::table_entry("DEBTS").layout());
    const auto parms = db::Table::create(club / "PARMS.DBF", store::table_entry("PARMS").layout());
    parms->append_blank();
    parms->close();
    os::write_file(dir_ / "READY", "");
  }
  fs::path dir_;
};

#define CLUB_SIZES \
  ->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->MinTime(2)->Complexity(benchmark::oNLogN)

void BM_MainMenuRebuild(benchmark::State& state) {
  Club club(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(app::compute_attention_flags());
  state.SetComplexityN(state.range(0));
  state.counters["debtors"] = static_cast<double>(db::areas().table("DEBTS")->reccount());
}
BENCHMARK(BM_MainMenuRebuild) CLUB_SIZES;

void BM_INT_TOCHAR(benchmark::State& state) {
  Club club(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(debts::INT_TOCHAR());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_INT_TOCHAR) CLUB_SIZES;

// Every debt changed since the last refresh (as after a link import): each debtor analysed.
void every_debt_changed() {
  db::Table& t = *db::areas().table("DEBTS");
  db::Table::Batch batch(t);
  for (std::uint32_t n = 1; n <= t.reccount(); ++n) {
    t.go_to(n);
    t.put_money("DEBT", db::Money());
    t.put_date("UPTO", db::Date());
  }
}

void BM_UPDATE_DEB_EveryDebtChanged(benchmark::State& state) {
  Club club(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    every_debt_changed();
    state.ResumeTiming();
    debts::UPDATE_DEB();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UPDATE_DEB_EveryDebtChanged) CLUB_SIZES;

void BM_UPDATE_DEB_FirstRun(benchmark::State& state) {
  Club club(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    every_debt_changed();
    debts::reset_debts_state();  // no archive summaries kept
    state.ResumeTiming();
    debts::UPDATE_DEB();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UPDATE_DEB_FirstRun) CLUB_SIZES;

void BM_DEBT_ANAL_OldestDebt(benchmark::State& state) {
  Club club(static_cast<int>(state.range(0)));
  const std::string name = club.oldest_debtor();
  for (auto _ : state) benchmark::DoNotOptimize(debts::DEBT_ANAL(name, false));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DEBT_ANAL_OldestDebt) CLUB_SIZES;

void BM_DEBT_ANAL_OldestDebtFirstRun(benchmark::State& state) {
  Club club(static_cast<int>(state.range(0)));
  const std::string name = club.oldest_debtor();
  for (auto _ : state) {
    state.PauseTiming();
    debts::reset_debts_state();
    state.ResumeTiming();
    benchmark::DoNotOptimize(debts::DEBT_ANAL(name, false));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DEBT_ANAL_OldestDebtFirstRun) CLUB_SIZES;

}  // namespace
