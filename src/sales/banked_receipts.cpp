/*
 * Finds the banking receipts of a period, one ledger file at a time, and adds them up.
 * ledger_files gives the files in reading order, OpenLedger opens one and lists its entries by
 * date, and collect_receipts walks that list, joining neighbouring entries into receipts and
 * adding them to a Bankings the caller keeps from file to file. An archive that can't be used
 * leaves a null table and an empty list, which collect_receipts passes over. The live ledger's
 * table is only borrowed, while an archive's belongs to its OpenLedger and goes with it.
 */
#include "sales/banked_receipts.h"

#include <algorithm>
#include <numeric>

#include "accounts/archive_files.h"
#include "accounts/archive_table.h"
#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/os/file.h"

namespace tbk::sales {

namespace {

using db::Money;

// A missing field has a negative index, which must be ruled out before the type is looked at.
bool field_is(const db::Table& t, std::string_view name, char type) {
  const int i = t.field_index(name);
  return i >= 0 && t.field(i).type == type;
}

// What the receipts are read from: a ledger's fields with their types, and the stamp that
// holds a receipt's parts together.
bool receipts_shaped(const db::Table& t) {
  return accounts::ledger_shaped(t) && field_is(t, "SECONDS", 'N');
}

}  // namespace

std::vector<LedgerFile> ledger_files() {
  std::vector<LedgerFile> out;
  const std::vector<accounts::ArchiveFile> archives = accounts::visible_archives();
  // Walked backwards to come out oldest first. The live ledger has to stay last: BANK takes
  // files.back() for it and files.front() for the oldest archive.
  for (auto a = archives.rbegin(); a != archives.rend(); ++a)
    if (a->number != accounts::kTempCopyNumber) out.push_back(LedgerFile{a->path, a->name()});
  out.push_back(LedgerFile{{}, "ACC.DBF"});
  return out;
}

OpenLedger::OpenLedger(const LedgerFile& file) {
  if (file.live()) {
    table_ = &accounts::acc();
  } else {
    // A failed open leaves owned_ empty, so the one test below deals with unreadable and wrongly
    // shaped files alike, before AccFields looks up any field.
    try {
      owned_ = db::Table::open(file.path, db::Table::Mode::ReadOnly);
    } catch (const db::DbError&) {
    } catch (const os::OsError&) {
    }
    if (!owned_ || !receipts_shaped(*owned_)) {
      owned_.reset();
      accounts::say_damaged_archive(file.path);
      return;
    }
    table_ = owned_.get();
  }
  const accounts::AccFields f(*table_);
  const bool live = file.live();
  std::vector<std::pair<std::int64_t, std::uint32_t>> days;
  days.reserve(table_->reccount());
  for (std::uint32_t n = 1, last = table_->reccount(); n <= last; ++n) {
    const db::Rec r = table_->rec_at(n);
    // An archive's entries are all marked "D", as the archive run leaves them; in the live
    // ledger those are the archived ones, which are left out.
    if (live ? accounts::entry_counts(r, f) : table_->visible(n))
      days.emplace_back(r.get_date(f.DATE).julian(), n);
  }
  // Only the day is compared and the sort is stable, so record order survives within a day, which
  // collect_receipts needs to find a receipt's parts side by side. Records 1, 2 and 3 dated 5, 3
  // and 5 May come out as 2, 1, 3.
  std::stable_sort(days.begin(), days.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  by_date_.reserve(days.size());
  for (const auto& d : days) by_date_.push_back(d.second);
}

db::Date OpenLedger::first_date() const {
  // An entry in by_date_ means table_ is set, so the null table of a damaged archive is not
  // touched.
  return by_date_.empty() ? db::Date() : table_->rec_at(by_date_.front()).get_date("DATE");
}

db::Date OpenLedger::last_date() const {
  return by_date_.empty() ? db::Date() : table_->rec_at(by_date_.back()).get_date("DATE");
}

Money SUM_DATA(const Receipt& receipt) {
  return std::accumulate(receipt.begin(), receipt.end(), Money(),
                         [](Money sum, const ReceiptEntry& e) { return sum + e.credit; });
}

void collect_receipts(const OpenLedger& file, db::Date from, db::Date to, std::string_view methods,
                      Bankings& into) {
  const db::Table* t = file.table();
  if (!t) return;
  const accounts::AccFields f(*t);
  const std::vector<std::uint32_t>& order = file.by_date();
  // The first entry of the period: the order is by date.
  auto at = std::partition_point(order.begin(), order.end(), [&](std::uint32_t n) {
    return t->rec_at(n).get_date(f.DATE) < from;
  });
  auto entry_of = [&](const db::Rec& r) {
    return ReceiptEntry{r.get_date(f.DATE),
                        r.get_str(f.NAME),
                        accounts::byte_of(r, f.CODE),
                        r.get_str(f.DETAILS),
                        accounts::money_of(r, f.CREDIT),
                        accounts::byte_of(r, f.HOW_PAID)};
  };
  // Each turn either passes over one entry or takes a whole receipt, and moves `at` on in both
  // cases. As the order is by date, the first entry later than `to` ends the search.
  while (at != order.end()) {
    const db::Rec first = t->rec_at(*at);
    if (first.get_date(f.DATE) > to) break;
    ++at;
    const char how = accounts::byte_of(first, f.HOW_PAID);
    // Only the entry that would start a receipt is tested. One that fails is passed over alone, so
    // the next entry can still start a receipt even with the same stamp.
    if (slot_of_code(accounts::byte_of(first, f.CODE)) < 0 || how == ' ' ||
        methods.find(how) == std::string_view::npos)
      continue;
    Receipt receipt{entry_of(first)};
    const std::string_view stamp = first.raw(f.SECONDS), name = first.raw(f.NAME),
                           day = first.raw(f.DATE);
    // The parts must be neighbours: the first entry with another stamp, name or date ends the
    // receipt and is looked at afresh by the outer loop. `to` needs no test here, since the date
    // must equal the first part's.
    for (; at != order.end(); ++at) {
      const db::Rec next = t->rec_at(*at);
      if (next.raw(f.SECONDS) != stamp || next.raw(f.NAME) != name || next.raw(f.DATE) != day)
        break;
      receipt.push_back(entry_of(next));
    }
    // Two parts paid "Q", 30.00 under code d and 12.00 under e, add 42.00 to cheques and to
    // to_bank. A part with no slot or with another method letter still counts in to_bank, which
    // takes the whole receipt.
    for (const ReceiptEntry& e : receipt) {
      const int slot = slot_of_code(e.code);
      if (slot >= 0) into.by_slot[static_cast<std::size_t>(slot)] += e.credit;
      if (e.how_paid == 'Q') into.cheques += e.credit;
      if (e.how_paid == 'S') into.cash += e.credit;
      if (e.how_paid == 'C') into.card += e.credit;
    }
    into.to_bank += SUM_DATA(receipt);
    // The move gives the receipt's entries away, so the totals have to be taken before it.
    into.receipts.push_back(std::move(receipt));
  }
}

}  // namespace tbk::sales
