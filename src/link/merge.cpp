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

Values values_of(const db::Rec& r, const AccFields& f) {
  Values v;
  v.name = rtrim(r.raw(f.NAME));
  v.details = r.raw(f.DETAILS);
  v.how_paid = r.raw(f.HOW_PAID);
  v.code = r.raw(f.CODE);
  v.seconds = r.get_int(f.SECONDS);
  v.date = r.get_date(f.DATE).julian();
  v.debit = r.get_money(f.DEBIT).pence();
  v.credit = r.get_money(f.CREDIT).pence();
  v.d_tax = r.get_money(f.D_TAX).pence();
  v.c_tax = r.get_money(f.C_TAX).pence();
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

// Entries of one table looked up by hash, in an open-addressed table of twice the entries it
// may hold: a look-up touches one or two slots however large the ledger, where a binary search
// over a sorted list missed the cache at every step. Candidates are compared field by field,
// so a hash collision never matches.
class EntrySet {
 public:
  EntrySet(const db::Table& t, const AccFields& f, bool full, std::size_t most)
      : t_(t), f_(f), full_(full) {
    std::size_t capacity = 16;
    while (capacity < 2 * most) capacity *= 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
  }
  void add(std::uint64_t h, std::uint32_t recno) {
    std::size_t i = h & mask_;
    while (slots_[i].recno != 0) i = (i + 1) & mask_;
    slots_[i] = {tag_of(h), recno};
    ++size_;
  }
  bool contains(const Values& v) const {
    return each_match(v, [](std::uint32_t) { return false; });
  }
  // Calls f(recno) for every entry equal to v until f returns false; whether any was equal.
  template <typename F>
  bool each_match(const Values& v, F f) const {
    if (size_ == 0) return false;
    const std::uint64_t h = hash_of(v, full_);
    bool any = false;
    for (std::size_t i = h & mask_; slots_[i].recno != 0; i = (i + 1) & mask_) {
      if (slots_[i].tag != tag_of(h) || !same(values_of(t_.rec_at(slots_[i].recno), f_), v, full_))
        continue;
      any = true;
      if (!f(slots_[i].recno)) break;
    }
    return any;
  }
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    std::uint32_t tag = 0;    // the hash's high half
    std::uint32_t recno = 0;  // 0: empty
  };
  static std::uint32_t tag_of(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32); }
  const db::Table& t_;
  const AccFields& f_;
  bool full_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0, size_ = 0;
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
  std::vector<std::uint32_t> lp_live_recs, lp_returned_recs;
  for (std::uint32_t i = 1; i <= lp->reccount(); ++i) {
    db::Rec r = lp->rec_at(i);
    if (r.deleted()) continue;
    std::string_view id = r.raw(lf.ENTRY_ID);
    if (id == "L") lp_live_recs.push_back(i);
    if (id == "A") lp_returned_recs.push_back(i);
  }
  // The local ledger by state: the launch point's copy is looked up only for the states the
  // ledger holds (a first import, into an empty ledger, only appends).
  const AccFields af = stamped_fields(acc);
  const std::uint32_t n = acc.reccount();
  std::vector<std::uint32_t> archived_recs;
  bool local_live = false, local_made = false;
  for (std::uint32_t i = 1; i <= n; ++i) {
    db::Rec r = acc.rec_at(i);
    if (r.deleted()) continue;
    std::string_view id = r.raw(af.ENTRY_ID);
    if (id == "D") archived_recs.push_back(i);
    local_live = local_live || id == "L";
    local_made = local_made || id == "A";
  }
  EntrySet lp_live(*lp, lf, false, local_live ? lp_live_recs.size() : 0),
      lp_returned(*lp, lf, false, local_made ? lp_returned_recs.size() : 0);
  {
    Progress bar(lp->reccount());
    if (local_live)
      for (std::uint32_t i : lp_live_recs)
        lp_live.add(hash_of(values_of(lp->rec_at(i), lf), false), i);
    bar.at(static_cast<std::uint32_t>(lp_live_recs.size()));
    if (local_made)
      for (std::uint32_t i : lp_returned_recs)
        lp_returned.add(hash_of(values_of(lp->rec_at(i), lf), false), i);
    bar.at(lp->reccount());
  }

  // One pass over the local ledger does steps 1 and 3; step 4 follows. Each step looks only at
  // entries in the state they had before the merge began, and the entries step 2 adds are all
  // "L". The name index is built once at the end rather than after the appends and again after
  // the pack.
  const bool name_order = acc.find_index("ACC") != nullptr;
  const std::string order = acc.order() ? acc.order()->name() : std::string();
  if (name_order) acc.close_index("ACC");

  // Archived entries looked up both ways: as step 2 compares (to hold back a launch-point entry
  // equal to one) and as step 4 does (to see whether the launch point still holds it).
  EntrySet archived(acc, af, false, archived_recs.size()),
      archived_whole(acc, af, true, archived_recs.size()),
      made_here(acc, af, false, mode == MergeMode::AfterRestart ? n : 0);
  for (std::uint32_t i : archived_recs) {
    const Values v = values_of(acc.rec_at(i), af);
    archived.add(hash_of(v, false), i);
    archived_whole.add(hash_of(v, true), i);
  }
  bool marked = false;
  {
    db::Table::Batch batch(acc);
    Progress bar(n);
    for (std::uint32_t i = 1; i <= n; ++i) {
      bar.at(i);
      db::Rec r = acc.rec_at(i);
      if (r.deleted()) {  // marked before and never packed: it goes with this pack
        marked = true;
        continue;
      }
      std::string_view id = r.raw(af.ENTRY_ID);
      if (id != "L" && id != "A") continue;
      if (mode == MergeMode::Usual && (id == "L" ? lp_live : lp_returned).size() == 0) continue;
      const Values v = values_of(r, af);
      if (mode == MergeMode::AfterRestart) made_here.add(hash_of(v, false), i);
      if (id == "L" && lp_live.contains(v)) {
        acc.go_to(i);
        acc.delete_rec();
        marked = true;
        ++report.replaced;
      } else if (id == "A" && lp_returned.contains(v)) {
        acc.go_to(i);
        acc.put_str(af.ENTRY_ID, "L");
        ++report.confirmed;
      }
    }

    // Step 4: an archived entry stays while the launch point holds it in any state.
    if (!archived_recs.empty()) {
      std::vector<bool> held(n + 1, false);
      for (std::uint32_t i = 1; i <= lp->reccount(); ++i) {
        db::Rec r = lp->rec_at(i);
        if (r.deleted()) continue;
        archived_whole.each_match(values_of(r, lf), [&](std::uint32_t d) {
          held[d] = true;
          return true;
        });
      }
      for (std::uint32_t d : archived_recs) {
        if (held[d]) continue;
        acc.go_to(d);
        acc.delete_rec();
        marked = true;
        ++report.dropped;
      }
    }

    // Step 2: the launch point's live entries, but never one archived here; after a restart
    // also the entries made here that the launch point took but has not yet turned into its
    // own, still "A", so they go out again at the next export (one already here in any live
    // state, a merge done again after a stop, is not taken twice). Chosen before the pack,
    // while the record numbers the look-ups hold are still the ledger's.
    std::vector<std::uint32_t> taken;
    for (std::uint32_t i : lp_live_recs) {
      if (archived.size() > 0 && archived.contains(values_of(lp->rec_at(i), lf))) {
        ++report.held_back;
        continue;
      }
      taken.push_back(i);
      ++report.added;
    }
    if (mode == MergeMode::AfterRestart) {
      for (std::uint32_t i : lp_returned_recs) {
        if (made_here.size() > 0 && made_here.contains(values_of(lp->rec_at(i), lf))) continue;
        taken.push_back(i);
        ++report.restored;
      }
    }

    // Packed inside the batch: the kept entries are written once, to the new file, and only
    // the appended ones after them.
    if (marked) acc.pack();
    const bool same_bytes = acc.layout() == lp->layout();
    Progress add(static_cast<std::uint32_t>(taken.size()));
    std::uint32_t done = 0;
    for (std::uint32_t i : taken) {
      add.at(++done);
      const db::Rec r = lp->rec_at(i);
      if (same_bytes) {
        acc.append_raw(std::string_view(r.bytes(), static_cast<std::size_t>(acc.record_length())));
      } else {
        acc.append_blank();
        for (int f = 0; f < acc.field_count(); ++f) {
          int g = lp->field_index(acc.field(f).name);
          if (g >= 0) acc.put_raw(f, r.raw(g));
        }
      }
    }
    batch.finish();
  }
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
