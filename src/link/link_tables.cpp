#include "link/link_tables.h"

#include <memory>

#include "link/link_files.h"
#include "platform/db/table.h"
#include "platform/db/utils.h"
#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "store/layouts.h"
#include "store/monthly_files.h"

namespace tbk::link {

namespace {

const db::Layout* shared_layout(std::string_view name) {
  const std::string n = db::UPPER(name);
  if (n == "ACC.DBF" || n == "L_ACC.DBF") return &store::acc_layout();
  if (n == "PILOTS.DBF") return &store::pilots_layout();
  if (n == "L_FEE.DBF") return &store::l_fee_layout();
  if (n == "LAUNCH.DBF") return &store::launch_layout();
  if (n == "EXCEP.DBF") return &store::excep_layout();
  if (n == "GLIDERS.DBF") return &store::gliders_layout();
  if (n == "ITEMS.DBF") return &store::items_layout();
  if (n == "Q_LST.DBF") return &store::q_lst_layout();
  if (n == "KEEPER.DBF") return &store::keeper_layout();
  if (n == "SALES.DBF") return &store::sales_layout();
  if (store::is_monthly_name(n)) return &store::c_log_layout();
  return nullptr;
}

// TACHO.DBF is the launch point's own layout; only the fields this program reads, with their
// types, are required.
bool tacho_usable(const db::Table& t) {
  static const std::pair<const char*, char> kRead[] = {
      {"DATE", 'D'}, {"GLIDER", 'C'}, {"P1", 'C'},  {"P2", 'C'},  {"UP", 'C'},
      {"DN", 'C'},   {"START", 'N'},  {"END", 'N'}, {"TIME", 'C'}};
  for (const auto& [field, type] : kRead) {
    int f = t.field_index(field);
    if (f < 0 || t.field(f).type != type) return false;
  }
  return true;
}

std::string fault_word(db::DbFault f) {
  switch (f) {
    case db::DbFault::NotDbf:
      return "not a table";
    case db::DbFault::Truncated:
      return "cut short";
    default:
      return "damaged";
  }
}

}  // namespace

std::optional<std::string> link_table_fault(const fs::path& file, std::string_view name) {
  const db::Layout* want = shared_layout(name);
  const bool tacho = db::UPPER(name) == "TACHO.DBF";
  if (!want && !tacho) return std::nullopt;
  std::unique_ptr<db::Table> t;
  try {
    t = db::Table::open(file, db::Table::Mode::ReadOnly);
  } catch (const db::DbError& e) {
    return fault_word(e.fault());
  }
  if (tacho ? !tacho_usable(*t) : db::STRU_DIFF(t->layout(), *want)) return "wrong layout";
  return std::nullopt;
}

void take_in(const fs::path& from, std::string_view check_as, std::string_view local_name) {
  const fs::path folder = os::program_folder();
  const fs::path temp = folder / "LINK_NEW.$$$";
  os::copy_file(from, temp);
  if (auto fault = link_table_fault(temp, check_as)) {
    os::erase_file(temp);
    throw db::DbError(from, db::DbFault::BadHeader,
                      std::string(check_as) + " from the link: " + *fault);
  }
  os::rename_file(temp, target_in(folder, local_name));
}

}  // namespace tbk::link
