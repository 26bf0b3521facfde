// The archive run, the archive search and the visibility rules on the large demonstration club
// (2,000 members, ten years, every entry still in the ledger before its first archive), and on
// four times that (each entry four times, under four sets of names). Each should grow about
// linearly: the brought-forward step sums every name in one pass over the ledger.
//
//   APURGE01  the whole archive run on the club's ledger (n entries, then 4n)
//   FINDARC   a surname searched through 20 archives of the ledger (n, 4n entries in all)
//   LIMITVIS  50 archives hidden down to 12 and shown again (50, then 200 archives)
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "accounts/archive_files.h"
#include "accounts/archive_run.h"
#include "accounts/archive_search.h"
#include "accounts/archive_visibility.h"
#include "demo_club.h"
#include "platform/db/areas.h"
#include "platform/db/utils.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/term/console.h"
#include "store/filecheck.h"
#include "store/layouts.h"
#include "store/open_tables.h"
#include "store/parms_record.h"
#include "ui/settings.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;

const db::Date kArchiveDay = db::Date::from_ymd(2023, 8, 15);

// A club folder whose ledger is the demonstration club's, `copies` times over: copy k has the
// last letter of every name replaced, so each copy is a club of its own.
class Club {
 public:
  explicit Club(int copies)
      : dir_(fs::temp_directory_path() / fmt::format("tbk_archive_bench_{}", copies)) {
    const fs::path& medium = bench::demo_medium("tbk_archive_bench_demo", "2023-08-14");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    os::init_drives(os::DriveMap{}, dir_);
    term::use_headless();
    db::areas().close_all();
    store::FILECHECK(true);
    for (const char* t : {"PILOTS.DBF", "L_FEE.DBF"}) os::copy_file(medium / t, dir_ / t);
    auto acc = db::Table::create(dir_ / "PRISTINE.DBF", store::acc_layout());
    {
      auto from = db::Table::open(medium / "ACC.DBF", db::Table::Mode::ReadOnly);
      const int name = from->field_index("NAME");
      const int at = from->field_offset(name);
      db::Table::Batch batch(*acc);
      for (int k = 0; k < copies; ++k) {
        for (std::uint32_t n = 1; n <= from->reccount(); ++n) {
          std::string rec(from->record_bytes(n), static_cast<std::size_t>(acc->record_length()));
          if (k > 0) rec[static_cast<std::size_t>(at) + 14] = static_cast<char>('0' + k);
          acc->append_raw(rec);
        }
      }
    }
    entries_ = acc->reccount();
    acc->close();
    fresh();
  }
  ~Club() {
    db::areas().close_all();
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(dir_, ec);
  }

  // The ledger as before any archive, every resident table open, no archive on disk.
  void fresh() {
    db::areas().close_all();
    for (const os::DirEntry& e : os::list_folder(dir_, "_*.*")) fs::remove(dir_ / e.name);
    os::copy_file(dir_ / "PRISTINE.DBF", dir_ / "ACC.DBF");
    store::OPEN_DBF_N();
  }
  // The ledger split by date into `parts` archive files (ARCHIVE order: oldest first).
  void archives(int parts) {
    fresh();
    db::Table& acc = db::areas().require("ACC");
    acc.clear_filter();
    acc.set_order(0);
    const db::Date first = db::Date::from_ymd(2013, 8, 14);
    const std::int64_t span = (kArchiveDay - first) / parts + 1;
    for (int p = 0; p < parts; ++p) {
      const db::Date from = first + p * span, to = first + (p + 1) * span;
      db::copy_to(acc, dir_ / accounts::archive_name(p + 1, false), [&](const db::Rec& r) {
        const db::Date d = r.get_date("DATE");
        return (p == 0 || d >= from) && (p == parts - 1 || d < to);
      });
    }
    store::set_account_view(acc);
  }
  std::uint32_t entries() const { return entries_; }

 private:
  fs::path dir_;
  std::uint32_t entries_ = 0;
};

void BM_APURGE01(benchmark::State& state) {
  Club c(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    c.fresh();
    state.ResumeTiming();
    accounts::APURGE01(kArchiveDay);
  }
  state.counters["entries"] = c.entries();
  state.SetComplexityN(c.entries());
}
BENCHMARK(BM_APURGE01)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

// A surname in none of the archives: all 20 are loaded, ordered by name and looked up, and
// "Nothing found" ends the search.
void BM_FINDARC(benchmark::State& state) {
  Club c(static_cast<int>(state.range(0)));
  c.archives(20);
  const std::vector<accounts::ArchiveFile> list = accounts::all_archives();
  for (auto _ : state) {
    term::console().headless()->add_keys("x");
    accounts::FINDARC3(list, "NOBODY");
  }
  state.counters["entries"] = c.entries();
  state.SetComplexityN(c.entries());
}
BENCHMARK(BM_FINDARC)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

void BM_LIMITVIS(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Club c(1);
  for (int n = 1; n <= count; ++n)
    db::create_table(accounts::archive_name(n, false), store::acc_layout());
  for (auto _ : state) {
    accounts::LIMITVIS(12);
    accounts::LIMITVIS(count);
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_LIMITVIS)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
