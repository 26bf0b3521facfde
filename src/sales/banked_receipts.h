// The banking receipts found in the ledger over a period: the entries the receipts screen posts
// (codes d, e, k, g, h, i, j), each receipt being its parts together, which carry one entry stamp
// (SECONDS), one name and one date. Read from the live ledger and the visible archives
// ("_A" + six digits + ".DBF"), each through one order by DATE made from one pass over it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/table.h"
#include "sales/allocation.h"

namespace tbk::sales {

// One ledger file: an archive, or the live ledger itself (never copied: it is read in place,
// without its archived entries).
struct LedgerFile {
  std::filesystem::path path;  // empty for the live ledger
  std::string name;            // the file name, "ACC.DBF" for the live ledger
  bool live() const { return path.empty(); }
};

// The visible archives in archive order (oldest first), then the live ledger. The temporary
// copy "_A999999.DBF" that reports may leave behind is not an archive and is passed over.
std::vector<LedgerFile> ledger_files();

// An open ledger file: the live ACC, or an archive opened read-only. A file that cannot be read
// as a ledger (damaged, cut short, not ledger-shaped) is said so by name, waiting for a key, and
// opens as one with nothing in it.
class OpenLedger {
 public:
  explicit OpenLedger(const LedgerFile& file);
  const db::Table* table() const { return table_; }
  // The entries in DATE order (record order within a day): all of an archive's, the live
  // ledger's without its archived ones.
  const std::vector<std::uint32_t>& by_date() const { return by_date_; }
  db::Date first_date() const;  // the empty date when it holds nothing
  db::Date last_date() const;

 private:
  std::unique_ptr<db::Table> owned_;
  const db::Table* table_ = nullptr;
  std::vector<std::uint32_t> by_date_;
};

// One part of a receipt as the report lists it.
struct ReceiptEntry {
  db::Date date;
  std::string name;
  char code = ' ';
  std::string details;
  db::Money credit;
  char how_paid = ' ';
};
using Receipt = std::vector<ReceiptEntry>;

// SUM_DATA: the credits of a receipt's entries.
db::Money SUM_DATA(const Receipt& receipt);

// The receipts of a period and their totals.
struct Bankings {
  std::vector<Receipt> receipts;  // oldest first
  Slots by_slot{};                // credits by allocation code
  db::Money cheques, cash, card;  // credits by HOW_PAID "Q", "S", "C"
  db::Money to_bank;              // the receipts' totals together
};

// Adds the receipts of one file dated from..to (inclusive) whose first part was paid by one of
// the method letters: an entry with an allocation code starts a receipt, which takes it and the
// entries after it (in DATE order) with the same stamp, name and date.
void collect_receipts(const OpenLedger& file, db::Date from, db::Date to, std::string_view methods,
                      Bankings& into);

}  // namespace tbk::sales
