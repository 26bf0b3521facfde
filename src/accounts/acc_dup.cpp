#include "accounts/acc_dup.h"

#include <algorithm>
#include <vector>

#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "store/open_tables.h"
#include "ui/busy.h"

namespace tbk::accounts {

namespace {

// FNV-1a over the stored bytes of the fields the duplicate index is keyed on.
std::uint64_t hash_fields(const db::Rec& r, const int* fields, int count) {
  std::uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < count; ++i) {
    for (char c : r.raw(fields[i])) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
    h ^= 0xFF;
    h *= 1099511628211ull;
  }
  return h;
}

struct Candidate {
  std::uint64_t seconds;
  std::uint64_t hash;
  std::uint32_t recno;
};

}  // namespace

int ACCDUP1() {
  db::Table& t = acc();
  const AccFields f(t);
  const std::uint32_t last = t.reccount();
  constexpr std::uint32_t kStep = 4096;
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(last));

  // Entries are duplicates only when they share the stamp and the key's fields (name, credit,
  // debit, date). Sorting on stamp and a hash of those fields brings such entries together,
  // in record order, without reading more of each entry than the key.
  const int keyed[] = {f.NAME, f.CREDIT, f.DEBIT, f.DATE};
  std::vector<Candidate> all;
  all.reserve(last);
  for (std::uint32_t n = 1; n <= last; ++n) {
    if (!t.visible(n)) continue;
    const db::Rec r = t.rec_at(n);
    const std::uint64_t seconds =
        f.SECONDS >= 0 ? static_cast<std::uint64_t>(money_of(r, f.SECONDS).pence()) : 0;
    all.push_back({seconds, hash_fields(r, keyed, 4), n});
    if (n % kStep == 0) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(n / 2));
  }
  std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
    if (a.seconds != b.seconds) return a.seconds < b.seconds;
    if (a.hash != b.hash) return a.hash < b.hash;
    return a.recno < b.recno;
  });

  // Equal as the key sees them: the same name, amounts and date.
  auto same_key = [&](std::uint32_t a, std::uint32_t b) {
    const db::Rec ra = t.rec_at(a), rb = t.rec_at(b);
    return ra.raw(f.NAME) == rb.raw(f.NAME) && money_of(ra, f.CREDIT) == money_of(rb, f.CREDIT) &&
           money_of(ra, f.DEBIT) == money_of(rb, f.DEBIT) &&
           ra.get_date(f.DATE) == rb.get_date(f.DATE);
  };
  // Compared as the check always has: not the VAT parts.
  auto identical = [&](std::uint32_t a, std::uint32_t b) {
    const db::Rec ra = t.rec_at(a), rb = t.rec_at(b);
    for (int field : {f.HOW_PAID, f.CODE, f.ENTRY_ID, f.DETAILS})
      if (field >= 0 && ra.raw(field) != rb.raw(field)) return false;
    return true;
  };

  // Within a run of one stamp and hash, each entry is compared with the one before it among
  // those with exactly its key, as a walk of the key's index would.
  std::vector<std::uint32_t> doomed;
  for (std::size_t i = 0; i < all.size();) {
    std::size_t j = i + 1;
    while (j < all.size() && all[j].seconds == all[i].seconds && all[j].hash == all[i].hash) ++j;
    for (std::size_t k = i + 1; k < j; ++k) {
      for (std::size_t p = k; p-- > i;) {
        if (!same_key(all[p].recno, all[k].recno)) continue;
        if (identical(all[p].recno, all[k].recno)) doomed.push_back(all[k].recno);
        break;
      }
    }
    i = j;
    if (i % kStep == 0) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(last / 2 + i / 2));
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
  if (!t.has_filter()) store::set_account_view(t);
  t.go_top();
}

}  // namespace tbk::accounts
