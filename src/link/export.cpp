#include "link/export.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "accounts/ledger.h"
#include "link/change_list.h"
#include "link/journal.h"
#include "link/link_files.h"
#include "link/link_folder.h"
#include "link/medium.h"
#include "platform/db/areas.h"
#include "platform/os/clock.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "platform/term/console.h"
#include "store/open_tables.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/tones.h"

namespace tbk::link {

namespace {

std::vector<std::string> local_listing(std::string_view pattern) {
  std::vector<std::string> out;
  for (const os::DirEntry& e : os::list_folder(os::program_folder(), pattern))
    if (os::is_plain_name(e.name)) out.push_back(e.name);
  return out;
}

fs::path link_folder(std::string_view path) {
  auto folder = link_folder_of(path);
  if (!folder) throw os::OsError(os::FileOp::Open, fs::path(std::string(path)), "no link drive");
  return *folder;
}

// Copies a program-folder file to the link under its own name, replacing what is there.
void send(const fs::path& folder, std::string_view name, SentFiles* sent) {
  auto from = find_file(os::program_folder(), name);
  if (!from) return;
  const fs::path to = target_in(folder, db::UPPER(name));
  os::copy_file(*from, to);
  if (sent) sent->emplace_back(db::UPPER(name), os::file_size(to).value_or(0));
}

// While the medium holds no F_L.ID the launch point has published nothing since the last
// export, so it may not have taken the changes that export carried: they stay pending and go
// out again with this one. Sending a change twice is harmless (the same tables, the same date).
void keep_changes_not_taken(const fs::path& folder) {
  try {
    const LinkFolder lf(folder);
    if (lf.find("F_L.ID")) return;
    const os::FolderEntry* sent = lf.find("UPDATE.ID");
    if (!sent) return;
    const std::string letters = lf.read_start(*sent);
    for (const ChangeKind& k : change_kinds())
      if (letters.find(k.letter) != std::string::npos) SET_EXPLST(k.letter);
  } catch (const MediumFault&) {
    // A link or a folder in its place holds no change of ours.
  }
}

// The mark of an export under way, with the time it began. It has an extension and content, so
// the start-up clean-up of empty and extensionless files leaves it.
void mark_export() {
  const os::LocalTime t = os::now();
  os::write_text_file(local_file(kExportMark),
                      fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}\r\n", t.date.year,
                                  t.date.month, t.date.day, t.hour, t.minute, t.second));
}

}  // namespace

bool export_cut_short() { return find_file(os::program_folder(), kExportMark).has_value(); }

void L_EXP(std::string_view path, SentFiles* sent) {
  db::AreaGuard area;
  const fs::path folder = link_folder(path);
  const std::vector<std::string> memos = local_listing("*.MTL");
  write_version_file();
  const std::string letters = read_change_list("UPDATE.ID");

  std::vector<std::string> list = memos;
  list.push_back("T_VER.DAT");
  if (find_file(os::program_folder(), "UPDATE.ID")) list.push_back("UPDATE.ID");
  db::Table& parms = db::areas().require("PARMS");
  parms.go_to(1);
  for (const ChangeKind& k : change_kinds()) {
    if (letters.find(k.letter) != std::string::npos) {
      for (const char* t : k.tables)
        if (*t) list.push_back(t);
      write_date_file(k.date_file, parms.get_date(k.date_field));
      list.push_back(k.date_file);
    } else {
      parms.put_date(k.date_field, db::Date());
    }
  }
  parms.commit();
  list.push_back("ACC.DBF");
  if (!parms.get_bool("L_SPARE1"))
    for (std::string& r : local_listing("*.TXT")) list.push_back(std::move(r));

  db::areas().close_all();
  for (const std::string& name : list) send(folder, name, sent);
  for (const std::string& m : memos) os::erase_file(os::program_folder() / m);

  store::OPEN_DBF_N();
  store::NTX_DBFS();
}

void EXP1(std::string_view path, SentFiles* sent) {
  SET_EXPLST('A');
  L_EXP(path, sent);
  const fs::path folder = link_folder(path);
  send(folder, "_LP.LPD", sent);
  send(folder, "F_T.ID", sent);
  // Only now has the launch point all it needs to take the changes: an export cut short before
  // this sends them again.
  if (auto u = find_file(os::program_folder(), "UPDATE.ID")) os::erase_file(*u);
}

void EXPORT() {
  os::ErrorScope scope("link export");
  auto& s = ui::settings();
  term::SavedArea rows = term::save_area(22, 0, 24, 79);
  bool done = false;
  LinkStep step;
  step.kind = "export";
  step.outcome = "refused: no usable link medium";
  if (FLOPPYDISK()) {
    const std::string path = link_path_text();
    if (auto folder = link_folder_of(path)) step.medium = folder->string();
    ui::MSG_BOX(22, 0, s.RED_COL, centred("WAIT PLEASE, writing to Link " + path), ui::kStay);
    try {
      mark_export();
      if (auto folder = link_folder_of(path)) {
        keep_changes_not_taken(*folder);
        if (auto fl = find_file(*folder, "F_L.ID")) os::erase_file(*fl);
      }
      EXP1(path, &step.files);
      accounts::flush_all_tables();
      os::erase_file(local_file(kExportMark));
      done = true;
      step.outcome = "done";
    } catch (const os::OsError&) {
      // The medium went or filled up half-way: UPDATE.ID is still here, so the next quit
      // sends everything again. The tables are needed open for the shutdown.
      step.outcome = failure_outcome(std::current_exception());
      if (!db::areas().table("ACC")) {
        store::OPEN_DBF_N();
        store::NTX_DBFS();
      }
    } catch (...) {
      step.outcome = failure_outcome(std::current_exception());
      note_link_step(step);
      throw;
    }
  }
  if (const db::Table* acc = db::areas().table("ACC")) {
    step.ours = count_ledger(*acc);
    if (done) step.theirs = step.ours;  // the copy sent is the ledger as it stands
  }
  note_link_step(step);
  if (done) {
    ui::GOODTONE();
    term::restore_area(rows);
    return;
  }
  ui::BADTONE();
  term::restore_area(rows);
  link_message(s.RED_COL, "ERROR  Treasurer's Link NOT updated.    Hit a key");
}

}  // namespace tbk::link
