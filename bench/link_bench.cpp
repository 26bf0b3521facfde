// The ledger merge of the link import on generated ledgers: a local ledger of n entries and a
// launch-point copy of the same size, for n = 200,000 and 4n. It should stay under 0.5 s at
// 200,000 and grow no faster than n log n (the 4n run prints the factors).
//
// Each side holds the usual mix: entries both sides know ("L"), entries made here that the
// launch point has taken ("A") or not yet, archived entries ("D") the launch point still holds
// or has dropped, and new launch-point entries.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <random>
#include <string>

#include "growth.h"
#include "link/merge.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/table.h"
#include "platform/os/file.h"
#include "platform/term/console.h"
#include "store/layouts.h"
#include "store/open_tables.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;

const db::Date kDay = db::Date::from_ymd(2023, 8, 12);

void put(db::Table& t, const std::string& name, int seconds, int day, long pence, char id) {
  t.append_blank();
  t.put_date("DATE", kDay - day);
  t.put_str("NAME", name);
  t.put_money(pence % 3 ? "DEBIT" : "CREDIT", db::Money::from_pence(pence));
  t.put_str("DETAILS", pence % 3 ? "Flight" : "Flying fees");
  t.put_str("HOW_PAID", pence % 3 ? " " : "S");
  t.put_str("CODE", pence % 3 ? "T" : "t");
  t.put_str("ENTRY_ID", std::string(1, id));
  t.put_int("SECONDS", seconds);
}

class Ledgers {
 public:
  explicit Ledgers(std::uint32_t n)
      : dir_(fs::temp_directory_path() / fmt::format("tbk_link_bench_{}", n)) {
    fs::create_directories(dir_);
    term::use_headless();
    db::areas().close_all();
    auto acc = db::Table::create(dir_ / "PRISTINE.DBF", store::acc_layout());
    auto lp = db::Table::create(dir_ / "L_ACC.DBF", store::acc_layout());
    {
      db::Table::Batch a(*acc), l(*lp);
      std::mt19937 rng(11);
      for (std::uint32_t i = 0; i < n; ++i) {
        const std::string name = fmt::format("NAME{:05d},M", rng() % (n / 100 + 1));
        const int sec = static_cast<int>(rng() % 100000);
        const int day = static_cast<int>(rng() % 700);
        const long pence = 100 + static_cast<long>(rng() % 9000);
        switch (i % 10) {
          case 0:
          case 1:
          case 2:
          case 3:
          case 4:  // known to both
            put(*acc, name, sec, day, pence, 'L');
            put(*lp, name, sec, day, pence, 'L');
            break;
          case 5:  // made here, taken there
            put(*acc, name, sec, day, pence, 'A');
            put(*lp, name, sec, day, pence, 'A');
            break;
          case 6:  // made here, not yet taken; new there
            put(*acc, name, sec, day, pence, 'A');
            put(*lp, name, sec + 1, day, pence, 'L');
            break;
          case 7:  // archived here, still held there
            put(*acc, name, sec, day, pence, 'D');
            put(*lp, name, sec, day, pence, 'L');
            break;
          case 8:  // archived here, dropped there; new there
            put(*acc, name, sec, day, pence, 'D');
            put(*lp, name, sec + 2, day, pence, 'L');
            break;
          default:  // local only; new there
            put(*acc, name, sec, day, pence, 'L');
            put(*lp, name, sec + 3, day, pence, 'L');
        }
      }
    }
    acc->close();
    lp->close();
  }
  ~Ledgers() {
    db::areas().close_all();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // ACC as it was before the merge, open in its area with its index and the account view.
  void fresh_acc() {
    db::areas().close_all();
    os::copy_file(dir_ / "PRISTINE.DBF", dir_ / "ACC.DBF");
    db::Table& acc = db::areas().use(dir_ / "ACC.DBF", 9);
    store::set_account_view(acc);
    acc.index_on("ACC", db::field_key(acc, "NAME"));
  }
  fs::path l_acc() const { return dir_ / "L_ACC.DBF"; }

 private:
  fs::path dir_;
};

void BM_LOOPBAK_AD(benchmark::State& state) {
  const auto n = static_cast<std::uint32_t>(state.range(0));
  Ledgers club(n);
  bench::GrowthTimer growth;
  for (auto _ : state) {
    state.PauseTiming();
    club.fresh_acc();
    state.ResumeTiming();
    growth.start();
    link::MergeReport r = link::merge_ledger(club.l_acc());
    growth.stop();
    benchmark::DoNotOptimize(r);
  }
  state.SetComplexityN(n);
  growth.report(state, "LOOPBAK_AD");
}
BENCHMARK(BM_LOOPBAK_AD)
    ->Arg(200000)
    ->Arg(800000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
