// PDFs of the statements of the large demonstration club (2,000 members, ten years; some
// 8,000 names with accounts): the PDFs of 2,000 statement files (n), then of 8,000 (4n), made
// as the mail-merge run makes them (built on every core), with the time per statement; each
// PDF is the same work, so the run grows as n. Then the
// mail-merge run that makes statement files, their PDFs and MERGE.ZIP, beside the time its PDFs
// take: pdf_share is the part of the run they are, and with_to_without the run's time over what
// it would be without them (the aim is at most 2).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/batch_statements.h"
#include "accounts/ledger.h"
#include "accounts/mail_merge.h"
#include "accounts/name_list.h"
#include "civil_date.h"
#include "commands.h"
#include "growth.h"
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
#include "ui/report_pdf.h"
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
      : base_(fs::temp_directory_path() / fmt::format("tbk_pdf_bench_{}", members)),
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

// The large club with every statement file made, once for all runs.
struct Statements {
  std::vector<fs::path> files;
};

Statements& statements() {
  static Statements s = [] {
    static DemoClub club(2000);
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
