// The sales and banking reports of one day on the large demonstration club (2,000 members, ten
// years of flying, the launch point's sundry sales of every day), and a club four times its
// size (the same club four times over, renamed). The ledger is cut into 20 archives, one every
// six months, as the archive run leaves them, and the last day gets a busy morning of banking:
// a receipt in three parts from every tenth member.
//
// Measured: BANK for that day (every receipt, all methods, with the viewer left at once) and
// SALES_REP for the launch point's busiest sales day. Each reads every file once, so a one-day
// report grows with the ledger and the sales table, never faster than n log n.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../tests/support/archive_maker.h"
#include "app/wiring.h"
#include "demo_club.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/term/console.h"
#include "sales/bank_report.h"
#include "sales/sundry_sales.h"
#include "store/catalogue.h"
#include "store/open_tables.h"
#include "ui/settings.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;

const db::Date kBusyDay = db::Date::from_ymd(2026, 9, 30);
constexpr int kDemoMembers = 2000;
constexpr const char* kUntil = "2026-09-30";

// The busy morning: a cheque, cash or card receipt in three parts from every tenth name of the
// ledger, each with its own stamp.
int bank_a_busy_day(db::Table& acc) {
  std::vector<std::string> names;
  for (std::uint32_t n = 1; n <= acc.reccount(); ++n)
    names.push_back(acc.rec_at(n).get_str("NAME"));
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  db::Table::Batch batch(acc);
  int receipts = 0;
  for (std::size_t i = 0; i < names.size(); i += 10, ++receipts) {
    for (const char* code : {"d", "k", "h"}) {
      acc.append_blank();
      acc.put_date("DATE", kBusyDay);
      acc.put_str("NAME", names[i]);
      acc.put_money("CREDIT", db::Money::from_pence(500 + static_cast<int>(i % 700)));
      acc.put_str("CODE", code);
      acc.put_str("HOW_PAID", std::string(1, "QSC"[i % 3]));
      acc.put_str("ENTRY_ID", "A");
      acc.put_int("SECONDS", 36000 + receipts);
    }
  }
  return receipts;
}

// A program folder for a club `members / 2000` times the demonstration club.
class Club {
 public:
  explicit Club(int members)
      : base_(fs::temp_directory_path() / fmt::format("tbk-bench-sales-{}", members)) {
    const int copies = members / kDemoMembers;
    fs::remove_all(base_);
    const fs::path folder = base_ / "CLUB";
    fs::create_directories(folder);
    app::reset_run_state();
    os::init_drives(os::DriveMap{}, folder);
    fs::current_path(folder);
    term::use_headless();
    os::stop_clock({{2026, 10, 1}, 9, 0, 0, 0});
    db::settings().date_form = "dd/mm/yy";
    db::settings().epoch = 1976;

    bench::copied(bench::demo_medium("tbk_bench_demo_2026", kUntil) / "ACC.DBF",
                  base_ / "HISTORY.DBF", copies);
    std::vector<db::Date> cuts;
    for (int k = 20; k >= 1; --k) cuts.push_back(kBusyDay - k * 182);
    test::make_archives(base_ / "HISTORY.DBF", cuts, folder);
    bench::copied(bench::demo_medium("tbk_bench_demo_2026", kUntil) / "SALES.DBF",
                  folder / "SALES.DBF", copies);
    const auto parms =
        db::Table::create(folder / "PARMS.DBF", store::table_entry("PARMS").layout());
    parms->append_blank();
    parms->put_str("NAME", "Bench Gliding Club");
    parms->put_num("TAX", 20);
    parms->close();
    for (const char* alias : {"ACC", "PARMS", "SALES"}) {
      const store::TableEntry& e = store::table_entry(alias);
      db::Table& t = db::areas().use(folder / e.file(), e.area);
      if (e.has_index()) t.index_on(e.index.name, db::field_key(t, e.index.key));
    }
    db::Table& acc = *db::areas().table("ACC");
    store::set_account_view(acc);
    receipts_ = bank_a_busy_day(acc);
    entries_ = acc.reccount();

    // The launch point's busiest day of sales.
    const db::Table& sales = *db::areas().table("SALES");
    std::map<db::Date, int> per_day;
    int most = 0;
    for (std::uint32_t n = 1; n <= sales.reccount(); ++n) {
      const db::Date d = sales.rec_at(n).get_date("DATE");
      if (++per_day[d] > most) most = per_day[d], sales_day_ = d;
    }
    ui::settings().SYS_DATE = sales_day_;
    ui::settings().CLUB_NAME = "Bench Gliding Club";
  }
  ~Club() {
    app::reset_run_state();
    os::reset_clock();
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(base_, ec);
  }
  db::Date sales_day() const { return sales_day_; }
  int receipts() const { return receipts_; }
  std::uint32_t entries() const { return entries_; }

 private:
  fs::path base_;
  db::Date sales_day_;
  int receipts_ = 0;
  std::uint32_t entries_ = 0;
};

#define CLUB_SIZES \
  ->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN)

void BM_BANK_BusyDay(benchmark::State& state) {
  Club club(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    term::use_headless("{ENTER}N{ESC}");  // all methods, no breakdown, leave the viewer
    sales::BANK(kBusyDay);
  }
  state.SetComplexityN(state.range(0));
  state.counters["receipts"] = club.receipts();
  state.counters["live entries"] = static_cast<double>(club.entries());
}
BENCHMARK(BM_BANK_BusyDay) CLUB_SIZES;

void BM_SALES_REP_BusiestDay(benchmark::State& state) {
  Club club(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    term::use_headless("{ESC}");  // leave the viewer
    sales::SALES_REP(club.sales_day());
  }
  state.SetComplexityN(state.range(0));
  state.counters["sales"] = static_cast<double>(db::areas().table("SALES")->reccount());
}
BENCHMARK(BM_SALES_REP_BusiestDay) CLUB_SIZES;

}  // namespace
