// PDFs of the statements of the large demonstration club (2,000 members, ten years; some
// 8,000 names with accounts): the PDFs of 2,000 statement files (n), then of 8,000 (4n), made
// as the mail-merge run makes them (built on every core), with the time per statement; each
// PDF is the same work, so the run grows as n. Then the
// mail-merge run that makes statement files, their PDFs and MERGE.ZIP, beside the time its PDFs
// take: pdf_share is the part of the run they are, and with_to_without the run's time over what
// it would be without them (the aim is at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/batch_statements.h"
#include "accounts/ledger.h"
#include "accounts/mail_merge.h"
#include "accounts/name_list.h"
#include "demo_club.h"
#include "growth.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/term/console.h"
#include "ui/report_file.h"
#include "ui/report_pdf.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;

// The large club with every statement file made, once for all runs.
struct Statements {
  std::vector<fs::path> files;
};

Statements& statements() {
  static Statements s = [] {
    static bench::StatementClub club("tbk_pdf_bench");
    Statements out;
    const std::vector<std::string> names = accounts::ACC_NAMES();
    ui::DEL_TXT();
    accounts::PER_STAT(names, 0);
    for (const os::DirEntry& e : os::list_folder(os::program_folder(), "*.TXT"))
      out.files.push_back(os::program_folder() / e.name);
    return out;
  }();
  return s;
}

void BM_statement_pdfs(benchmark::State& state) {
  Statements& s = statements();
  const auto count = std::min(s.files.size(), static_cast<std::size_t>(state.range(0)));
  const std::vector<fs::path> files(s.files.begin(), s.files.begin() + count);
  bench::GrowthTimer timer;
  for (auto _ : state) {
    timer.start();
    benchmark::DoNotOptimize(ui::write_report_pdfs(files));
    timer.stop();
  }
  timer.report(state, "statement_pdfs");
  const auto n = static_cast<double>(files.size());
  state.counters["statements"] = n;
  state.counters["per_statement"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_statement_pdfs)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole mail-merge run, statement files and PDFs answered Yes.
void BM_MERGE_with_pdfs(benchmark::State& state) {
  Statements& s = statements();
  const std::size_t n = s.files.size();
  double total = 0;
  for (auto _ : state) {
    term::console().headless()->add_keys("Y{ESC}x");
    const auto start = std::chrono::steady_clock::now();
    accounts::MERGE();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double run = total / static_cast<double>(state.iterations());
  // The PDFs this run made, timed apart on the same files.
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(ui::write_report_pdfs(s.files));
  const double pdfs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["statements"] = static_cast<double>(n);
  state.counters["pdf_share"] = pdfs / run;
  state.counters["with_to_without"] = run / (run - pdfs);
}
BENCHMARK(BM_MERGE_with_pdfs)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
