#include "link/import.h"

#include <optional>
#include <string>
#include <vector>

#include "accounts/ledger.h"
#include "accounts/name_list.h"
#include "link/change_list.h"
#include "link/link_files.h"
#include "link/link_tables.h"
#include "link/medium.h"
#include "link/merge.h"
#include "platform/db/areas.h"
#include "platform/db/utils.h"
#include "platform/db/xbase.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "platform/term/console.h"
#include "store/monthly_files.h"
#include "store/open_tables.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::link {

namespace {

// One file to take from the link: its name there and the name it gets here.
struct Take {
  fs::path from;
  std::string name;  // upper case; also the name it is checked as
};

bool is_table(std::string_view name) {
  return name.size() > 4 && db::UPPER(name.substr(name.size() - 4)) == ".DBF";
}

// Files named by the medium's own listing: only plain DOS names, so none can lead elsewhere.
std::vector<Take> listed(const fs::path& folder, std::string_view pattern) {
  std::vector<Take> out;
  for (const os::DirEntry& e : os::list_folder(folder, pattern))
    if (os::is_plain_name(e.name) && os::is_dos_name(e.name))
      out.push_back({folder / e.name, db::UPPER(e.name)});
  return out;
}

std::vector<Take> memos_on(const fs::path& folder) { return listed(folder, "*.MLT"); }

std::vector<Take> month_files_on(const fs::path& folder) {
  std::vector<Take> out = listed(folder, "M????.DBF");
  std::erase_if(out, [](const Take& t) { return !store::is_monthly_name(t.name); });
  return out;
}

// The files taken from the link, in order, that are there. A tariff kind with a change not yet
// exported is left on the link, so the change is not lost.
std::vector<Take> files_to_take(const fs::path& folder) {
  std::vector<Take> out = memos_on(folder);
  std::vector<std::string> names;
  if (!pending('H')) names.insert(names.end(), {"L_FEE.DBF", "LAUNCH.DBF"});
  if (!pending('E')) names.push_back("EXCEP.DBF");
  if (!pending('G')) names.push_back("GLIDERS.DBF");
  if (!pending('S')) names.push_back("ITEMS.DBF");
  names.insert(names.end(), {"PILOTS.DBF", "Q_LST.DBF", "KEEPER.DBF", "SALES.DBF", "_LP.LPD",
                             "S_BASE.SBS", "TACHO.DBF"});
  for (const std::string& n : names)
    if (auto p = find_file(folder, n)) out.push_back({*p, n});
  return out;
}

// A damaged table on the medium: nothing was taken; the run goes on without the link.
void refuse_import(const std::string& what) {
  auto& s = ui::settings();
  link_message(s.RED_COL, "Link file " + what + " is damaged.  Hit a key");
  link_message(s.RED_COL, "Nothing imported.  Account unchanged.  NO DATA LINK MODE.  Hit a key");
  s.KILL_IMPOR = true;
  s.LOOK = false;
}

std::string dos_name(std::string_view path, std::string_view name) {
  return std::string(path) + std::string(name);
}

void erase_on_link(const fs::path& folder, std::string_view name) {
  if (auto p = find_file(folder, name)) os::erase_file(*p);
}

}  // namespace

void IMP_MSG(std::string_view path, std::string_view file) {
  ui::MSG_BOX(22, 0, ui::settings().RED_COL,
              centred("Reading " + ui::fit_name(file, 40) + " from Link on " + std::string(path)),
              ui::kStay);
}

std::string damaged_link_table(std::string_view path) {
  auto folder = link_folder_of(path);
  if (!folder) return {};
  std::vector<Take> all = files_to_take(*folder);
  if (auto p = find_file(*folder, "ACC.DBF")) all.push_back({*p, "ACC.DBF"});
  for (Take& t : month_files_on(*folder)) all.push_back(std::move(t));
  for (const Take& t : all)
    if (is_table(t.name))
      if (auto fault = link_table_fault(t.from, t.name)) return t.name + " (" + *fault + ")";
  return {};
}

