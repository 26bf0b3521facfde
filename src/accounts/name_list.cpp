/*
 * Works out a class name and a balance for each person and stores them in ALLNAME. SET_ALLNAM
 * first builds its rows in memory, from the visible PILOTS records in record order and then from
 * ledger names that PILOTS lacks; after that it empties the table, fills it and indexes it on
 * NAME. The two sources are joined on the name as name15 gives it. MEMBER_CLA answers for one name
 * straight from PILOTS, while IN_ALLNAME sees the table as the last rebuild left it.
 */
#include "accounts/name_list.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/term/console.h"
#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::accounts {

namespace {

// Class name by class letter: the first class of each code in class-table order.
class ClassNames {
 public:
  ClassNames() {
    names_.fill(std::string(kUnknownClass));
    db::Table& t = l_fee();
    std::array<bool, 256> seen{};
    auto take = [&](std::uint32_t recno) {
      if (!t.visible(recno)) return;
      const db::Rec r = t.rec_at(recno);
      const auto code = static_cast<unsigned char>(r.get_str("CODE")[0]);
      if (seen[code]) return;
      // The code is marked before MEMBER is tested, so a first record with a blank name settles
      // the code as "Unknown?" even when a later record with the same code has a name.
      seen[code] = true;
      const std::string member = r.get_str("MEMBER");
      if (!db::TRIM(member).empty()) names_[code] = member;
    };
    if (const db::Index* ix = t.find_index(kLFeeOrder)) {
      for (std::size_t p = 0, n = ix->size(); p < n; ++p) take(ix->recno_at(p));
    } else {
      for (std::uint32_t r = 1; r <= t.reccount(); ++r) take(r);
    }
  }
  // The class of a member code; "Unknown?" for a blank code.
  const std::string& of(std::string_view memb_code) const {
    if (memb_code.empty() || memb_code[0] == ' ') return unknown_;
    return names_[static_cast<unsigned char>(memb_code[0])];
  }

 private:
  std::array<std::string, 256> names_;
  std::string unknown_{kUnknownClass};
};

}  // namespace

std::string MEMBER_CLA(std::string_view name) {
  db::Table& p = pilots();
  const std::uint32_t n = find_name(p, kPilotsOrder, name);
  if (n == 0) return std::string(kUnknownClass);
  // Each call reads the whole class table to build the map; SET_ALLNAM builds one ClassNames and
  // uses it for all its rows.
  return ClassNames().of(p.rec_at(n).raw("MEMB_CODE"));
}

void SET_ALLNAM() {
  db::AreaGuard keep_area;
  auto& s = ui::settings();
  const term::SavedArea under = term::save_area(22, 0, 24, 79);
  ui::MSG_BOX(22, 0, s.MESS_COL, db::PADC("Busy compiling names list", 73), ui::kStay);

  // Everything is worked out first, then the table is written in one go.
  const ClassNames classes;
  db::Table& p = pilots();
  const int p_name = p.field_index("NAME");
  const int p_code = p.field_index("MEMB_CODE");
  struct Row {
    std::string name;
    std::string cls;
    Money balance;
  };
  std::vector<Row> rows;
  std::unordered_set<std::string> listed;
  for (std::uint32_t r = 1, n = p.reccount(); r <= n; ++r) {
    if (!p.visible(r)) continue;
    const db::Rec rec = p.rec_at(r);
    std::string name = name15(rec.raw(p_name));
    if (!listed.insert(name).second) continue;  // each name once
    rows.push_back({std::move(name), classes.of(rec.raw(p_code)), Money()});
  }
  std::unordered_map<std::string, std::size_t> row_of;
  row_of.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) row_of.emplace(rows[i].name, i);
  // A member without ledger entries keeps the zero balance set above; a name found only in the
  // ledger gets a row of its own with the class "Unknown?".
  for (const NameBalance& nb : balances_by_name()) {
    auto it = row_of.find(name15(nb.name));
    if (it != row_of.end())
      rows[it->second].balance = nb.balance;
    else
      rows.push_back({name15(nb.name), std::string(kUnknownClass), nb.balance});
  }

  db::Table& a = allname();
  const int a_name = a.field_index("NAME");
  const int a_class = a.field_index("CLASS");
  const int a_bal = a.field_index("BALANCE");
  a.zap();
  {
    // The inner block ends the batch before the index is built and the record pointer moved.
    db::Table::Batch batch(a);
    for (const Row& row : rows) {
      a.append_blank();
      a.put_str(a_name, row.name);
      a.put_str(a_class, row.cls);
      a.put_money(a_bal, row.balance);
    }
  }
  a.index_on(kAllnOrder, db::field_key(a, "NAME"));
  a.go_top();
  term::restore_area(under);
}

bool IN_ALLNAME(std::string_view name) { return find_name(allname(), kAllnOrder, name) != 0; }

}  // namespace tbk::accounts
