// The first start of the large demonstration club (2,000 members, ten years): the table check,
// the opening of the tables and the link import with its merge, printed beside the time the
// table engine takes to open and walk every table of the medium once. The import reads each
// link file once, so it should stay within five times that walk (x_walk).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/wiring.h"
#include "civil_date.h"
#include "commands.h"
#include "link/import.h"
#include "platform/db/areas.h"
#include "platform/db/table.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/term/console.h"
#include "store/filecheck.h"
#include "store/open_tables.h"
#include "ui/settings.h"

namespace {

using namespace tbk;
namespace fs = std::filesystem;

fs::path scratch() {
  std::error_code ec;
  return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// The demonstration club's medium, made once: <base>/D/VNTRL_T.
class LargeClub {
 public:
  // In memory where the machine has it (/dev/shm): the program's own work is measured, not the
  // file system's (a flush of the medium would flush the program folder's copies too when both
  // share one disk).
  LargeClub() : base_(scratch() / "tbk-bench-import") {
    fs::remove_all(base_);
    launchpoint::DemoOptions o;
    o.club = "BENCH GLIDING CLUB";
    o.members = 2000;
    o.years = 10;
    o.until = *launchpoint::parse_iso("2026-09-30");
    launchpoint::demo(pristine(), o);
  }
  ~LargeClub() {
    db::areas().close_all();
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(base_, ec);
  }
  fs::path pristine() const { return base_ / "PRISTINE"; }
  fs::path medium() const { return base_ / "D" / "VNTRL_T"; }
  fs::path program() const { return base_ / "C" / "CLUB"; }

  // A fresh program folder and a fresh copy of the medium, D: mapped to it.
  void reset() {
    db::areas().close_all();
    fs::current_path(base_);
    fs::remove_all(base_ / "C");
    fs::remove_all(base_ / "D");
    fs::create_directories(program());
    fs::create_directories(medium().parent_path());
    fs::copy(pristine(), medium(), fs::copy_options::recursive);
    os::DriveMap map;
    map['C' - os::kFirstDrive] = base_ / "C";
    map['D' - os::kFirstDrive] = base_ / "D";
    os::init_drives(map, program());
    fs::current_path(program());  // tables are opened by their names, in the program folder
  }

 private:
  fs::path base_;
};

void quiet_screen() {
  app::reset_run_state();
  term::use_headless();
  ui::Settings& s = ui::settings();
  for (std::string* c : {&s.RED_COL, &s.MESS_COL, &s.MENU_COL, &s.BLUE_COL, &s.LIST_COL})
    *c = "W+/R";
  db::settings().exact = true;
}

// Every table of the medium opened and walked once, field by field; its size in bytes.
std::uint64_t walk_medium(const fs::path& medium) {
  std::uint64_t bytes = 0;
  for (const os::DirEntry& e : os::list_folder(medium, "*.DBF")) {
    auto t = db::Table::open(medium / e.name, db::Table::Mode::ReadOnly);
    for (std::uint32_t r = 1; r <= t->reccount(); ++r) {
      const db::Rec rec = t->rec_at(r);
      for (int f = 0; f < t->field_count(); ++f) benchmark::DoNotOptimize(rec.raw(f));
    }
    bytes += e.size;
  }
  return bytes;
}

double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The first start: the table check, the tables opened, the club's link drive set, the import;
// beside it (walk_ms, x_walk) the walk of the medium's tables that every import must do once.
void BM_FirstStartImport(benchmark::State& state) {
  LargeClub c;
  c.reset();
  // The quickest of a few walks and of the starts: the machine may be busy with other work.
  std::uint64_t bytes = 0;
  double walk = 1e9, start = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto w = std::chrono::steady_clock::now();
    bytes = walk_medium(c.medium());
    walk = std::min(walk, seconds_since(w));
  }
  for (auto _ : state) {
    state.PauseTiming();
    c.reset();
    quiet_screen();
    state.ResumeTiming();
    const auto t = std::chrono::steady_clock::now();
    store::FILECHECK();
    store::OPEN_DBF_N();
    db::Table& p = db::areas().require("PARMS");
    p.go_to(1);
    p.put_str("NAME", "BENCH GLIDING CLUB");
    p.put_str("DRV_LET", "D");
    p.commit();
    if (!link::SI1("D:\\VNTRL_T\\")) state.SkipWithError("the import did not go on");
    start = std::min(start, seconds_since(t));
  }
  state.counters["medium_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["ledger"] = static_cast<double>(db::areas().require("ACC").reccount());
  state.counters["walk_ms"] = walk * 1e3;
  state.counters["x_walk"] = start / walk;
}
BENCHMARK(BM_FirstStartImport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
