/*
 * Generates a demonstration club on disk and builds from it the data that benchmarks run on. A
 * generated medium is kept for the whole process and handed out by path; a table can be multiplied
 * from it under changed names, or a program folder filled from it and its tables opened. The
 * drives, work areas, current folder and club name are shared by the whole process, so only one
 * such program folder can be in use at a time.
 */
#include "demo_club.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "accounts/name_list.h"
#include "civil_date.h"
#include "commands.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/table.h"
#include "platform/db/utils.h"
#include "platform/os/drives.h"
#include "platform/term/console.h"
#include "store/catalogue.h"
#include "store/monthly_files.h"
#include "store/open_tables.h"
#include "ui/settings.h"

namespace tbk::bench {

namespace fs = std::filesystem;
namespace lp = tbk::launchpoint;

namespace {

constexpr const char* kClub = "Bench Gliding Club";

struct Medium {
  Medium(const fs::path& at, const std::string& last_day) : path(at), until(last_day) {
    fs::remove_all(path);
    lp::DemoOptions o;
    o.club = kClub;
    o.members = 2000;
    o.years = 10;
    // The result is dereferenced unchecked, so the date must be one that parse_iso accepts.
    o.until = *lp::parse_iso(until);
    lp::demo(path, o);
  }
  ~Medium() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
  std::string until;
};

}  // namespace

const fs::path& demo_medium(const std::string& folder, const std::string& until) {
  static std::map<std::string, std::unique_ptr<Medium>> made;
  std::unique_ptr<Medium>& m = made[folder];
  // The entry is still null if an earlier attempt threw, so the next call tries again. The map
  // owns each Medium through a pointer until exit, which keeps the returned path valid.
  if (!m) m = std::make_unique<Medium>(fs::temp_directory_path() / folder, until);
  if (m->until != until)
    throw std::logic_error("demonstration medium " + folder + " is flown up to " + m->until);
  return m->path;
}

void copied(const fs::path& from, const fs::path& to, int copies) {
  const auto src = db::Table::open(from, db::Table::Mode::ReadOnly);
  const auto dst = db::Table::create(to, src->layout());
  const int name = src->field_index("NAME");
  db::Table::Batch batch(*dst);
  for (int k = 0; k < copies; ++k) {
    for (std::uint32_t n = 1; n <= src->reccount(); ++n) {
      dst->append_raw(
          std::string_view(src->record_bytes(n), static_cast<std::size_t>(src->record_length())));
      // The first copy keeps its names; from the second on, the record just appended is renamed
      // through the source's field number, which holds because both tables have one layout.
      if (k > 0) dst->put_str(name, std::to_string(k) + src->rec_at(n).get_str(name));
    }
  }
}

StatementClub::StatementClub(const std::string& folder)
    : base_(fs::temp_directory_path() / folder), folder_(base_ / "C" / "CLUB") {
  const fs::path& link = demo_medium("tbk_bench_demo_2024", "2024-09-30");
  // copy_file fails on a file that already exists, so anything left by an earlier run has to go
  // first.
  fs::remove_all(base_);
  fs::create_directories(folder_);
  for (const fs::directory_entry& e : fs::directory_iterator(link)) {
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
    // PARMS and ALLNAME are not among the files copied above, so they start empty here.
    if (!fs::exists(folder_ / e.file())) db::create_table(folder_ / e.file(), e.layout());
    db::Table& t = db::areas().use(folder_ / e.file(), e.area);
    if (e.has_index()) t.index_on(e.index.name, db::field_key(t, e.index.key));
  }
  db::Table& parms = *db::areas().table("PARMS");
  parms.append_blank();
  parms.put_str("NAME", kClub);
  parms.commit();
  store::set_account_view(*db::areas().table("ACC"));
  ui::settings().CLUB_NAME = kClub;
  accounts::SET_ALLNAM();
}

StatementClub::~StatementClub() {
  db::areas().close_all();
  std::error_code ec;
  // Steps out of the folder before deleting it, since some systems refuse to remove the current
  // one.
  fs::current_path(base_.parent_path(), ec);
  fs::remove_all(base_, ec);
}

}  // namespace tbk::bench
