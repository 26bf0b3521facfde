// The table engine on a ledger of 1,000,000 entries: append, scan, index, seek, per-name sums,
// delete marks and pack, each phase timed, with the peak memory against the file size.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/index.h"
#include "platform/db/table.h"
#include "platform/os/file.h"

namespace {

using namespace tbk::db;
namespace fs = std::filesystem;

// The widths add up to 83 bytes a record, so a million entries make a file of more than 80 MB, the
// size the peak memory is later set against.
const Layout kAcc = {{"DATE", 'D', 8, 0},     {"NAME", 'C', 15, 0},    {"DEBIT", 'N', 8, 2},
                     {"D_TAX", 'N', 8, 2},    {"CREDIT", 'N', 8, 2},   {"C_TAX", 'N', 8, 2},
                     {"DETAILS", 'C', 20, 0}, {"HOW_PAID", 'C', 1, 0}, {"CODE", 'C', 1, 0},
                     {"ENTRY_ID", 'C', 1, 0}, {"SECONDS", 'N', 5, 0}};

// Peak resident memory of this process in bytes (Linux), and a way to start counting afresh.
std::uint64_t peak_rss() {
  std::ifstream in("/proc/self/status");
  std::string line;
  // VmHWM is the kernel's high-water mark in kB, hence the factor 1024: 2048 kB gives 2,097,152
  // bytes. stoull skips the blanks before the number and stops at the unit. Where the file can't
  // be opened the loop never runs and the result is 0.
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  return 0;
}
// Writing 5 sets the kernel's peak back to the present resident size, so that memory used by
// earlier benchmarks doesn't count. A failed write goes unreported, and the peak then covers the
// whole process so far.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Clock {
  std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
  // Reads the clock once, as the end of this lap and the start of the next, so no time falls
  // between two phases.
  double lap() {
    auto now = std::chrono::steady_clock::now();
    double s = std::chrono::duration<double>(now - t0).count();
    t0 = now;
    return s;
  }
};

