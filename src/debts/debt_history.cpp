/*
 * Turns ledger records, live and archived, into small entries of day, pence and kind for the debt
 * walk. An archive is read whole and its summary kept between walks, so that analysing many
 * members does not read the file again for each; a file stamp shows when a summary is out of date.
 * A walk object takes each summary from that store when it first reaches the file. Refundable
 * debits are classified as if already recoded, while the recoding itself is written later, for one
 * member at a time, when a walk gets that far.
 */
#include "debts/debt_history.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "accounts/archive_files.h"
#include "accounts/archive_table.h"
#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "platform/os/file_stamp.h"

namespace tbk::debts {

namespace {

namespace fs = std::filesystem;

char first_byte(const db::Rec& r, int field) {
  const std::string_view v = r.raw(field);
  return v.empty() ? ' ' : v[0];
}

bool newest_first(const HistoryEntry& a, const HistoryEntry& b) { return a.day > b.day; }

// A summary kept from an earlier walk, with the stamp of the file it was read from.
struct Kept {
  os::FileStamp stamp;
  std::shared_ptr<FileHistory> history;
  bool reported = false;  // the user has been told that it is damaged
};

// Keyed by path. A std::map does not move its elements when others are added, so a reference to
// one stays good until the map is cleared.
std::map<std::string, Kept>& kept() {
  static std::map<std::string, Kept> k;
  return k;
}

// Holds no names, so a walk that gets it stops as it would at a file without the member.
const FileHistory& no_history() {
  static const std::shared_ptr<FileHistory> empty = std::make_shared<FileHistory>();
  return *empty;
}

}  // namespace

HistoryEntry classify(const db::Rec& r, const accounts::AccFields& f) {
  const std::string_view details = r.raw(f.DETAILS);
  // Everything below uses the code as the refund rule would leave it, so a record not yet recoded
  // lands in the same group as one that is.
  const char code = accounts::FIX_RF_code(first_byte(r, f.CODE), details);
  HistoryEntry e;
  e.day = static_cast<std::int32_t>(r.get_date(f.DATE).julian());
  e.pence = (accounts::money_of(r, f.CREDIT) - accounts::money_of(r, f.DEBIT)).pence();
  const bool lower = std::islower(static_cast<unsigned char>(code)) != 0;
  int group = 0;
  switch (accounts::category_group(code, details)) {
    case accounts::Group::Flying:
      group = 0;
      break;
    case accounts::Group::Sales:
      group = 1;
      break;
    case accounts::Group::Membership:
      group = 2;
      break;
    case accounts::Group::Unallocated:
      e.kind = Kind::Unallocated;
      return e;
    case accounts::Group::None:
      e.kind = lower ? Kind::BroughtForward : Kind::Unaccounted;
      return e;
  }
  // A lower-case code marks the credit side, so the tax is looked up in C_TAX for it and in D_TAX
  // otherwise. The part is twice the group plus one for VAT: sales (group 1) with VAT gives 2 * 1
  // + 1 = 3.
  e.kind = lower ? Kind::Payment : Kind::Charge;
  const bool vat = accounts::money_of(r, lower ? f.C_TAX : f.D_TAX) != db::Money();
  e.part = static_cast<std::uint8_t>(2 * group + (vat ? 1 : 0));
  return e;
}

std::shared_ptr<FileHistory> FileHistory::read(const fs::path& path) {
  auto h = std::make_shared<FileHistory>();
  struct Item {
    Key name;
    HistoryEntry entry;
  };
  std::vector<Item> items;
  try {
    const auto t = db::Table::open(path, db::Table::Mode::ReadOnly);
    if (!accounts::ledger_shaped(*t)) {
      h->damaged_ = true;
      return h;
    }
    const accounts::AccFields f(*t);
    items.reserve(t->reccount());
    for (std::uint32_t n = 1, last = t->reccount(); n <= last; ++n) {
      if (!t->visible(n)) continue;
      const db::Rec r = t->rec_at(n);
      Item it;
      // Names are padded with blanks to the key length, as entries_of does with the name it looks
      // for; otherwise the two would not compare equal.
      it.name.fill(' ');
      const std::string_view name = r.raw(f.NAME);
      std::memcpy(it.name.data(), name.data(), std::min(name.size(), it.name.size()));
      it.entry = classify(r, f);
      // A code that the rule would change marks a record still to be recoded in the file, and its
      // number is remembered for fix_refunds.
      if (first_byte(r, f.CODE) != accounts::FIX_RF_code(first_byte(r, f.CODE), r.raw(f.DETAILS)))
        h->refunds_.emplace_back(it.name, n);
      items.push_back(it);
    }
  } catch (const db::DbError&) {
    // The entries are moved into the summary only after the whole file has been read, so a failure
    // halfway gives no entries instead of some of them.
    h->damaged_ = true;
    return h;
  } catch (const os::OsError&) {
    h->damaged_ = true;
    return h;
  }
  // Groups each member's entries together for the binary search in entries_of. The order within
  // one day is left open, which the walk can bear because it adds up whole days.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.name != b.name) return a.name < b.name;
    return newest_first(a.entry, b.entry);
  });
  h->entries_.reserve(items.size());
  for (const Item& it : items) {
    if (h->names_.empty() || h->names_.back() != it.name) {
      h->names_.push_back(it.name);
      h->from_.push_back(static_cast<std::uint32_t>(h->entries_.size()));
    }
    h->entries_.push_back(it.entry);
  }
  // Closes the last name's range, so there is one offset more than there are names. With 3 entries
  // for the first name and 2 for the second the offsets are 0, 3, 5, and the second name gets 5 -
  // 3 = 2 entries from position 3.
  h->from_.push_back(static_cast<std::uint32_t>(h->entries_.size()));
  std::sort(h->refunds_.begin(), h->refunds_.end());
  return h;
}

