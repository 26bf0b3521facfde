// The member ledger ACC: what an entry means, the balance rule, postings, and the ledger
// queries the other account screens and reports rely on.
//
// An entry has either a DEBIT (a charge, upper-case CODE, HOW_PAID blank) or a CREDIT (a
// payment or credit, lower-case CODE); D_TAX / C_TAX are the VAT inside that amount and never
// touch the balance. ENTRY_ID: "A" posted here and not yet back from the launch point, "L"
// known to both programs, "D" archived (never counted, never shown), "T" never written here.
// The balance of a name is the sum of CREDIT - DEBIT over its entries not in state "D".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::accounts {

using db::Date;
using db::Money;

// Fixed DETAILS texts the program writes and later recognises.
inline constexpr std::string_view kNewAccount = "New Account";
inline constexpr std::string_view kBroughtForward = "Balance B/fwd";      // first 13 characters
inline constexpr std::string_view kRefundableDebit = "Refundable debit";  // first 16 characters
inline constexpr std::string_view kWriteOff = "Write-Off";
inline constexpr std::string_view kInterestCharge = "Interest charge";

// Field positions of a ledger-shaped table (ACC, L_ACC, SECURE, the archives), found once.
struct AccFields {
  explicit AccFields(const db::Table& t);
  int DATE, NAME, DEBIT, D_TAX, CREDIT, C_TAX, DETAILS, HOW_PAID, CODE, ENTRY_ID, SECONDS;
};

// True when the table has the fields AccFields needs, each of the type a ledger gives it. A
// table read as a ledger (an archive, a copy) that is not is taken for damaged.
bool ledger_shaped(const db::Table& t);

// The first character of a field as stored; a blank when the field has no width.
char byte_of(const db::Rec& r, int field);

// True when a record of a ledger-shaped table counts: not in state "D" (and not marked
// deleted while deleted records are hidden). Independent of the table's filter.
bool entry_counts(const db::Rec& r, const AccFields& f);

// An N field with at most two decimals as pence, read straight from its stored text (the
// engine's reader for anything unusual). For the walks over the whole ledger.
Money money_of(const db::Rec& r, int field);

// Reads CREDIT - DEBIT of entries exactly, also from a table whose amount fields have more
// than two decimals: in ten-thousandths of a pound, rounded to pence only for the total.
class AmountReader {
 public:
  AmountReader(const db::Table& t, const AccFields& f);
  std::int64_t units(const db::Rec& r) const;
  static Money to_money(std::int64_t units);  // rounded half away from zero

 private:
  int credit_, debit_;
  bool pence_only_;
};

// The names with counted entries, in name order, each with its balance (as GET_BAL gives it).
struct NameBalance {
  std::string name;  // 15 characters
  Money balance;
};
std::vector<NameBalance> balances_by_name();

// The debt-analysis category of an entry. Brought-forward entries belong to no group.
enum class Group { None, Flying, Sales, Membership, Unallocated };
Group category_group(char code, std::string_view details);

// The balance of a name: credits minus debits over its counted entries, rounded to pence
// (0 when it has none). Record pointer and selected area are left as they were.
Money GET_BAL(std::string_view name);
// The same over any ledger-shaped table that has a name index of that name.
Money balance_in(db::Table& t, std::string_view index_name, std::string_view name);

// A balance as printed beside entries: " " + 8 wide with 2 decimals when not negative,
// "(" + the absolute amount 8 wide + ")" when negative.
std::string balance_text(Money balance);

// The VAT inside a VAT-inclusive amount at rate percent, rounded to pence.
Money vat_part(Money amount, double rate);
// The VAT rate of the parameter record (TAX), 0 when PARMS is not open.
double vat_rate();

// One entry as the postings write it; ENTRY_ID is always "A", SECONDS a fresh entry stamp.
struct Posting {
  std::string name;
  Money debit, d_tax, credit, c_tax;
  std::string details;
  char how_paid = ' ';
  char code = ' ';
};
// Appends the entry to ACC, dated `date` (the empty date: today), and commits it; the selected
// area and ACC's record pointer are put back. Returns the new record's number. No tone.
std::uint32_t post_entry(const Posting& p, Date date = {});
// Appends entries that belong together (the parts of one receipt) with one shared entry stamp,
// in one write: a failed write or a kill while posting leaves either all of them on disk or
// none (the file's record count is written last). Date, area and pointer as post_entry.
// Returns the first new record's number (0 when there were none).
std::uint32_t post_entries(std::span<const Posting> entries, Date date = {});

// Opens an account with an empty entry ("New Account", "Q", "x"). ACC is left on the new
// entry; the caller rebuilds the name list (SET_ALLNAM) when the new name is to be picked.
void NEW_ACCNT(std::string_view name);

// True when the current ledger holds no counted entry for the name, or exactly one whose
// DETAILS begins with "Balance B/fwd" (the archives then hold the person's history).
bool TRACE_BACK(std::string_view name);

// The distinct names that have counted entries, in name order (15 characters each).
std::vector<std::string> ACC_NAMES();

// The launch point's takings on SYS_DATE from its "L" entries, vouchers left out:
// [0] "f" VAT-free, [1] "a", [2] "c", [3] "n", [4] "m", [5] "o", [6] "v", [7] "s",
// [8] "t" VAT-free, [9] "t" VAT-inclusive, [10] "f" VAT-inclusive.
// When no entry carries that date a message says the report may be incorrect (all zeros).
std::array<Money, 11> ACC_RECPS();

// Credits with payment code `code` on `date` by the names that have a charge coded
// upper(code) with VAT in it (VAT-inclusive membership fees paid that day, with "m").
Money TAX_PAID(Date date, char code);
// The credits of one name on a date with exactly that payment code.
Money WHO_MTAX(std::string_view name, Date date, char code);

// Old refundable debits: the current record of the selected ledger-shaped table, when coded
// "X" without "Refundable debit" at the start of its DETAILS, is recoded "S" (a sundry sale).
void FIX_RF();
// The code FIX_RF leaves an entry with (readers that must not write use it to read as if).
char FIX_RF_code(char code, std::string_view details);

// Writes every open table's pending record to disk.
void flush_all_tables();

}  // namespace tbk::accounts
