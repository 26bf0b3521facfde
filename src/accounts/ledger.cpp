/*
 * Reads the account ledger for balances, names and the day's receipts, and appends entries to it.
 * The readers find their field numbers once through AccFields, then walk either the name index or
 * the records in order, passing over entries that entry_counts turns down. Balances are summed
 * through AmountReader in hundredths of a penny and rounded only at the end, so GET_BAL and
 * balances_by_name round alike. All postings go through post_entries, which puts the record
 * pointer back where it stood.
 */
#include "accounts/ledger.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/os/error_handler.h"
#include "ui/busy.h"
#include "ui/msg_box.h"
#include "ui/seek.h"
#include "ui/settings.h"

namespace tbk::accounts {

namespace {

// Throws rather than returning a negative number, so callers can use the result without testing
// it.
int need_field(const db::Table& t, std::string_view name) {
  const int i = t.field_index(name);
  if (i < 0) throw os::InternalError(t.alias() + " has no field " + std::string(name));
  return i;
}

bool is_refundable_debit(std::string_view details) {
  return details.substr(0, kRefundableDebit.size()) == kRefundableDebit;
}

// Plain stored numbers: blanks, an optional '-', digits, an optional point and up to two
// decimals, blanks. False for anything else.
bool plain_pence(std::string_view s, std::int64_t& pence) {
  // For "  -12.5" the digits give 12, then 125, and the padding loop at the end makes 1250,
  // returned as -1250. An all-blank field passes as zero. A third decimal is left unread and makes
  // the result false, and pence is set only on success.
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && s[i] == ' ') ++i;
  bool neg = false;
  if (i < n && s[i] == '-') {
    neg = true;
    ++i;
  }
  std::int64_t v = 0;
  int digits = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9' && digits < 17) {
    v = v * 10 + (s[i++] - '0');
    ++digits;
  }
  int dec = 0;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9' && dec < 2) {
      v = v * 10 + (s[i++] - '0');
      ++dec;
    }
  }
  while (i < n && s[i] == ' ') ++i;
  if (i != n) return false;
  for (; dec < 2; ++dec) v *= 10;
  pence = neg ? -v : v;
  return true;
}

// Sums by name for the whole-ledger walks: open addressing, the names (15 bytes) kept in the
// slots themselves so a look-up touches nothing but the slot.
class NameSums {
 public:
  // The reference is good only until the next call, which may grow the table and move the slots.
  std::int64_t& operator[](std::string_view name) {
    // At most half the slots are ever in use, so a probe always meets a free slot and ends. The
    // test also makes the first slots when the table is still empty, before the mask below needs a
    // size.
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const Key k = key_of(name);
    // Masking with size - 1 works only for a power of two, which grow keeps by starting at 4096
    // and doubling.
    std::size_t i = hash(k) & (slots_.size() - 1);
    for (;; i = (i + 1) & (slots_.size() - 1)) {
      Slot& s = slots_[i];
      if (!s.used) {
        s.key = k;
        s.used = true;
        ++used_;
        return s.units;
      }
      if (s.key == k) return s.units;
    }
  }
  // Hands the names over in slot order, which means nothing to a reader; balances_by_name sorts
  // them afterwards.
  template <typename Fn>
  void each(Fn fn) const {
    for (const Slot& s : slots_)
      if (s.used) fn(std::string(s.key.bytes.data(), s.key.len), s.units);
  }
  std::size_t size() const { return used_; }

 private:
  // The bytes past the name stay zero, so equal names have equal keys over the full width, which
  // both the comparison and the hash take in.
  struct Key {
    std::array<char, 24> bytes{};
    std::uint8_t len = 0;
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    std::int64_t units = 0;
    bool used = false;
  };
  static Key key_of(std::string_view s) {
    if (s.size() > 24) throw os::InternalError("a name wider than the name list holds");
    Key k;
    std::memcpy(k.bytes.data(), s.data(), s.size());
    k.len = static_cast<std::uint8_t>(s.size());
    return k;
  }
  static std::size_t hash(const Key& k) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ k.len;
    // Takes eight bytes at a time, so the width of the key must stay a multiple of eight. The
    // memcpy avoids reading a number from an address not aligned for it.
    for (std::size_t i = 0; i < k.bytes.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, k.bytes.data() + i, 8);
      h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
      h ^= h >> 31;
    }
    return static_cast<std::size_t>(h);
  }
  void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 4096 : old.size() * 2, Slot{});
    // The count starts again because each name is put back through operator[], which counts it.
    // The new table is twice the old one, so those calls never grow it again.
    used_ = 0;
    for (const Slot& s : old)
      if (s.used) (*this)[std::string_view(s.key.bytes.data(), s.key.len)] = s.units;
  }
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace

