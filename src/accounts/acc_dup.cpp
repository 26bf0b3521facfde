#include "accounts/acc_dup.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "ui/busy.h"

namespace tbk::accounts {

namespace {

// What the duplicate index's key (stamp, name, credit, debit, date) holds, as values.
struct DupKey {
  std::int64_t seconds;
  std::string_view name;
  std::int64_t credit, debit, date;
  std::uint32_t recno;
  auto group() const { return std::tie(seconds, name, credit, debit, date); }
};

}  // namespace

int ACCDUP1() {
  db::Table& t = acc();
  const AccFields f(t);
  const std::uint32_t last = t.reccount();
  constexpr std::uint32_t kStep = 4096;
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(last));

  // Sorting on the key's values puts the entries that could be duplicates next to each other,
  // each run in record order, as the index on the key expression would.
  std::vector<DupKey> keys;
  keys.reserve(last);
  for (std::uint32_t n = 1; n <= last; ++n) {
    if (!t.visible(n)) continue;
    const db::Rec r = t.rec_at(n);
    keys.push_back({f.SECONDS >= 0 ? r.get_int(f.SECONDS) : 0, r.raw(f.NAME),
                    r.get_money(f.CREDIT).pence(), r.get_money(f.DEBIT).pence(),
                    r.get_date(f.DATE).julian(), n});
  }
  std::sort(keys.begin(), keys.end(), [](const DupKey& a, const DupKey& b) {
    if (a.group() != b.group()) return a.group() < b.group();
    return a.recno < b.recno;
  });

  // Compared as the check always has: not the VAT parts.
  const int same[] = {f.NAME, f.DATE, f.DEBIT, f.CREDIT, f.HOW_PAID, f.CODE, f.ENTRY_ID,
                      f.DETAILS};
  auto identical = [&](std::uint32_t a, std::uint32_t b) {
    const db::Rec ra = t.rec_at(a), rb = t.rec_at(b);
    for (int field : same)
      if (field >= 0 && ra.raw(field) != rb.raw(field)) return false;
    return true;
  };

  std::vector<std::uint32_t> doomed;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].group() == keys[i - 1].group() && identical(keys[i - 1].recno, keys[i].recno))
      doomed.push_back(keys[i].recno);
    if (i % kStep == 0) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(i));
  }
  if (!doomed.empty()) {
    {
      db::Table::Batch batch(t);
      for (std::uint32_t n : doomed) {
        t.go_to(n);
        t.delete_rec();
      }
    }
    t.pack();
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  return static_cast<int>(doomed.size());
}

void ACCDUP() {
  db::AreaGuard keep_area;
  db::Table& t = acc();
  {
    db::FilterGuard keep_filter(t);
    t.clear_filter();
    ACCDUP1();
  }
  // The name index is the only order from here on.
  std::vector<std::string> others;
  for (const auto& ix : t.indexes())
    if (ix->name() != kAccOrder) others.push_back(ix->name());
  for (const std::string& name : others) t.close_index(name);
  use_name_order(t, kAccOrder);
  if (!t.has_filter()) t.set_filter(account_view_filter());
  t.go_top();
}

}  // namespace tbk::accounts
