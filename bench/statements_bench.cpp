// Statement files (PER_STAT, files only, as the mail-merge run makes them) on the large
// demonstration club: 2,000 members and ten years, which the visitors who join on flying days
// make some 8,000 names with accounts. Every fourth name (n), then every name (4n); it prints
// the time and the time per statement. Each monthly file is read once for the whole run, so
// the run should grow no faster than n log n.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounts/batch_statements.h"
#include "accounts/ledger.h"
#include "accounts/name_list.h"
#include "civil_date.h"
#include "commands.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/term/console.h"
#include "store/catalogue.h"
#include "store/layouts.h"
#include "store/monthly_files.h"
#include "store/open_tables.h"
#include "ui/report_file.h"
#include "ui/settings.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;
namespace lp = tbk::launchpoint;

// A program folder holding the demonstration club's ledger, member list, classes and monthly
// files as the link import leaves them, with the tables statements read open in their areas.
class DemoClub {
 public:
  explicit DemoClub(int members)
      : base_(fs::temp_directory_path() / fmt::format("tbk_statements_bench_{}", members)),
        link_(base_ / "LINK"),
        folder_(base_ / "C" / "CLUB") {
    fs::remove_all(base_);
    fs::create_directories(folder_);
    lp::DemoOptions o;
    o.club = "Bench Gliding Club";
    o.members = members;
    o.years = 10;
    o.until = *lp::parse_iso("2024-09-30");
    lp::demo(link_, o);
    for (const fs::directory_entry& e : fs::directory_iterator(link_)) {
      const std::string name = e.path().filename().string();
      if (store::is_monthly_name(name) || name == "ACC.DBF" || name == "PILOTS.DBF" ||
          name == "L_FEE.DBF")
        fs::copy_file(e.path(), folder_ / name);
    }
    os::DriveMap drives;
    drives[static_cast<std::size_t>('C' - os::kFirstDrive)] = base_ / "C";
    os::init_drives(drives, folder_);
    fs::current_path(folder_);
    term::use_headless();
    db::areas().close_all();
    for (const char* alias : {"ACC", "PILOTS", "L_FEE", "PARMS", "ALLNAME"}) {
      const store::TableEntry& e = store::table_entry(alias);
      if (!fs::exists(folder_ / e.file())) db::create_table(folder_ / e.file(), e.layout());
      db::Table& t = db::areas().use(folder_ / e.file(), e.area);
      if (e.has_index()) t.index_on(e.index.name, db::field_key(t, e.index.key));
    }
    db::Table& parms = *db::areas().table("PARMS");
    parms.append_blank();
    parms.put_str("NAME", o.club);
    parms.commit();
    store::set_account_view(*db::areas().table("ACC"));
    ui::settings().CLUB_NAME = o.club;
    accounts::SET_ALLNAM();
  }
  ~DemoClub() {
    db::areas().close_all();
    std::error_code ec;
    fs::current_path(base_.parent_path(), ec);
    fs::remove_all(base_, ec);
  }

 private:
  fs::path base_, link_, folder_;
};

// The large club, made once for both runs.
DemoClub& large_club() {
  static DemoClub club(2000);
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