char byte_of(const db::Rec& r, int field) {
  const std::string_view v = r.raw(field);
  return v.empty() ? ' ' : v[0];
}

// Lets a caller turn a table down quietly where AccFields would throw. ENTRY_ID and SECONDS are
// not asked for, since AccFields accepts a table without them.
bool ledger_shaped(const db::Table& t) {
  static constexpr std::pair<const char*, char> kNeeded[] = {
      {"DATE", 'D'},  {"NAME", 'C'},    {"DEBIT", 'N'},    {"D_TAX", 'N'}, {"CREDIT", 'N'},
      {"C_TAX", 'N'}, {"DETAILS", 'C'}, {"HOW_PAID", 'C'}, {"CODE", 'C'},
  };
  for (const auto& [name, type] : kNeeded) {
    const int i = t.field_index(name);
    if (i < 0 || t.field(i).type != type) return false;
  }
  return true;
}

// Tries the plain digits first and leaves whatever plain_pence does not accept to get_money.
Money money_of(const db::Rec& r, int field) {
  std::int64_t p = 0;
  if (plain_pence(r.raw(field), p)) return Money::from_pence(p);
  return r.get_money(field);
}

// The last two fields are optional: their numbers are negative when the table lacks them, and
// users must test for that.
AccFields::AccFields(const db::Table& t)
    : DATE(need_field(t, "DATE")),
      NAME(need_field(t, "NAME")),
      DEBIT(need_field(t, "DEBIT")),
      D_TAX(need_field(t, "D_TAX")),
      CREDIT(need_field(t, "CREDIT")),
      C_TAX(need_field(t, "C_TAX")),
      DETAILS(need_field(t, "DETAILS")),
      HOW_PAID(need_field(t, "HOW_PAID")),
      CODE(need_field(t, "CODE")),
      ENTRY_ID(t.field_index("ENTRY_ID")),
      SECONDS(t.field_index("SECONDS")) {}

// Deleted records are passed over only while the deleted setting is on. A table without ENTRY_ID
// has no state to look at, so deletion alone decides there.
bool entry_counts(const db::Rec& r, const AccFields& f) {
  if (r.deleted() && db::settings().deleted) return false;
  return f.ENTRY_ID < 0 || byte_of(r, f.ENTRY_ID) != 'D';
}

// Upper and lower case are different codes, and the details matter only for a code not listed. So
// 'a' is Unallocated, or None when its details begin with kBroughtForward, and an unlisted capital
// is None.
Group category_group(char code, std::string_view details) {
  switch (code) {
    case 'F':
    case 'C':
    case 'N':
    case 'X':
    case 'n':
    case 'c':
    case 'd':
    case 'f':
    case 'e':
    case 't':
      return Group::Flying;
    case 'S':
    case 'O':
    case 'V':
    case 'g':
    case 'k':
    case 'o':
    case 's':
    case 'v':
      return Group::Sales;
    case 'M':
    case 'm':
    case 'h':
    case 'i':
      return Group::Membership;
    default:
      break;
  }
  if (code >= 'a' && code <= 'z' && details.substr(0, kBroughtForward.size()) != kBroughtForward)
    return Group::Unallocated;
  return Group::None;
}

// The choice between exact pence and floating point is made once per table, from the decimals of
// its two amount fields.
AmountReader::AmountReader(const db::Table& t, const AccFields& f)
    : credit_(f.CREDIT),
      debit_(f.DEBIT),
      pence_only_(t.field(f.CREDIT).dec <= 2 && t.field(f.DEBIT).dec <= 2) {}

std::int64_t AmountReader::units(const db::Rec& r) const {
  // Both branches give hundredths of a penny: 12.34 is 1234 pence, or 123400 units.
  if (pence_only_) return (money_of(r, credit_) - money_of(r, debit_)).pence() * 100;
  // Each amount is rounded to whole units before the subtraction, so binary fractions do not build
  // up over a long sum.
  return std::llround(r.get_num(credit_) * 10000.0) - std::llround(r.get_num(debit_) * 10000.0);
}

// Rounds half a penny away from zero. Integer division cuts towards zero, so the half must carry
// the sign: 150 units give 2p, -150 give -2p and 149 give 1p.
Money AmountReader::to_money(std::int64_t units) {
  const std::int64_t half = units < 0 ? -50 : 50;
  return Money::from_pence((units + half) / 100);
}

