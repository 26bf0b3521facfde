#include "link/merge.h"

#include <algorithm>
#include <string>
#include <vector>

#include "accounts/ledger.h"
#include "link/link_files.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/table.h"
#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "store/open_tables.h"
#include "ui/busy.h"
#include "ui/settings.h"

namespace tbk::link {

namespace {

using accounts::AccFields;

// The ledger's fields, with the entry's state and stamp that every step compares.
AccFields stamped_fields(const db::Table& t) {
  AccFields f(t);
  if (f.ENTRY_ID < 0 || f.SECONDS < 0)
    throw os::InternalError(t.alias() + " has no field " +
                            (f.ENTRY_ID < 0 ? "ENTRY_ID" : "SECONDS"));
  return f;
}

std::string_view rtrim(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The values an entry is compared on, read once.
struct Values {
  std::string_view name, details, how_paid, code;
  std::int64_t seconds, date, debit, credit, d_tax, c_tax;
};

Values values_of(const db::Rec& r, const AccFields& f, bool with_tax) {
  Values v;
  v.name = rtrim(r.raw(f.NAME));
  v.details = r.raw(f.DETAILS);
  v.how_paid = r.raw(f.HOW_PAID);
  v.code = r.raw(f.CODE);
  v.seconds = r.get_int(f.SECONDS);
  v.date = r.get_date(f.DATE).julian();
  v.debit = r.get_money(f.DEBIT).pence();
  v.credit = r.get_money(f.CREDIT).pence();
  v.d_tax = with_tax ? r.get_money(f.D_TAX).pence() : 0;
  v.c_tax = with_tax ? r.get_money(f.C_TAX).pence() : 0;
  return v;
}

// The same entry, as the first three steps compare it (DETAILS trimmed, no VAT parts), or as
// the last one does (full: VAT parts too, DETAILS as stored).
bool same(const Values& a, const Values& b, bool full) {
  if (a.seconds != b.seconds || a.date != b.date || a.debit != b.debit || a.credit != b.credit ||
      a.name != b.name || a.how_paid != b.how_paid || a.code != b.code)
    return false;
  if (!full) return rtrim(a.details) == rtrim(b.details);
  return a.details == b.details && a.d_tax == b.d_tax && a.c_tax == b.c_tax;
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h * 0xff51afd7ed558ccdull;
}
std::uint64_t mix(std::uint64_t h, std::string_view s) {
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
  return mix(h, s.size());
}

// A hash of what `same` compares, so that equal entries hash alike.
std::uint64_t hash_of(const Values& v, bool full) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  h = mix(h, v.name);
  h = mix(h, static_cast<std::uint64_t>(v.seconds));
  h = mix(h, static_cast<std::uint64_t>(v.date));
  h = mix(h, static_cast<std::uint64_t>(v.debit));
  h = mix(h, static_cast<std::uint64_t>(v.credit));
  h = mix(h, full ? v.details : rtrim(v.details));
  h = mix(h, v.how_paid);
  h = mix(h, v.code);
  if (full) {
    h = mix(h, static_cast<std::uint64_t>(v.d_tax));
    h = mix(h, static_cast<std::uint64_t>(v.c_tax));
  }
  return h;
}

// Entries of one table looked up by hash: sorted once, then each look-up is a binary search
// whose candidates are compared field by field, so a hash collision never matches.
class EntrySet {
 public:
  EntrySet(const db::Table& t, const AccFields& f, bool full) : t_(t), f_(f), full_(full) {}
  void add(std::uint64_t h, std::uint32_t recno) { refs_.push_back({h, recno}); }
  void seal() { std::sort(refs_.begin(), refs_.end()); }
  bool contains(const Values& v) const {
    const std::uint64_t h = hash_of(v, full_);
    auto it = std::lower_bound(refs_.begin(), refs_.end(), Ref{h, 0});
    for (; it != refs_.end() && it->hash == h; ++it)
      if (same(values_of(t_.rec_at(it->recno), f_, full_), v, full_)) return true;
    return false;
  }
  std::size_t size() const { return refs_.size(); }

 private:
  struct Ref {
    std::uint64_t hash;
    std::uint32_t recno;
    friend auto operator<=>(const Ref&, const Ref&) = default;
  };
  const db::Table& t_;
  const AccFields& f_;
  bool full_;
  std::vector<Ref> refs_;
};

// The progress bar over one pass, redrawn now and then rather than at every record.
class Progress {
 public:
  explicit Progress(std::uint32_t total) : total_(total) {
    ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(total));
  }
  ~Progress() { ui::BUSY_BAR(ui::BUSY_CLOSE, 0); }
  void at(std::uint32_t i) {
    if ((i & 4095u) == 0 || i == total_) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(i));
  }

 private:
  std::uint32_t total_;
};

}  // namespace

bool restart_marked() { return find_file(os::program_folder(), kRestartMark).has_value(); }

void mark_restart() {
  os::write_text_file(local_file(kRestartMark), db::DTOC(ui::today()) + "\r\n");
}

void clear_restart() {
  if (auto m = find_file(os::program_folder(), kRestartMark)) os::erase_file(*m);
}

MergeReport merge_ledger(const fs::path& l_acc_path, MergeMode mode) {
  auto lp = db::Table::open(l_acc_path, db::Table::Mode::ReadOnly);
  return merge_ledger(*lp, mode);
}

