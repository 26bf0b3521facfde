// The memo lists over the member list: n members in PILOTS and a memo for every fiftieth, in a
// program folder of its own, for n = 2,000 and 4n. MEM_FROMLO is timed at its worst, with only a
// stranger's memo waiting, so it walks every member; both should grow no faster than n log n.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "link/memos.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "platform/os/drives.h"
#include "platform/os/text_file.h"
#include "platform/term/console.h"
#include "store/catalogue.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;

class Members {
 public:
  explicit Members(int n) : dir_(fs::temp_directory_path() / fmt::format("tbk_memo_bench_{}", n)) {
    fs::create_directories(dir_);
    os::init_drives(os::DriveMap{}, dir_);
    term::use_headless();
    db::areas().close_all();
    const store::TableEntry& e = store::table_entry("PILOTS");
    db::create_table(dir_ / e.file(), e.layout());
    db::Table& p = db::areas().use(dir_ / e.file(), e.area);
    {
      db::Table::Batch batch(p);
      for (int i = 0; i < n; ++i) {
        p.append_blank();
        p.put_str("NAME", fmt::format("MEMBER{:05d},M", i));
        if (i % 50 == 0) os::write_text_file(dir_ / link::MEMO_TL(p.get_str("NAME")), "To them");
      }
    }
    p.index_on(e.index.name, db::field_key(p, e.index.key));
    os::write_text_file(dir_ / "NOBODY_X.MLT", "For a stranger");
  }
  ~Members() {
    db::areas().close_all();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path dir_;
};

void BM_MEM_FROMLO(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Members club(n);
  for (auto _ : state) benchmark::DoNotOptimize(link::MEM_FROMLO());
  state.SetComplexityN(n);
}
BENCHMARK(BM_MEM_FROMLO)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_pending_memos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Members club(n);
  for (auto _ : state) benchmark::DoNotOptimize(link::pending_memos());
  state.SetComplexityN(n);
}
BENCHMARK(BM_pending_memos)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