// Starts at the first index entry for the padded name and stops at the first record with another
// name. A name with no entry leaves exact false, so the loop never runs and the balance is zero.
Money balance_in(db::Table& t, std::string_view index_name, std::string_view name) {
  const db::Index& ix = name_index(t, index_name);
  const AccFields f(t);
  const std::string key = db::PADR(name, ix.key_len());
  const AmountReader amounts(t, f);
  std::int64_t units = 0;
  bool exact = false;
  for (std::size_t p = ix.lower_bound(key, &exact); exact && p < ix.size(); ++p) {
    const db::Rec r = t.rec_at(ix.recno_at(p));
    // The index key may be wider than the name field, so only the field's own width is compared.
    if (r.raw(f.NAME) != std::string_view(key).substr(0, r.raw(f.NAME).size())) break;
    if (entry_counts(r, f)) units += amounts.units(r);
  }
  return AmountReader::to_money(units);
}

Money GET_BAL(std::string_view name) { return balance_in(acc(), kAccOrder, name); }

// A debt is shown as a positive figure in brackets. The leading blank of the other form takes the
// place of the opening bracket, so the decimal points line up in a column.
std::string balance_text(Money balance) {
  if (balance < Money()) return fmt::format("({})", db::STR(-balance, 8, 2));
  return fmt::format(" {}", db::STR(balance, 8, 2));
}

Money vat_part(Money amount, double rate) {
  // A - A / (1 + R/100) is A * R / (100 + R): worked out in whole numbers (the rate in
  // ten-thousandths of a percent) so that a VAT of exactly half a penny rounds up, as the
  // multiplication by a binary fraction did not (3p at 20 % gave 0p).
  const std::int64_t r = std::llround(rate * 10000.0);
  // At 20 % r is 200000 and den 1200000, so 120.00 with VAT included gives 12000 * 200000 /
  // 1200000 = 2000 pence, a VAT of 20.00.
  const std::int64_t den = 1000000 + r;
  // Leaves before the division when the rate is zero, or so far below zero that the divisor would
  // not be positive.
  if (r == 0 || den <= 0) return Money();
  const std::int64_t num = amount.pence() * r;
  std::int64_t q = num / den;
  const std::int64_t rest = num % den;
  // The remainder is doubled to compare it with half the divisor without a fraction. For 3p at 20
  // % the quotient is 0 and the remainder 600000, exactly half, so the VAT becomes 1p; negative
  // amounts round away from zero in the same way.
  if (2 * (rest < 0 ? -rest : rest) >= den) q += num < 0 ? -1 : 1;
  return Money::from_pence(q);
}

// Without the PARMS table or its TAX field the rate is 0, for which vat_part gives no VAT.
double vat_rate() {
  db::Table* p = db::areas().table("PARMS");
  if (!p || p->field_index("TAX") < 0) return 0.0;
  return p->rec_at(1).get_num("TAX");
}

std::uint32_t post_entry(const Posting& p, Date date) {
  return post_entries(std::span(&p, 1), date);
}

// Returns the record number of the first entry added, or 0 for an empty list, which leaves the
// ledger untouched.
std::uint32_t post_entries(std::span<const Posting> entries, Date date) {
  if (entries.empty()) return 0;
  db::AreaGuard keep_area;
  db::Table& t = acc();
  db::areas().select("ACC");
  // Must be taken before the first append, which moves the record pointer.
  const db::NavState was = t.state();
  const AccFields f(t);
  // Time and day are read once, so all entries posted together carry the same stamp and date.
  const double stamp = ui::XECONDS();
  const Date day = date.empty() ? ui::today() : date;
  const std::uint32_t first = t.reccount() + 1;
  {
    // Records first, the header's count once after them.
    db::Table::Batch together(t);
    for (const Posting& p : entries) {
      t.append_blank();
      t.put_str(f.NAME, p.name);
      t.put_date(f.DATE, day);
      t.put_money(f.DEBIT, p.debit);
      t.put_money(f.D_TAX, p.d_tax);
      t.put_money(f.CREDIT, p.credit);
      t.put_money(f.C_TAX, p.c_tax);
      t.put_str(f.DETAILS, p.details);
      t.put_str(f.HOW_PAID, std::string(1, p.how_paid));
      t.put_str(f.CODE, std::string(1, p.code));
      if (f.ENTRY_ID >= 0) t.put_str(f.ENTRY_ID, "A");
      if (f.SECONDS >= 0) t.put_num(f.SECONDS, stamp);
    }
    together.finish();
  }
  // Back where it was; a pointer that stood at the end stays at the end.
  if (was.eof || was.recno == 0 || was.recno >= first)
    t.go_to(0);
  else
    t.go_to(was.recno);
  return first;
}

