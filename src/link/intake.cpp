/*
 * Gathers in memory what the import will take from the link, without writing to either side.
 * named_files picks the fixed names, take_table checks a table and collects its overflows, and
 * read_intake fills the lists that the import then writes, merges or erases. A MediumFault on the
 * way discards the whole Intake.
 */
#include "link/intake.h"

#include "link/change_list.h"
#include "link/link_tables.h"
#include "platform/db/xbase.h"
#include "store/monthly_files.h"

namespace tbk::link {

namespace {

bool is_table(std::string_view name) {
  return name.size() > 4 && db::UPPER(name.substr(name.size() - 4)) == ".DBF";
}

// The tables and small files taken over the local ones, in order.
std::vector<std::string> named_files() {
  std::vector<std::string> names;
  // With H pending, for example, L_FEE.DBF and LAUNCH.DBF are passed over, while EXCEP.DBF is
  // still taken unless E is pending too.
  if (!pending('H')) names.insert(names.end(), {"L_FEE.DBF", "LAUNCH.DBF"});
  if (!pending('E')) names.push_back("EXCEP.DBF");
  if (!pending('G')) names.push_back("GLIDERS.DBF");
  if (!pending('S')) names.push_back("ITEMS.DBF");
  names.insert(names.end(), {"PILOTS.DBF", "Q_LST.DBF", "KEEPER.DBF", "SALES.DBF", "_LP.LPD",
                             "S_BASE.SBS", "TACHO.DBF"});
  return names;
}

// A table's checked bytes, its overflows noted; the table itself is kept only when asked.
IntakeFile take_table(const LinkFolder& folder, const os::FolderEntry& e, const std::string& name,
                      const std::string& here, Intake& in, std::unique_ptr<db::Table>* keep) {
  LinkTable t = take_link_table(name, folder.read(e));
  in.overflows.insert(in.overflows.end(), t.overflows.begin(), t.overflows.end());
  if (keep) *keep = std::move(t.image);
  return {e.name, here, std::move(t.bytes)};
}

}  // namespace

Intake read_intake(const LinkFolder& folder) {
  Intake in;
  for (const os::FolderEntry* m : folder.matching("*.MLT")) {
    in.files.push_back({m->name, db::UPPER(m->name), folder.read(*m, kMemoBound)});
    in.erase.push_back(m->name);
  }
  for (const std::string& name : named_files()) {
    const os::FolderEntry* e = folder.find(name);
    if (!e) continue;
    if (is_table(name))
      in.files.push_back(take_table(folder, *e, name, name, in, nullptr));
    else
      in.files.push_back({e->name, name, folder.read_start(*e)});
  }
  // S_BASE.SBS is also among the named files, so it is taken and then erased; EXP_TEMP.REP is
  // erased without being read.
  for (const char* gone : {"EXP_TEMP.REP", "S_BASE.SBS"})
    if (const os::FolderEntry* e = folder.find(gone)) in.erase.push_back(e->name);
  // The name L_ACC.DBF keeps this copy from replacing the local ACC.DBF. Its table is kept as
  // well, because merge_ledger works on that.
  if (const os::FolderEntry* e = folder.find("ACC.DBF"))
    in.ledger = take_table(folder, *e, "ACC.DBF", "L_ACC.DBF", in, &in.ledger_table);
  for (const os::FolderEntry* m : folder.matching("M????.DBF")) {
    // The pattern also matches names that are not month files; is_monthly_name decides.
    const std::string name = db::UPPER(m->name);
    if (store::is_monthly_name(name))
      in.months.push_back(take_table(folder, *m, name, name, in, nullptr));
  }
  return in;
}

}  // namespace tbk::link