bool L_IMP(std::string_view path) {
  db::AreaGuard area;
  auto folder = link_folder_of(path);
  if (!folder) return false;
  if (std::string bad = damaged_link_table(path); !bad.empty()) {
    refuse_import(bad);
    return false;
  }
  const std::vector<Take> list = files_to_take(*folder);
  const std::vector<Take> memos = memos_on(*folder);

  db::areas().close_all();
  term::SavedArea rows = term::save_area(22, 0, 24, 79);
  for (const Take& t : list) {
    IMP_MSG(path, dos_name(path, t.name));
    take_in(t.from, t.name, t.name);
  }
  for (const Take& m : memos) os::erase_file(m.from);
  erase_on_link(*folder, "EXP_TEMP.REP");
  erase_on_link(*folder, "S_BASE.SBS");

  bool took_ledger = false;
  if (auto ledger = find_file(*folder, "ACC.DBF")) {
    IMP_MSG(path, dos_name(path, "ACC.DBF"));
    take_in(*ledger, "ACC.DBF", "L_ACC.DBF");
    took_ledger = true;
  }
  for (const Take& m : month_files_on(*folder)) {
    IMP_MSG(path, dos_name(path, m.name));
    take_in(m.from, m.name, m.name);
    if (find_file(os::program_folder(), m.name)) os::erase_file(m.from);
  }

  term::restore_area(rows);
  store::OPEN_DBF_N();
  store::NTX_DBFS();
  db::areas().select("ACC");
  // Without a ledger copy from this link there is nothing to merge: an older L_ACC.DBF would
  // drop archived entries that the launch point may still hold.
  if (took_ledger) LOOPBAK_AD();
  accounts::SET_ALLNAM();
  accounts::flush_all_tables();
  return true;
}

bool SI1(std::string_view path) {
  db::AreaGuard area;
  auto& s = ui::settings();
  auto folder = link_folder_of(path);
  if (!folder) return false;

  if (auto fl = find_file(*folder, "F_L.ID")) {
    if (os::read_text_file(*fl).substr(0, 4) == "USED") return true;
    if (std::string bad = damaged_link_table(path); !bad.empty()) {
      refuse_import(bad);
      return true;
    }
    // A SECURE.DBF left from before must never stand for this import's ledger.
    if (auto old = find_file(os::program_folder(), "SECURE.DBF")) os::erase_file(*old);
    os::write_text_file(local_file("LLINK.FLG"), db::DTOC(ui::today()) + "....\r\n\x1A");
    db::Table& a = db::areas().require("ACC");
    store::set_account_view(a);
    {
      // Every entry is saved, the archived ("D") ones too: a ledger put back without them
      // would take the launch point's copies of them in again as live entries.
      db::FilterGuard whole_ledger(a);
      a.clear_filter();
      db::copy_to(a, local_file("SECURE.DBF"));
    }
    if (!L_IMP(path)) {
      os::erase_file(local_file("SECURE.DBF"));
      os::erase_file(local_file("LLINK.FLG"));
      return true;
    }
    os::erase_file(local_file("LLINK.FLG"));
    os::erase_file(local_file("SECURE.DBF"));
    os::write_text_file(target_in(*folder, "F_L.ID"), "USED\r\n\x1A");
    erase_on_link(*folder, "F_T.ID");
    reset_change_list("F_T.ID");
    SET_EXPLST('A');
    return true;
  }

  if (find_file(*folder, "F_T.ID")) return true;

  auto forget_medium = [&] {
    erase_on_link(*folder, "T.ID");
    if (auto root = drive_root_of(link_drive())) erase_on_link(*root, "TBK.ID");
  };
  if (db::areas().require("ACC").reccount() == 0) {
    if (find_file(*folder, "T.ID")) forget_medium();
    link_message(s.RED_COL, "Start with a link from the VANTREL Ferrule system.   Hit a key");
    return false;
  }
  if (ui::YN_BOX(22, 0, s.RED_COL, centred("Starting new drive, or old media discarded or lost?"),
                 false, 'N'))
    return true;
  forget_medium();
  link_message(s.RED_COL, "Hit a key, & Re-run with correct Treasurer Link media in place");
  return false;
}

bool START_IMPO() {
  auto& s = ui::settings();
  if (s.LOOK || s.KILL_IMPOR) return true;
  os::ErrorScope scope("link import");
  if (FLOPPYDISK()) {
    const std::string path = link_path_text();
    int version = 0;
    if (auto folder = link_folder_of(path))
      if (auto ver = find_file(*folder, "L_VER.DAT")) {
        try {
          version = static_cast<int>(db::VAL(os::read_text_file(*ver).substr(0, 3)));
        } catch (const os::OsError&) {
        }
      }
    if (version < 76)
      link_message(s.RED_COL,
                   "Note:   For compatibilty FRL should be version 76 or higher.  Hit a key");
    return SI1(path);
  }
  const std::vector<std::string> items = {"BROWSE MODE", "NO DATA LINK MODE", "QUIT"};
  switch (ui::MENU_BOX(17, 15, 50, 4, s.MENU_COL, items,
                       "No Data Link-Media.   Run in another mode?", true, 1)) {
    case 1:
      s.LOOK = true;
      s.KILL_IMPOR = false;
      return true;
    case 2:
      s.KILL_IMPOR = true;
      s.LOOK = false;
      return true;
    default:
      return false;
  }
}

}  // namespace tbk::link