void NEW_ACCNT(std::string_view name) {
  Posting p;
  p.name = name;
  p.details = kNewAccount;
  p.how_paid = 'Q';
  p.code = 'x';
  // post_entry puts the pointer back, so it is moved here on purpose: the caller finds the ledger
  // standing on the new account's record.
  acc().go_to(post_entry(p));
}

// True when the name has no counting entry, or just one and that a brought-forward balance. The
// second counting entry settles the answer as false, so a long account is not read to its end.
bool TRACE_BACK(std::string_view name) {
  db::Table& t = acc();
  const AccFields f(t);
  int counted = 0;
  bool brought_forward = false;
  const std::uint32_t first = find_name(t, kAccOrder, name);
  if (first == 0) return true;
  const db::Index& ix = name_index(t, kAccOrder);
  const std::string key = name15(name);
  for (std::size_t p = ix.position_of(first); p < ix.size(); ++p) {
    const db::Rec r = t.rec_at(ix.recno_at(p));
    if (r.raw(f.NAME) != key) break;
    if (!entry_counts(r, f)) continue;
    if (++counted > 1) return false;
    brought_forward = r.get_str(f.DETAILS).substr(0, kBroughtForward.size()) == kBroughtForward;
  }
  return counted == 0 || brought_forward;
}

std::vector<NameBalance> balances_by_name() {
  // One pass in record order (the index's order would jump about the table), then the few
  // distinct names sorted.
  db::Table& t = acc();
  const AccFields f(t);
  const AmountReader amounts(t, f);
  NameSums units;
  for (std::uint32_t n = 1, last = t.reccount(); n <= last; ++n) {
    const db::Rec r = t.rec_at(n);
    // The same test and units as balance_in, which keeps this list in step with the balance of a
    // single name.
    if (entry_counts(r, f)) units[r.raw(f.NAME)] += amounts.units(r);
  }
  std::vector<NameBalance> out;
  out.reserve(units.size());
  units.each([&](std::string name, std::int64_t u) {
    out.push_back({std::move(name), AmountReader::to_money(u)});
  });
  std::sort(out.begin(), out.end(),
            [](const NameBalance& a, const NameBalance& b) { return a.name < b.name; });
  return out;
}

// The index keeps entries of one name together, so comparing with the last name taken is enough to
// drop repeats. A name whose entries are all hidden does not appear.
std::vector<std::string> ACC_NAMES() {
  db::Table& t = acc();
  const db::Index& ix = name_index(t, kAccOrder);
  const AccFields f(t);
  std::vector<std::string> names;
  std::string_view last;
  bool have = false;
  for (std::size_t p = 0, n = ix.size(); p < n; ++p) {
    const db::Rec r = t.rec_at(ix.recno_at(p));
    if (!entry_counts(r, f)) continue;
    std::string_view name = r.raw(f.NAME);
    if (have && name == last) continue;
    names.emplace_back(name);
    last = name;
    have = true;
  }
  return names;
}

// Adds up the system date's entries in state 'L' by code, leaving out those with HOW_PAID 'V'. The
// slot numbers are positions in the returned array, so callers depend on them.
std::array<Money, 11> ACC_RECPS() {
  db::Table& t = acc();
  const AccFields f(t);
  const std::string day = db::DTOS(ui::settings().SYS_DATE);
  std::array<Money, 11> sums{};
  bool any = false;
  for (std::uint32_t n = 1, last = t.reccount(); n <= last; ++n) {
    const db::Rec r = t.rec_at(n);
    if (r.raw(f.DATE) != day || !entry_counts(r, f)) continue;
    // Set before the narrower test below, so the message appears only when the day has no counting
    // entry at all. A day with entries but none in state 'L' gives zeros without a message.
    any = true;
    if (f.ENTRY_ID < 0 || byte_of(r, f.ENTRY_ID) != 'L' || byte_of(r, f.HOW_PAID) == 'V') continue;
    const Money amount = money_of(r, f.CREDIT) - money_of(r, f.DEBIT);
    // VAT on the credit moves code 'f' from slot 0 to 10 and code 't' from slot 8 to 9; the other
    // codes ignore it.
    const bool vat = money_of(r, f.C_TAX) != Money();
    int slot = -1;
    switch (byte_of(r, f.CODE)) {
      case 'f':
        slot = vat ? 10 : 0;
        break;
      case 'a':
        slot = 1;
        break;
      case 'c':
        slot = 2;
        break;
      case 'n':
        slot = 3;
        break;
      case 'm':
        slot = 4;
        break;
      case 'o':
        slot = 5;
        break;
      case 'v':
        slot = 6;
        break;
      case 's':
        slot = 7;
        break;
      case 't':
        slot = vat ? 9 : 8;
        break;
      default:
        break;
    }
    if (slot >= 0) sums[static_cast<std::size_t>(slot)] += amount;
  }
  if (!any) {
    ui::MSG_BOX(
        10, 0, ui::settings().MESS_COL,
        db::PADC("No account entries, or maybe archived, report maybe incorrect.  Hit a key", 73),
        0);
  }
  return sums;
}

