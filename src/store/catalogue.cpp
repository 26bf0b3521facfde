#include "store/catalogue.h"

#include <stdexcept>
#include <string>

#include "platform/db/utils.h"
#include "platform/os/file.h"
#include "store/layouts.h"

namespace tbk::store {

namespace {

const db::Layout& build(bool create, std::string_view file, const db::Layout& layout) {
  if (create) {
    if (!os::is_plain_name(file))
      throw std::invalid_argument("not a table name in the program folder: " + std::string(file));
    db::create_table(std::string(file), layout);
  }
  return layout;
}

}  // namespace

db::Layout C_LOG_DBF(bool create, std::string_view file) {
  return build(create, file, c_log_layout());
}
db::Layout GLID_DBF(bool create, std::string_view file) {
  return build(create, file, gliders_layout());
}
db::Layout DEBTS_DBF(bool create, std::string_view file) {
  return build(create, file, debts_layout());
}
db::Layout ITEMS_DBF(bool create, std::string_view file) {
  return build(create, file, items_layout());
}
db::Layout PILOTS_DBF(bool create) { return build(create, "PILOTS", pilots_layout()); }
db::Layout PARMS_DBF(bool create) { return build(create, "PARMS", parms_layout()); }
db::Layout Q_LST_DBF(bool create) { return build(create, "Q_LST", q_lst_layout()); }
db::Layout ALL_DBF(bool create) { return build(create, "ALLNAME", allname_layout()); }
db::Layout MERGE_DBF(bool create, std::string_view) {
  return build(create, "MERGE", merge_layout());
}
int ACC_DBF(bool create) { return static_cast<int>(build(create, "ACC", acc_layout()).size()); }
int L_FEE_DBF(bool create) {
  return static_cast<int>(build(create, "L_FEE", l_fee_layout()).size());
}

}  // namespace tbk::store
