#include "link/merge.h"

#include <cstring>
#include <string>
#include <unordered_set>

#include "link/link_files.h"
#include "platform/db/areas.h"
#include "platform/db/table.h"
#include "platform/db/xbase.h"
#include "store/open_tables.h"
#include "ui/busy.h"

namespace tbk::link {

namespace {

struct Fields {
  explicit Fields(const db::Table& t)
      : DATE(need(t, "DATE")), NAME(need(t, "NAME")), DEBIT(need(t, "DEBIT")),
        D_TAX(need(t, "D_TAX")), CREDIT(need(t, "CREDIT")), C_TAX(need(t, "C_TAX")),
        DETAILS(need(t, "DETAILS")), HOW_PAID(need(t, "HOW_PAID")), CODE(need(t, "CODE")),
        ENTRY_ID(need(t, "ENTRY_ID")), SECONDS(need(t, "SECONDS")) {}
  static int need(const db::Table& t, const char* name) {
    int f = t.field_index(name);
    if (f < 0) throw std::logic_error(t.alias() + " has no field " + name);
    return f;
  }
  int DATE, NAME, DEBIT, D_TAX, CREDIT, C_TAX, DETAILS, HOW_PAID, CODE, ENTRY_ID, SECONDS;
};

std::string_view rtrim(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void put_int(std::string& k, std::int64_t v) {
  char b[sizeof v];
  std::memcpy(b, &v, sizeof v);
  k.append(b, sizeof v);
}

// The identity of an entry across the link, as the first three steps compare it.
std::string entry_key(const db::Rec& r, const Fields& f) {
  std::string k;
  k.reserve(64);
  std::string_view name = rtrim(r.raw(f.NAME));
  k += name;
  k += '\x1f';
  put_int(k, r.get_int(f.SECONDS));
  put_int(k, r.get_date(f.DATE).julian());
  put_int(k, r.get_money(f.DEBIT).pence());
  put_int(k, r.get_money(f.CREDIT).pence());
  k += rtrim(r.raw(f.DETAILS));
  k += '\x1f';
  k += r.raw(f.HOW_PAID);
  k += r.raw(f.CODE);
  return k;
}

// The stricter identity of the last step: the VAT parts too, DETAILS as stored.
std::string full_key(const db::Rec& r, const Fields& f) {
  std::string k;
  k.reserve(72);
  k += rtrim(r.raw(f.NAME));
  k += '\x1f';
  put_int(k, r.get_int(f.SECONDS));
  put_int(k, r.get_date(f.DATE).julian());
  put_int(k, r.get_money(f.DEBIT).pence());
  put_int(k, r.get_money(f.CREDIT).pence());
  put_int(k, r.get_money(f.D_TAX).pence());
  put_int(k, r.get_money(f.C_TAX).pence());
  k += r.raw(f.DETAILS);
  k += r.raw(f.HOW_PAID);
  k += r.raw(f.CODE);
  return k;
}

using KeySet = std::unordered_set<std::string>;

// The progress bar over one pass, redrawn now and then rather than at every record.
class Progress {
 public:
  explicit Progress(std::uint32_t total) : total_(total) { ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(total)); }
  ~Progress() { ui::BUSY_BAR(ui::BUSY_CLOSE, 0); }
  void at(std::uint32_t i) {
    if ((i & 4095u) == 0 || i == total_) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(i));
  }

 private:
  std::uint32_t total_;
};

}  // namespace

MergeReport merge_ledger(const fs::path& l_acc_path) {
  db::AreaGuard area;
  db::Table* accp = db::areas().table("ACC");
  if (!accp) throw std::logic_error("table ACC is not open");
  db::Table& acc = *accp;
  acc.commit();
  MergeReport report;

  // The launch point's copy: what it lists as "L", as "A", and everything it holds.
  auto lp = db::Table::open(l_acc_path, db::Table::Mode::ReadOnly);
  const Fields lf(*lp);
  KeySet lp_live, lp_returned, lp_all;
  std::vector<std::uint32_t> lp_live_recs;
  {
    Progress bar(lp->reccount());
    for (std::uint32_t i = 1; i <= lp->reccount(); ++i) {
      bar.at(i);
      db::Rec r = lp->rec_at(i);
      if (r.deleted()) continue;
      std::string_view id = r.raw(lf.ENTRY_ID);
      if (id == "L") {
        lp_live.insert(entry_key(r, lf));
        lp_live_recs.push_back(i);
      } else if (id == "A") {
        lp_returned.insert(entry_key(r, lf));
      }
      lp_all.insert(full_key(r, lf));
    }
  }

  // One pass over the local ledger does steps 1, 3 and 4: each looks only at entries in the
  // state they had before the merge began, and the entries step 2 adds are all "L".
  const Fields af(acc);
  KeySet archived;
  bool marked = false;
  {
    db::Table::Batch batch(acc);
    Progress bar(acc.reccount());
    const std::uint32_t n = acc.reccount();
    for (std::uint32_t i = 1; i <= n; ++i) {
      bar.at(i);
      db::Rec r = acc.rec_at(i);
      std::string_view id = r.raw(af.ENTRY_ID);
      if (id == "L") {
        if (!r.deleted() && lp_live.count(entry_key(r, af))) {
          acc.go_to(i);
          acc.delete_rec();
          marked = true;
          ++report.replaced;
        }
      } else if (id == "A") {
        if (lp_returned.count(entry_key(r, af))) {
          acc.go_to(i);
          acc.put_str(af.ENTRY_ID, "L");
          ++report.confirmed;
        }
      } else if (id == "D") {
        archived.insert(entry_key(r, af));
        if (!r.deleted() && !lp_all.count(full_key(r, af))) {
          acc.go_to(i);
          acc.delete_rec();
          marked = true;
          ++report.dropped;
        }
      }
    }

    // Step 2: the launch point's live entries, as they are, but never one archived here.
    const bool same_bytes = acc.layout() == lp->layout();
    Progress add(static_cast<std::uint32_t>(lp_live_recs.size()));
    std::uint32_t done = 0;
    for (std::uint32_t i : lp_live_recs) {
      add.at(++done);
      db::Rec r = lp->rec_at(i);
      if (archived.count(entry_key(r, lf))) {
        ++report.held_back;
        continue;
      }
      if (same_bytes) {
        acc.append_raw(std::string_view(r.bytes(), static_cast<std::size_t>(acc.record_length())));
      } else {
        acc.append_blank();
        for (int f = 0; f < acc.field_count(); ++f) {
          int g = lp->field_index(acc.field(f).name);
          if (g >= 0) acc.put_raw(f, r.raw(g));
        }
      }
      ++report.added;
    }
    batch.finish();
  }
  lp->close();
  if (marked) acc.pack();

  store::set_account_view(acc);
  acc.go_top();
  return report;
}

MergeReport LOOPBAK_AD() { return merge_ledger(local_file("L_ACC.DBF")); }

}  // namespace tbk::link