// The span points into this summary and is good only as long as the summary lives.
std::span<const HistoryEntry> FileHistory::entries_of(std::string_view name) const {
  Key key;
  key.fill(' ');
  std::memcpy(key.data(), name.data(), std::min(name.size(), key.size()));
  const auto it = std::lower_bound(names_.begin(), names_.end(), key);
  if (it == names_.end() || *it != key) return {};
  const auto i = static_cast<std::size_t>(it - names_.begin());
  return std::span<const HistoryEntry>(entries_).subspan(from_[i], from_[i + 1] - from_[i]);
}

std::vector<std::uint32_t> FileHistory::refunds_to_fix(std::string_view name) const {
  std::vector<std::uint32_t> out;
  for (const auto& [key, recno] : refunds_)
    if (std::string_view(key.data(), key.size()) == accounts::name15(name)) out.push_back(recno);
  return out;
}

void FileHistory::forget_refunds(std::string_view name) {
  std::erase_if(refunds_, [&](const std::pair<Key, std::uint32_t>& r) {
    return std::string_view(r.first.data(), r.first.size()) == accounts::name15(name);
  });
}

// The order of visible_archives is kept, and the walk relies on it being newest first.
LedgerHistory LedgerHistory::now() {
  LedgerHistory h;
  for (const accounts::ArchiveFile& a : accounts::visible_archives())
    if (a.number != accounts::kTempCopyNumber) h.archives_.push_back({a.name(), a.path});
  return h;
}

std::vector<HistoryEntry> LedgerHistory::live_entries(std::string_view name) const {
  db::Table& t = accounts::acc();
  const db::Index& ix = accounts::name_index(t, accounts::kAccOrder);
  const accounts::AccFields f(t);
  const std::string key = db::PADR(name, ix.key_len());
  std::vector<HistoryEntry> out;
  bool exact = false;
  // Without an exact match the loop does not run at all. Otherwise it follows the index from the
  // first match until the name field differs from the padded key.
  for (std::size_t p = ix.lower_bound(key, &exact); exact && p < ix.size(); ++p) {
    const db::Rec r = t.rec_at(ix.recno_at(p));
    if (r.raw(f.NAME) != std::string_view(key).substr(0, r.raw(f.NAME).size())) break;
    if (accounts::entry_counts(r, f)) out.push_back(classify(r, f));
  }
  std::stable_sort(out.begin(), out.end(), newest_first);
  return out;
}

const FileHistory& LedgerHistory::archive(std::size_t i) {
  Archive& a = archives_.at(i);
  if (a.history) return *a.history;
  const std::optional<os::FileStamp> stamp = os::file_stamp(a.path);
  // The empty summary is not stored in the walk, so the file is looked for again the next time.
  if (!stamp) return no_history();  // gone since the listing: nothing more to read
  Kept& k = kept()[a.path.string()];
  if (!k.history || k.stamp != *stamp) k = Kept{*stamp, FileHistory::read(a.path), false};
  // The mark is kept with the summary and not with the walk, so a damaged file is reported once,
  // not for each member. A changed file is read anew and can be reported again.
  if (k.history->damaged() && !k.reported) {
    k.reported = true;
    accounts::say_damaged_archive(a.path, 12);
  }
  // Shares ownership, so the walk keeps its summary even when the store replaces or drops its own.
  a.history = k.history;
  return *a.history;
}

void LedgerHistory::fix_refunds(std::size_t i, std::string_view name) {
  const Archive& a = archives_.at(i);
  // Finds something only after archive() has read the file; before that there is nothing to
  // recode.
  const auto found = kept().find(a.path.string());
  if (found == kept().end() || found->second.history->damaged()) return;
  Kept& k = found->second;
  const std::vector<std::uint32_t> records = k.history->refunds_to_fix(name);
  if (records.empty()) return;
  db::AreaGuard keep_area;
  int area = 0;
  // The slot is emptied before its table is closed, so a failed close leaves nothing open.
  const auto close_quietly = [&] {
    try {
      if (area) db::areas().close(area);
    } catch (const os::OsError&) {
    }
  };
  try {
    db::areas().use_new(a.path);
    area = db::areas().selected();
    for (std::uint32_t n : records) {
      db::areas().current().go_to(n);
      accounts::FIX_RF();
    }
    // Closed inside the try block, so that an error at closing also leaves the member's records on
    // the list to recode.
    db::areas().close(area);
  } catch (const db::DbError&) {
    close_quietly();
    return;  // changed under us: the next walk reads it again
  } catch (const os::OsError&) {
    close_quietly();
    return;  // cannot be written (a read-only medium): it is read as if recoded all the same
  }
  k.history->forget_refunds(name);
  // Writing has changed the file, so its new stamp is taken over; with the old one the next walk
  // would read the whole archive again.
  if (const std::optional<os::FileStamp> stamp = os::file_stamp(a.path)) k.stamp = *stamp;
}

// Walks in progress keep the summaries they already hold; later ones read the files afresh.
void forget_archive_summaries() { kept().clear(); }

}  // namespace tbk::debts
