// What the import takes from the link folder, read once and checked before anything is written
// here: the memos, the launch point's tables, its small files, its ledger copy and the month
// files. Each file is read from the medium once; the bytes checked are the bytes written.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/link_folder.h"
#include "platform/db/table.h"

namespace tbk::link {

// One file taken.
struct IntakeFile {
  std::string on_link;  // its name on the medium, as spelled there
  std::string name;     // its name here: the DOS name upper case (L_ACC.DBF for ACC.DBF)
  std::string bytes;    // what is written here
};

struct Intake {
  // In the order they are written: the memos, the tables and small files taken as they are.
  std::vector<IntakeFile> files;
  // The memos, EXP_TEMP.REP and S_BASE.SBS: erased from the link once the files are here.
  std::vector<std::string> erase;
  // ACC.DBF, taken as L_ACC.DBF, and its table for the merge; none when the link has none.
  std::optional<IntakeFile> ledger;
  std::unique_ptr<db::Table> ledger_table;
  // The month files, each erased from the link once it is here.
  std::vector<IntakeFile> months;
  // Overflows found in the tables ("ACC.DBF record 12, field DEBIT").
  std::vector<std::string> overflows;
};

// Reads and checks everything the import takes from folder. The tariff tables of a kind with a
// change not yet exported (UPDATE.ID) are left on the link, so that change is not lost.
// Throws MediumFault for a damaged medium (nothing has been written), os::OsError when the
// medium cannot be read.
Intake read_intake(const LinkFolder& folder);

}  // namespace tbk::link
