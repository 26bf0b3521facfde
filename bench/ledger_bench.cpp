// The ledger's start-up work and a day report's VAT query on generated clubs: 200,000 entries
// over 2,000 names, and four times that. Each step should grow no faster than n log n (the 4n
// run prints the factors); the
// start-up work (duplicate check, expired members, names list) should stay under 0.1 s at
// 200,000 entries.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "accounts/acc_dup.h"
#include "accounts/ledger.h"
#include "accounts/name_list.h"
#include "accounts/personal.h"
#include "growth.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "platform/term/console.h"
#include "store/layouts.h"
#include "store/open_tables.h"
#include "ui/settings.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;

// Generates a club's tables in a temporary folder, opens them in the shared work areas and times
// ledger routines over them. Each benchmark passes run() a callable; run() builds one Club of the
// requested size, repeats the callable and reports its growth. The callables name no table, so the
// Club must stay alive with its areas open while they run. Two Clubs can't overlap, because
// building or destroying either one closes all areas.
const db::Date kDay = db::Date::from_ymd(2023, 8, 12);

// A club of `entries` ledger entries over entries / 100 names, 9 in 10 of them members (one
// in 20 of those expired), opened in the resident work areas.
class Club {
 public:
  // Needs at least 100 entries: fewer give no names, and the draw from who below would divide by
  // zero. The size in the folder name keeps the two runs' files apart.
  explicit Club(std::uint32_t entries)
      : dir_(fs::temp_directory_path() / fmt::format("tbk_ledger_bench_{}", entries)) {
    fs::create_directories(dir_);
    term::use_headless();
    db::areas().close_all();
    const int names = static_cast<int>(entries / 100);
    std::mt19937 rng(7);
    std::vector<std::string> who;
    // 7919 shares no factor with 100000, so the names stay distinct for up to 100,000 of them
    // while arriving out of order: 1 gives NAME07919, 13 gives NAME02947.
    for (int i = 0; i < names; ++i)
      who.push_back(db::PADR(fmt::format("NAME{:05d},M", (i * 7919) % 100000), 15));

    db::Table& lf = make("L_FEE", 4, store::l_fee_layout());
    for (char c = 'A'; c <= 'T'; ++c) {
      lf.append_blank();
      lf.put_str("CODE", std::string(1, c));
      if (c <= 'D') {
        lf.put_str("MEMBER", c == 'A'   ? "FULL"
                             : c == 'B' ? "TRIAL"
                             : c == 'C' ? "RECIP"
                                        : "BGA-DAY");
        lf.put_num("N_TYPE", c == 'A' || c == 'C' ? 1 : 2);
      }
    }
    lf.index_on("L_F", db::field_key(lf, "MEMBER"));

    db::Table& p = make("PILOTS", 3, store::pilots_layout());
    {
      // The inner block ends the batch before the index is built over the new rows.
      db::Table::Batch batch(p);
      for (int i = 0; i < names; ++i) {
        if (i % 10 == 9) continue;  // former members: only in the ledger
        p.append_blank();
        p.put_str("NAME", who[static_cast<std::size_t>(i)]);
        p.put_str("MEMB_CODE", std::string(1, "ABCD"[i % 4]));
        // Never falls on a skipped name, as 20k + 3 ends in 3, not 9. It also leaves 3 when
        // divided by 4, so each of these rows has code D.
        p.put_bool("NON_MEMB", i % 20 == 3);
      }
    }
    p.index_on("PILOTS", db::field_key(p, "NAME"));

    db::Table& acc = make("ACC", 9, store::acc_layout());
    {
      db::Table::Batch batch(acc);
      for (std::uint32_t n = 0; n < entries; ++n) {
        // The fixed seed and the order of the draws decide the whole ledger; an extra draw here
        // changes every later entry and makes timings incomparable with earlier ones.
        const auto& name = who[rng() % who.size()];
        const int kind = static_cast<int>(rng() % 10);
        acc.append_blank();
        acc.put_str("NAME", name);
        acc.put_date("DATE", kDay - static_cast<int>(rng() % 700));
        acc.put_num("SECONDS", static_cast<double>(rng() % 100000));
        acc.put_str("ENTRY_ID", rng() % 50 == 0 ? "D" : "L");
        if (kind < 5) {
          acc.put_money("DEBIT", db::Money::from_pence(100 + rng() % 5000));
          acc.put_str("CODE", "F");
        } else if (kind == 5) {
          acc.put_money("DEBIT", db::Money::from_pence(12000));
          acc.put_money("D_TAX", db::Money::from_pence(2000));
          acc.put_str("CODE", "M");
        } else if (kind == 6) {
          acc.put_money("CREDIT", db::Money::from_pence(12000));
          acc.put_str("CODE", "m");
        } else {
          acc.put_money("CREDIT", db::Money::from_pence(100 + rng() % 6000));
          acc.put_str("CODE", "f");
          acc.put_str("HOW_PAID", "S");
        }
      }
    }
    acc.index_on("ACC", db::field_key(acc, "NAME"));
    store::set_account_view(acc);
    acc.go_top();

    db::Table& a = make("ALLNAME", 16, store::allname_layout());
    a.index_on("ALLN", db::field_key(a, "NAME"));
  }
  ~Club() {
    // The tables are closed before their files go; the error code keeps a failed removal from
    // throwing out of the destructor.
    db::areas().close_all();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  db::Table& make(const std::string& alias, int area, const db::Layout& layout) {
    const fs::path path = dir_ / (alias + ".DBF");
    db::create_table(path, layout);
    return db::areas().use(path, area);
  }
  fs::path dir_;
};

// The club is built outside the loop and not renewed between iterations, so later ones work on
// tables as the previous one left them. The family must be unique to each benchmark, since
// report() finds the quarter-size time by it.
template <typename Work>
void run(benchmark::State& state, const char* family, Work work) {
  Club club(static_cast<std::uint32_t>(state.range(0)));
  bench::GrowthTimer growth;
  for (auto _ : state) {
    growth.start();
    work();
    growth.stop();
  }
  state.SetComplexityN(state.range(0));
  growth.report(state, family);
}

void BM_SET_ALLNAM(benchmark::State& s) {
  run(s, "SET_ALLNAM", [] { accounts::SET_ALLNAM(); });
}
void BM_ACCDUP(benchmark::State& s) {
  run(s, "ACCDUP", [] { accounts::ACCDUP(); });
}
void BM_NONMEMB_WA_check(benchmark::State& s) {
  run(s, "NONMEMB_WA_check", [] { benchmark::DoNotOptimize(accounts::NONMEMB_WA(false)); });
}
void BM_TAX_PAID(benchmark::State& s) {
  // Dates spread over 700 days and one entry in ten has code m, so about 29 of 200,000 entries
  // match both.
  run(s, "TAX_PAID", [] { benchmark::DoNotOptimize(accounts::TAX_PAID(kDay, 'm')); });
}
// What the start-up adds up to: the duplicate check, then the main menu's first flags and
// names list.
void BM_startup_ledger_work(benchmark::State& s) {
  run(s, "startup_ledger_work", [] {
    accounts::ACCDUP();
    benchmark::DoNotOptimize(accounts::NONMEMB_WA(false));
    accounts::SET_ALLNAM();
  });
}

// The smaller size must come first and be exactly a quarter of the larger, or report() finds no
// earlier time and sets no factors.
#define LEDGER_SIZES \
  ->Arg(200'000)->Arg(800'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN)
BENCHMARK(BM_SET_ALLNAM) LEDGER_SIZES;
BENCHMARK(BM_ACCDUP) LEDGER_SIZES;
BENCHMARK(BM_NONMEMB_WA_check) LEDGER_SIZES;
BENCHMARK(BM_TAX_PAID) LEDGER_SIZES;
BENCHMARK(BM_startup_ledger_work) LEDGER_SIZES;

}  // namespace