MergeReport merge_ledger(const db::Table& l_acc, MergeMode mode) {
  db::AreaGuard area;
  db::Table& acc = db::areas().require("ACC");
  acc.commit();
  MergeReport report;

  // The launch point's copy: what it lists as "L", as "A", and everything it holds.
  const db::Table* lp = &l_acc;
  const AccFields lf = stamped_fields(*lp);
  EntrySet lp_live(*lp, lf, false), lp_returned(*lp, lf, false), lp_all(*lp, lf, true);
  std::vector<std::uint32_t> lp_live_recs, lp_returned_recs;
  {
    Progress bar(lp->reccount());
    for (std::uint32_t i = 1; i <= lp->reccount(); ++i) {
      bar.at(i);
      db::Rec r = lp->rec_at(i);
      if (r.deleted()) continue;
      const Values v = values_of(r, lf, true);
      std::string_view id = r.raw(lf.ENTRY_ID);
      if (id == "L") {
        lp_live.add(hash_of(v, false), i);
        lp_live_recs.push_back(i);
      } else if (id == "A") {
        lp_returned.add(hash_of(v, false), i);
        lp_returned_recs.push_back(i);
      }
      lp_all.add(hash_of(v, true), i);
    }
  }
  lp_live.seal();
  lp_returned.seal();
  lp_all.seal();

  // One pass over the local ledger does steps 1, 3 and 4: each looks only at entries in the
  // state they had before the merge began, and the entries step 2 adds are all "L".
  // The name index is built once at the end rather than after the appends and again after
  // the pack.
  const bool name_order = acc.find_index("ACC") != nullptr;
  const std::string order = acc.order() ? acc.order()->name() : std::string();
  if (name_order) acc.close_index("ACC");

  const AccFields af = stamped_fields(acc);
  EntrySet archived(acc, af, false), made_here(acc, af, false);
  bool marked = false;
  {
    db::Table::Batch batch(acc);
    Progress bar(acc.reccount());
    const std::uint32_t n = acc.reccount();
    for (std::uint32_t i = 1; i <= n; ++i) {
      bar.at(i);
      db::Rec r = acc.rec_at(i);
      if (r.deleted()) {  // marked before and never packed: it goes with this pack
        marked = true;
        continue;
      }
      std::string_view id = r.raw(af.ENTRY_ID);
      if (mode == MergeMode::AfterRestart && (id == "L" || id == "A"))
        made_here.add(hash_of(values_of(r, af, false), false), i);
      if (id == "L") {
        if (lp_live.contains(values_of(r, af, false))) {
          acc.go_to(i);
          acc.delete_rec();
          marked = true;
          ++report.replaced;
        }
      } else if (id == "A") {
        const Values v = values_of(r, af, false);
        if (lp_returned.contains(v)) {
          acc.go_to(i);
          acc.put_str(af.ENTRY_ID, "L");
          ++report.confirmed;
        }
      } else if (id == "D") {
        const Values v = values_of(r, af, true);
        archived.add(hash_of(v, false), i);
        if (!lp_all.contains(v)) {
          acc.go_to(i);
          acc.delete_rec();
          marked = true;
          ++report.dropped;
        }
      }
    }
    archived.seal();
    made_here.seal();

    const bool same_bytes = acc.layout() == lp->layout();
    auto append = [&](const db::Rec& r) {
      if (same_bytes) {
        acc.append_raw(std::string_view(r.bytes(), static_cast<std::size_t>(acc.record_length())));
      } else {
        acc.append_blank();
        for (int f = 0; f < acc.field_count(); ++f) {
          int g = lp->field_index(acc.field(f).name);
          if (g >= 0) acc.put_raw(f, r.raw(g));
        }
      }
    };
    // Step 2: the launch point's live entries, as they are, but never one archived here.
    Progress add(static_cast<std::uint32_t>(lp_live_recs.size()));
    std::uint32_t done = 0;
    for (std::uint32_t i : lp_live_recs) {
      add.at(++done);
      db::Rec r = lp->rec_at(i);
      if (archived.size() && archived.contains(values_of(r, lf, false))) {
        ++report.held_back;
        continue;
      }
      append(r);
      ++report.added;
    }
    // After a restart the entries made here that the launch point took but has not yet turned
    // into its own come back too, still "A", so they go out again at the next export. One
    // already here in any live state (a merge done again after a stop) is not taken twice.
    if (mode == MergeMode::AfterRestart) {
      for (std::uint32_t i : lp_returned_recs) {
        db::Rec r = lp->rec_at(i);
        if (made_here.contains(values_of(r, lf, false))) continue;
        append(r);
        ++report.restored;
      }
    }
    batch.finish();
  }
  if (marked) acc.pack();
  if (name_order) acc.index_on("ACC", db::field_key(acc, "NAME"));
  acc.set_order(order);

  store::set_account_view(acc);
  acc.go_top();
  return report;
}

MergeReport LOOPBAK_AD() {
  os::ErrorScope scope("merging the launch point's ledger");
  return merge_ledger(local_file("L_ACC.DBF"),
                      restart_marked() ? MergeMode::AfterRestart : MergeMode::Usual);
}

}  // namespace tbk::link