// Totals the day's credits with this code, counting only people who have a charge with VAT under
// the capital of the same code, whatever its date. For 'm' these are the 'm' credits of those with
// an 'M' entry whose D_TAX is not zero. The sum is the whole credit, not the VAT within it.
Money TAX_PAID(Date date, char code) {
  db::Table& t = acc();
  const AccFields f(t);
  const char charge = static_cast<char>(db::UPPER(std::string(1, code))[0]);
  const std::string day = db::DTOS(date);
  const std::uint32_t last = t.reccount();
  // Progress is drawn now and then: redrawing at every record would cost more than the work.
  constexpr std::uint32_t kStep = 4096;
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(last));
  // One pass over the ledger, which is far larger than the cache: the payers with a VAT charge,
  // and the day's credits with the code, which are few; then the credits of those payers. The
  // payers' names are copied: compared in place, each look-up would reach back into the ledger
  // at the record that first named the payer, a miss of the cache every time.
  std::unordered_set<std::string> payers;
  // Held back until the pass is over, because a payer's charge may stand later in the ledger than
  // the credit. The names are views, not copies, so the ledger must not change before they are
  // used.
  std::vector<std::pair<std::string_view, Money>> credits;
  for (std::uint32_t n = 1; n <= last; ++n) {
    const db::Rec r = t.rec_at(n);
    const char c = byte_of(r, f.CODE);
    if ((c == charge || c == code) && entry_counts(r, f)) {
      if (c == charge && money_of(r, f.D_TAX) != Money()) {
        std::string name(r.raw(f.NAME));
        if (!payers.count(name)) payers.insert(std::move(name));
      }
      if (c == code && r.raw(f.DATE) == day)
        credits.emplace_back(r.raw(f.NAME), money_of(r, f.CREDIT));
    }
    if (n % kStep == 0) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(n));
  }
  Money total;
  for (const auto& [name, amount] : credits)
    if (payers.count(std::string(name))) total += amount;
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  return total;
}

// Sums one person's credits with the code on the date, through the name index. Unlike TAX_PAID it
// does not ask whether the person has a charge with VAT, so that is for the caller to settle.
Money WHO_MTAX(std::string_view name, Date date, char code) {
  db::Table& t = acc();
  const db::Index& ix = name_index(t, kAccOrder);
  const AccFields f(t);
  const std::string key = db::PADR(name, ix.key_len());
  const std::string day = db::DTOS(date);
  Money total;
  bool exact = false;
  for (std::size_t p = ix.lower_bound(key, &exact); exact && p < ix.size(); ++p) {
    const db::Rec r = t.rec_at(ix.recno_at(p));
    if (r.raw(f.NAME) != std::string_view(key).substr(0, r.raw(f.NAME).size())) break;
    if (byte_of(r, f.CODE) == code && r.raw(f.DATE) == day && entry_counts(r, f))
      total += money_of(r, f.CREDIT);
  }
  return total;
}

// Works on the record the current work area stands on, not on the ledger as such, so the caller
// must select the table and place it first. The record is written only when the code changes.
void FIX_RF() {
  db::Table& t = db::areas().current();
  if (t.eof() || t.read_only()) return;
  const int code = need_field(t, "CODE");
  const int details = need_field(t, "DETAILS");
  const std::string was = t.get_str(code);
  if (was.empty()) return;
  const char fixed = FIX_RF_code(was[0], t.get_str(details));
  if (fixed != was[0]) t.put_str(code, std::string(1, fixed));
}

// Only 'X' can change: it stays when the details begin with kRefundableDebit and otherwise becomes
// 'S'.
char FIX_RF_code(char code, std::string_view details) {
  return code == 'X' && !is_refundable_debit(details) ? 'S' : code;
}

// Goes through every work area by number, passing over empty ones and tables opened read-only.
void flush_all_tables() {
  for (int a = 1; a <= db::WorkAreas::kMaxAreas; ++a) {
    db::Table* t = db::areas().table(a);
    if (t && !t->read_only()) t->commit();
  }
}

}  // namespace tbk::accounts
