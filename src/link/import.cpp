#include "link/import.h"

#include <optional>
#include <string>
#include <vector>

#include "accounts/ledger.h"
#include "accounts/name_list.h"
#include "link/change_list.h"
#include "link/export.h"
#include "link/intake.h"
#include "link/journal.h"
#include "link/link_files.h"
#include "link/link_folder.h"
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

// A damaged medium: nothing was taken; the run goes on without the link, so that the quit does
// not write over the medium before the launch point has written it again.
void refuse_import(const MediumFault& fault) {
  auto& s = ui::settings();
  link_message(s.RED_COL,
               "Link file " + ui::fit_name(fault.file(), 40) + " is damaged.  Hit a key");
  // What is wrong, with the file's name: the end of a long one is what tells it apart.
  link_message(s.RED_COL, ui::fit_name(fault.file() + ": " + fault.detail(), 62) + "  Hit a key");
  link_message(s.RED_COL, "Nothing imported.  Account unchanged.  NO DATA LINK MODE.  Hit a key");
  s.KILL_IMPOR = true;
  s.LOOK = false;
}

// Overflows in what came: read as 0, named so the treasurer can check them.
void report_overflows(const std::vector<std::string>& overflows) {
  if (overflows.empty()) return;
  constexpr std::size_t kShown = 5;
  const auto& s = ui::settings();
  link_message(s.RED_COL, "Some Link numbers were too large (*****) and read as 0.  Hit a key");
  for (std::size_t i = 0; i < overflows.size() && i < kShown; ++i)
    link_message(s.RED_COL, "Check " + ui::fit_name(overflows[i], 50) + ".  Hit a key");
  if (overflows.size() > kShown)
    link_message(s.RED_COL,
                 "... and " + std::to_string(overflows.size() - kShown) + " more.  Hit a key");
}

std::string dos_name(std::string_view path, std::string_view name) {
  return std::string(path) + std::string(name);
}

void erase_on_link(const fs::path& folder, std::string_view name) {
  if (auto p = find_file(folder, name)) os::erase_file(*p);
}

void write_here(std::string_view path, const IntakeFile& f) {
  IMP_MSG(path, dos_name(path, f.name));
  // Not flushed file by file: until the import is done, LLINK.FLG puts the ledger back.
  os::write_file_atomic(target_in(os::program_folder(), f.name), f.bytes, os::Flush::No);
}

// Writes what was read into the program folder, each file beside its target and renamed into
// place, erases from the link what leaves it, and merges the ledger copy.
void take_intake(std::string_view path, const LinkFolder& folder, Intake in) {
  db::AreaGuard area;
  db::areas().close_all();
  term::SavedArea rows = term::save_area(22, 0, 24, 79);
  for (const IntakeFile& f : in.files) write_here(path, f);
  for (const std::string& gone : in.erase) os::erase_file(folder.path() / gone);
  if (in.ledger) write_here(path, *in.ledger);
  for (const IntakeFile& m : in.months) {
    write_here(path, m);
    if (find_file(os::program_folder(), m.name)) os::erase_file(folder.path() / m.on_link);
  }

  term::restore_area(rows);
  store::OPEN_DBF_N();
  store::NTX_DBFS();
  db::areas().select("ACC");
  // Without a ledger copy from this link there is nothing to merge: an older L_ACC.DBF would
  // drop archived entries that the launch point may still hold.
  if (in.ledger_table) {
    os::ErrorScope scope("merging the launch point's ledger");
    merge_ledger(*in.ledger_table, restart_marked() ? MergeMode::AfterRestart : MergeMode::Usual);
  }
  accounts::SET_ALLNAM();
  accounts::flush_all_tables();
  report_overflows(in.overflows);
}

// Reads and checks what the link holds; nullopt (after the messages) for a damaged medium.
std::optional<Intake> read_or_refuse(const LinkFolder& folder) {
  try {
    return read_intake(folder);
  } catch (const MediumFault& fault) {
    refuse_import(fault);
    return std::nullopt;
  }
}

}  // namespace

void IMP_MSG(std::string_view path, std::string_view file) {
  ui::MSG_BOX(22, 0, ui::settings().RED_COL,
              centred("Reading " + ui::fit_name(file, 40) + " from Link on " + std::string(path)),
              ui::kStay);
}

bool L_IMP(std::string_view path) {
  auto folder = link_folder_of(path);
  if (!folder) return false;
  const LinkFolder lf(*folder);
  std::optional<Intake> in = read_or_refuse(lf);
  if (!in) return false;
  take_intake(path, lf, std::move(*in));
  return true;
}

