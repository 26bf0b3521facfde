#include "store/open_tables.h"

#include <stdexcept>
#include <string>

#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "store/upgrade.h"

namespace tbk::store {

namespace {

constexpr std::array<ResidentTable, 16> kResident = {{
    {1, "C_LOG", "", ""},
    {2, "GLIDERS", "GLIDERS", "G_NUM"},
    {3, "PILOTS", "PILOTS", "NAME"},
    {4, "L_FEE", "L_F", "MEMBER"},
    {5, "LAUNCH", "", ""},
    {6, "PARMS", "", ""},
    {7, "COL", "", ""},
    {8, "EXCEP", "", ""},
    {9, "ACC", "ACC", "NAME"},
    {10, "ACC_ARC", "", ""},
    {11, "Q_LST", "", ""},
    {12, "KEEPER", "", ""},
    {13, "SALES", "", ""},
    {14, "ITEMS", "", ""},
    {15, "DEBTS", "", ""},
    {16, "ALLNAME", "ALLN", "NAME"},
}};

// The build order of the main indexes; ACC last, after its filter is on.
constexpr const char* kIndexOrder[] = {"GLIDERS", "PILOTS", "L_FEE", "ALLNAME", "ACC"};

const ResidentTable& resident(std::string_view alias) {
  for (const ResidentTable& r : kResident)
    if (alias == r.alias) return r;
  throw std::logic_error("not a resident table: " + std::string(alias));
}

db::Table& open_table(std::string_view alias) {
  db::Table* t = db::areas().table(alias);
  if (!t) throw std::logic_error("table " + std::string(alias) + " is not open");
  return *t;
}

void build_index(db::Table& t, const ResidentTable& r) {
  t.index_on(r.index, db::field_key(t, r.key));
}

}  // namespace

const std::array<ResidentTable, 16>& resident_tables() { return kResident; }

db::Pred account_view_filter(const db::Table& acc) {
  const int f = acc.field_index("ENTRY_ID");
  if (f < 0) return [](const db::Rec&) { return true; };
  return [f](const db::Rec& r) { return r.raw(f) != "D"; };
}

void set_account_view(db::Table& acc) { acc.set_filter(account_view_filter(acc)); }

void SET_NEW_DB() {
  db::areas().close_all();
  for (const ResidentTable& r : kResident)
    if (std::string_view(r.alias) != "LAUNCH") db::areas().use_new(table_file(r.alias));
  NTX_DBFS();
}

void NTX_DBFS() {
  for (const char* alias : kIndexOrder) {
    db::Table& t = open_table(alias);
    if (std::string_view(alias) == "ACC") set_account_view(t);
    build_index(t, resident(alias));
  }
}

void OPEN_DBF_N() {
  db::WorkAreas& a = db::areas();
  a.close_all();
  a.select(1);
  for (const ResidentTable& r : kResident) {
    db::Table& t = a.use(table_file(r.alias), r.area);
    if (*r.index) build_index(t, r);
    if (std::string_view(r.alias) == "ACC") {
      set_account_view(t);
      t.go_top();
    }
  }
  a.select(1);
}

}  // namespace tbk::store
