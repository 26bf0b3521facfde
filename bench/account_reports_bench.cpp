// The mail-merge export with statement files and the summary of the accounts in credit, on the
// large demonstration club (2,000 members, ten years, with the visitors who join on flying days
// some 8,000 names with accounts): first the ledger entries of every fourth name (n), then the
// whole ledger (4n). Both read the ledger once for every name's balance and dates; the merge
// also writes a statement per name and packs them, so both should grow no faster than n log n.
//
//   MERGE     keys: Yes to "Create statement files?", Esc from MERGE.TXT, a key after the zip
//   ACC_SUM   type 5 sorted on weeks inactive, written (the report ACC_SUM shows)
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "accounts/account_summary.h"
#include "accounts/mail_merge.h"
#include "accounts/name_list.h"
#include "demo_club.h"
#include "growth.h"
#include "platform/db/areas.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/term/console.h"
#include "platform/term/headless.h"
#include "store/filecheck.h"
#include "store/layouts.h"
#include "store/monthly_files.h"
#include "store/open_tables.h"
#include "ui/settings.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;

// A club folder with the medium's member list, fee table and monthly files, whose ledger holds
// the entries of every name (part 4) or of every fourth name (part 1); every resident table
// open, the names list made.
class Club {
 public:
  explicit Club(int part)
      : dir_(fs::temp_directory_path() / fmt::format("tbk_account_reports_bench_{}", part)) {
    const fs::path& medium = bench::demo_medium("tbk_bench_demo_2024", "2024-09-30");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    os::init_drives(os::DriveMap{}, dir_);
    term::use_headless();
    db::areas().close_all();
    for (const fs::directory_entry& e : fs::directory_iterator(medium)) {
      const std::string name = e.path().filename().string();
      if (store::is_monthly_name(name) || name == "PILOTS.DBF" || name == "L_FEE.DBF")
        os::copy_file(e.path(), dir_ / name);
    }
    {
      auto from = db::Table::open(medium / "ACC.DBF", db::Table::Mode::ReadOnly);
      const int field = from->field_index("NAME");
      std::set<std::string> names;
      for (std::uint32_t n = 1; n <= from->reccount(); ++n)
        names.emplace(from->rec_at(n).raw(field));
      std::set<std::string> kept;
      std::size_t i = 0;
      for (const std::string& n : names)
        if (part == 4 || i++ % 4 == 0) kept.insert(n);
      accounts_ = kept.size();
      auto acc = db::Table::create(dir_ / "ACC.DBF", store::acc_layout());
      db::Table::Batch batch(*acc);
      for (std::uint32_t n = 1; n <= from->reccount(); ++n)
        if (kept.contains(std::string(from->rec_at(n).raw(field))))
          acc->append_raw(
              std::string(from->record_bytes(n), static_cast<std::size_t>(acc->record_length())));
    }
    store::FILECHECK(true);
    store::OPEN_DBF_N();
    db::Table& parms = db::areas().require("PARMS");
    if (parms.reccount() == 0) parms.append_blank();
    parms.put_str("NAME", "Bench Gliding Club");
    parms.commit();
    ui::settings().CLUB_NAME = "Bench Gliding Club";
    accounts::SET_ALLNAM();
  }
  ~Club() {
    db::areas().close_all();
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(dir_, ec);
  }
  std::size_t accounts() const { return accounts_; }

 private:
  fs::path dir_;
  std::size_t accounts_ = 0;
};

// The growth counters of a family by its numbers of accounts (the range is the part, 1 or 4):
// nlogn is the factor n log n allows from the first club's accounts to the second's.
void report_growth(benchmark::State& state, const bench::GrowthTimer& timer,
                   const std::string& family, std::size_t accounts) {
  static std::map<std::string, double> quarter;
  timer.report(state, family);
  const auto n = static_cast<double>(accounts);
  state.counters["accounts"] = n;
  state.SetComplexityN(static_cast<std::int64_t>(accounts));
  if (state.range(0) == 1) {
    quarter[family] = n;
  } else if (const auto q = quarter.find(family); q != quarter.end()) {
    state.counters["nlogn"] = (n * std::log(n)) / (q->second * std::log(q->second));
  }
}

void BM_MERGE_with_statements(benchmark::State& state) {
  Club club(static_cast<int>(state.range(0)));
  bench::GrowthTimer timer;
  for (auto _ : state) {
    term::console().headless()->add_keys("Y{ESC}x");
    timer.start();
    accounts::MERGE();
    timer.stop();
  }
  report_growth(state, timer, "MERGE", club.accounts());
}
BENCHMARK(BM_MERGE_with_statements)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Complexity(benchmark::oNLogN);

void BM_ACC_SUM_in_credit(benchmark::State& state) {
  Club club(static_cast<int>(state.range(0)));
  bench::GrowthTimer timer;
  for (auto _ : state) {
    timer.start();
    accounts::account_summary_report(5, 1);
    timer.stop();
  }
  report_growth(state, timer, "ACC_SUM", club.accounts());
}
BENCHMARK(BM_ACC_SUM_in_credit)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime()
    ->Complexity(benchmark::oNLogN);

}  // namespace