bool SI1(std::string_view path) {
  db::AreaGuard area;
  auto& s = ui::settings();
  auto folder = link_folder_of(path);
  if (!folder) return false;

  LinkStep step;
  step.medium = folder->string();
  auto note = [&](std::string outcome, bool result) {
    if (!step.ours)
      if (const db::Table* acc = db::areas().table("ACC")) step.ours = count_ledger(*acc);
    step.outcome = std::move(outcome);
    note_link_step(step);
    return result;
  };
  auto refused = [&](const MediumFault& fault) {
    refuse_import(fault);
    return note("refused: " + fault.file() + ": " + fault.detail(), true);
  };

  const LinkFolder lf(*folder);
  const os::FolderEntry* fl = nullptr;
  try {
    fl = lf.find("F_L.ID");
    if (fl && lf.read_start(*fl).substr(0, 4) == "USED")
      return note("nothing new (F_L.ID says USED)", true);
  } catch (const MediumFault& fault) {
    return refused(fault);
  }
  if (fl) {
    std::optional<Intake> in;
    try {
      in = read_intake(lf);
    } catch (const MediumFault& fault) {
      return refused(fault);
    }
    for (const auto* files : {&in->files, &in->months})
      for (const IntakeFile& f : *files) step.files.emplace_back(f.name, f.bytes.size());
    if (in->ledger) step.files.emplace_back(in->ledger->name, in->ledger->bytes.size());
    try {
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
      if (in->ledger_table) step.theirs = count_ledger(*in->ledger_table);
      take_intake(path, lf, std::move(*in));
      step.ours = count_ledger(db::areas().require("ACC"));
      os::erase_file(local_file("LLINK.FLG"));
      clear_restart();
      os::erase_file(local_file("SECURE.DBF"));
      os::write_text_file(target_in(*folder, "F_L.ID"), "USED\r\n\x1A");
      erase_on_link(*folder, "F_T.ID");
      reset_change_list("F_T.ID");
      SET_EXPLST('A');
    } catch (...) {
      note(failure_outcome(std::current_exception()), true);
      throw;
    }
    return note("done", true);
  }

  if (find_file(*folder, "F_T.ID"))
    return note("nothing new (F_T.ID: the launch point has not taken the last export)", true);

  // Neither file, after an export cut short: the medium is ours, half written.
  if (export_cut_short()) {
    link_message(s.RED_COL, "The last export to the Link did not finish.  Hit a key");
    link_message(s.RED_COL, "It will be written again when you quit.  Hit a key");
    return note("nothing new (the last export did not finish; it is written again at quit)", true);
  }

  auto forget_medium = [&] {
    erase_on_link(*folder, "T.ID");
    if (auto root = drive_root_of(link_drive())) erase_on_link(*root, "TBK.ID");
  };
  if (db::areas().require("ACC").reccount() == 0) {
    if (find_file(*folder, "T.ID")) forget_medium();
    link_message(s.RED_COL, "Start with a link from the VANTREL Ferrule system.   Hit a key");
    return note("refused: no handshake file and an empty ledger", false);
  }
  if (ui::YN_BOX(22, 0, s.RED_COL, centred("Starting new drive, or old media discarded or lost?"),
                 false, 'N'))
    return note("nothing new (neither handshake file: a new medium, taken as one)", true);
  forget_medium();
  link_message(s.RED_COL, "Hit a key, & Re-run with correct Treasurer Link media in place");
  return note("refused: neither handshake file, not this club's medium", false);
}

bool START_IMPO() {
  auto& s = ui::settings();
  if (s.LOOK || s.KILL_IMPOR) return true;
  os::ErrorScope scope("link import");
  if (FLOPPYDISK()) {
    const std::string path = link_path_text();
    int version = 0;
    if (auto folder = link_folder_of(path)) {
      // A damaged version file only counts as none here; SI1 names what is wrong.
      try {
        const LinkFolder lf(*folder);
        if (const os::FolderEntry* ver = lf.find("L_VER.DAT"))
          version = static_cast<int>(db::VAL(lf.read_start(*ver).substr(0, 3)));
      } catch (const MediumFault&) {
      } catch (const os::OsError&) {
      }
    }
    if (version < 76)
      link_message(s.RED_COL,
                   "Note:   For compatibilty FRL should be version 76 or higher.  Hit a key");
    return SI1(path);
  }
  LinkStep none;
  none.medium = link_path_text();
  none.outcome = "refused: no usable link medium";
  note_link_step(none);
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
