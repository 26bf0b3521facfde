// The ledger history the debt analysis walks back through: the live ledger, then the visible
// archives ("_A" + six digits + ".DBF", the archive run's files, ledger layout), newest first.
// Each file is read as one name's entries, newest day first, each entry reduced to its day,
// how it counts and its amount.
//
// An archive is read once and then kept as a summary of every name's entries, until its size
// or modification time changes; the register refresh may analyse every debtor, and this way
// it reads no archive twice. A damaged archive (not a table, cut short, not ledger-shaped) is
// kept as such: the walk stops there, and the user is told once, by name, until the file
// changes. Nothing is ever written to a damaged file.
//
// The temporary copy "_A999999.DBF" that other reports make of the live ledger is not an
// archive and is passed over: the live ledger is read where it is.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "platform/db/table.h"

namespace tbk::debts {

// The six parts of a debt, in the register's field order (FNV, FV, SNV, SV, MNV, MV).
enum Part : std::uint8_t {
  kFlyingNoVat,
  kFlyingVat,
  kSalesNoVat,
  kSalesVat,
  kMemberNoVat,
  kMemberVat
};
inline constexpr int kParts = 6;

// How an entry counts in the analysis.
enum class Kind : std::uint8_t {
  Charge,          // an upper-case code of a group: a charge of its part
  Payment,         // a lower-case code of a group: a payment of its part
  Unallocated,     // any other lower-case code
  Unaccounted,     // any other code
  BroughtForward,  // an archive's brought-forward balance: no group, no day's movement
};

struct HistoryEntry {
  std::int32_t day = 0;  // julian day number; 0 for an empty date
  Kind kind = Kind::Unaccounted;
  std::uint8_t part = kFlyingNoVat;  // Charge and Payment
  std::int64_t pence = 0;            // CREDIT - DEBIT
};

// How a ledger-shaped record counts, read as the refundable-debit rule leaves it (an "X"
// without "Refundable debit" counts as the sale "S"). The VAT parts split the groups: D_TAX for
// charges, C_TAX for payments, zero or not.
HistoryEntry classify(const db::Rec& r, const accounts::AccFields& f);

// One archive's entries, by name.
class FileHistory {
 public:
  // Reads the file whole; a damaged one gives a FileHistory that says so.
  static std::shared_ptr<FileHistory> read(const std::filesystem::path& path);

  bool damaged() const { return damaged_; }
  // The name's entries, newest day first; empty when it has none (or the file is damaged).
  std::span<const HistoryEntry> entries_of(std::string_view name) const;
  // The records of the name that the refundable-debit rule still has to recode in the file.
  std::vector<std::uint32_t> refunds_to_fix(std::string_view name) const;
  void forget_refunds(std::string_view name);

 private:
  using Key = std::array<char, accounts::kNameWidth>;
  bool damaged_ = false;
  std::vector<Key> names_;           // sorted
  std::vector<std::uint32_t> from_;  // names_[i]'s entries are entries_[from_[i], from_[i+1])
  std::vector<HistoryEntry> entries_;
  std::vector<std::pair<Key, std::uint32_t>> refunds_;  // (name, record), sorted
};

// The files of one walk: the live ledger and the visible archives as they are on disk now.
class LedgerHistory {
 public:
  // Lists the visible archives, newest first. Summaries kept from earlier walks are used
  // while their files are unchanged.
  static LedgerHistory now();

  // The name's counted entries in the live ledger ACC, newest day first.
  std::vector<HistoryEntry> live_entries(std::string_view name) const;

  std::size_t archive_count() const { return archives_.size(); }
  const std::string& archive_name(std::size_t i) const { return archives_.at(i).name; }
  // The summary of archive i (0 = the newest), read now when it is not kept or has changed
  // (each file is checked once in the life of this object). A damaged archive is reported to
  // the user here, the first time a walk meets it.
  const FileHistory& archive(std::size_t i);
  // The refundable-debit rule (FIX_RF) on the name's entries in archive i, written to the
  // file as the rule says; a file that cannot be written is left as it is.
  void fix_refunds(std::size_t i, std::string_view name);

 private:
  struct Archive {
    std::string name;  // as on disk
    std::filesystem::path path;
    std::shared_ptr<FileHistory> history = nullptr;  // once checked against the file in this walk
  };
  std::vector<Archive> archives_;
};

// Drops every kept summary (a new run, or a test).
void forget_archive_summaries();

}  // namespace tbk::debts