void BM_LedgerOfAMillion(benchmark::State& state) {
  constexpr std::uint32_t kRecords = 1'000'000;
  constexpr int kNames = 2000;
  const fs::path dir = fs::temp_directory_path() / "tbk_db_bench";
  fs::create_directories(dir);
  const fs::path file = dir / "ACC.DBF";
  std::mt19937 rng(42);
  std::vector<std::string> names;
  const char* first[] = {"FRED", "ANN", "JO", "PETER", "SUE", "ALEXANDER", "KIM", "MAX"};
  // 7919 shares no factor with 10000, so the 2,000 numbers all differ: i = 1 gives 7919, i = 2
  // gives 5838. A repeated name would have its entries summed twice below. Padding to 15, the
  // width of NAME, lets a name be compared with the raw field.
  for (int i = 0; i < kNames; ++i)
    names.push_back(PADR(fmt::format("NAME{:04d},{}", i * 7919 % 10000, first[i % 8]), 15));
  std::vector<int> pick(kRecords);
  // Drawn before the clock starts, so the append phase doesn't pay for the random numbers.
  for (auto& p : pick) p = static_cast<int>(rng() % kNames);
  const Date start = Date::from_ymd(2015, 1, 1);

  for (auto _ : state) {
    reset_peak();
    Clock c;
    std::vector<std::tuple<std::string, std::string, double>> phases;
    {
      auto t = Table::create(file, kAcc);
      const int f_date = t->field_index("DATE"), f_name = t->field_index("NAME"),
                f_debit = t->field_index("DEBIT"), f_credit = t->field_index("CREDIT"),
                f_id = t->field_index("ENTRY_ID"), f_sec = t->field_index("SECONDS"),
                f_details = t->field_index("DETAILS");
      Table::Batch bulk(*t);
      for (std::uint32_t i = 0; i < kRecords; ++i) {
        t->append_blank();
        t->put_date(f_date, start + static_cast<std::int64_t>(i % 3650));
        t->put_str(f_name, names[static_cast<std::size_t>(pick[i])]);
        if (i % 3 == 0)
          t->put_money(f_credit, Money::from_pence(static_cast<std::int64_t>(i % 50000)));
        else
          t->put_money(f_debit, Money::from_pence(static_cast<std::int64_t>(i % 9000)));
        t->put_str(f_details, "Flying fees");
        // One entry in 20 gets D, 50,000 in all; the scan and the per-name sums must both skip
        // these for their totals to agree.
        t->put_str(f_id, i % 20 == 0 ? "D" : (i % 2 ? "L" : "A"));
        t->put_int(f_sec, static_cast<std::int64_t>(i % 86400) / 2 + 1);
      }
      bulk.finish();
      t->close();
    }
    phases.emplace_back("append", "append 1,000,000 and close", c.lap());
    const std::uint64_t file_size = fs::file_size(file);

    auto t = Table::open(file);
    const int f_name = t->field_index("NAME"), f_debit = t->field_index("DEBIT"),
              f_credit = t->field_index("CREDIT"), f_id = t->field_index("ENTRY_ID");
    Money total;
    for (t->go_top(); !t->eof(); t->skip()) {
      if (t->raw(f_id)[0] == 'D') continue;
      total += t->get_money(f_credit) - t->get_money(f_debit);
    }
    phases.emplace_back("scan", "reopen and scan CREDIT-DEBIT", c.lap());
    benchmark::DoNotOptimize(total);

    t->index_on("ACC", field_key(*t, "NAME"));
    phases.emplace_back("index", "index on NAME", c.lap());

    int hits = 0;
    for (int i = 0; i < 100'000; ++i) hits += t->seek(names[rng() % kNames], false);
    phases.emplace_back("seeks", "100,000 exact seeks", c.lap());

    Money all;
    for (const std::string& n : names) {
      Money sum;
      // The index puts a name's entries next to each other, so the walk ends at the first other
      // name. eof is tested before the field is read, for the last name in the index has no other
      // after it.
      for (t->seek(n, false); !t->eof() && t->raw(f_name) == n; t->skip()) {
        if (t->raw(f_id)[0] == 'D') continue;
        sum += t->get_money(f_credit) - t->get_money(f_debit);
      }
      all += sum;
    }
    phases.emplace_back("name_sums", "2,000 per-name sums", c.lap());
    if (all != total)
      fmt::print("!! per-name sums {} differ from the scan {}\n", all.str(), total.str());

    t->set_order(0);
    for (std::uint32_t r = 10; r <= t->reccount(); r += 10) {
      t->go_to(r);
      t->delete_rec();
    }
    t->commit();
    phases.emplace_back("delete", "mark every 10th deleted (each committed)", c.lap());

    t->pack();
    phases.emplace_back("pack", "pack (and rebuild the index)", c.lap());
    // Taken before the appends below: 100,000 of the 1,000,000 records were marked, so 900,000
    // remain.
    const std::uint32_t left = t->reccount();
    // Unlike the first append, this one has no Batch around it and fills in the name alone.
    for (int i = 0; i < 100'000; ++i) {
      t->append_blank();
      t->put_str(f_name, names[static_cast<std::size_t>(i % kNames)]);
    }
    t->commit();
    phases.emplace_back("append_committed", "append 100,000 more, each committed", c.lap());
    t->close();

    double sum = 0;
    fmt::print("\nTable engine, {} records of the ACC layout ({} hits of 100,000 seeks)\n",
               kRecords, hits);
    for (const auto& [key, what, secs] : phases) {
      fmt::print("  {:<44} {:7.3f} s\n", what, secs);
      sum += secs;
      state.counters[key] = secs;
    }
    // The high-water mark doesn't fall when memory is released, so reading it after the close
    // still covers every phase.
    const std::uint64_t peak = peak_rss();
    fmt::print("  {:<44} {:7.3f} s\n", "all phases", sum);
    fmt::print(
        "  records after pack: {}; file {:.1f} MB; peak memory {:.1f} MB ({:.2f} x the file)\n\n",
        left, file_size / 1e6, peak / 1e6,
        static_cast<double>(peak) / static_cast<double>(file_size));
    state.counters["peak_MB"] = peak / 1e6;
  }
  fs::remove_all(dir);
}

BENCHMARK(BM_LedgerOfAMillion)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
