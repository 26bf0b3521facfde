#include "accounts/ledger.h"

#include <cmath>
#include <unordered_set>

#include "accounts/name_list.h"
#include "accounts/tables.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "ui/busy.h"
#include "ui/msg_box.h"
#include "ui/seek.h"
#include "ui/settings.h"

namespace tbk::accounts {

namespace {

int need_field(const db::Table& t, std::string_view name) {
  const int i = t.field_index(name);
  if (i < 0)
    throw std::logic_error(t.alias() + " has no field " + std::string(name));
  return i;
}

char byte_of(const db::Rec& r, int field) {
  std::string_view v = r.raw(field);
  return v.empty() ? ' ' : v[0];
}

bool is_refundable_debit(std::string_view details) {
  return details.substr(0, kRefundableDebit.size()) == kRefundableDebit;
}

}  // namespace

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

bool entry_counts(const db::Rec& r, const AccFields& f) {
  if (r.deleted() && db::settings().deleted) return false;
  return f.ENTRY_ID < 0 || byte_of(r, f.ENTRY_ID) != 'D';
}

db::Pred account_view_filter() {
  return [](const db::Rec& r) {
    const int f = r.table().field_index("ENTRY_ID");
    return f < 0 || byte_of(r, f) != 'D';
  };
}

Group category_group(char code, std::string_view details) {
  switch (code) {
    case 'F': case 'C': case 'N': case 'X':
    case 'n': case 'c': case 'd': case 'f': case 'e': case 't':
      return Group::Flying;
    case 'S': case 'O': case 'V':
    case 'g': case 'k': case 'o': case 's': case 'v':
      return Group::Sales;
    case 'M': case 'm': case 'h': case 'i':
      return Group::Membership;
    default:
      break;
  }
  if (code >= 'a' && code <= 'z' && details.substr(0, kBroughtForward.size()) != kBroughtForward)
    return Group::Unallocated;
  return Group::None;
}

AmountReader::AmountReader(const db::Table& t, const AccFields& f)
    : credit_(f.CREDIT), debit_(f.DEBIT),
      pence_only_(t.field(f.CREDIT).dec <= 2 && t.field(f.DEBIT).dec <= 2) {}

std::int64_t AmountReader::units(const db::Rec& r) const {
  if (pence_only_) return (r.get_money(credit_) - r.get_money(debit_)).pence() * 100;
  return std::llround(r.get_num(credit_) * 10000.0) - std::llround(r.get_num(debit_) * 10000.0);
}

Money AmountReader::to_money(std::int64_t units) {
  const std::int64_t half = units < 0 ? -50 : 50;
  return Money::from_pence((units + half) / 100);
}

Money balance_in(db::Table& t, std::string_view index_name, std::string_view name) {
  const db::Index& ix = name_index(t, index_name);
  const AccFields f(t);
  const std::string key = db::PADR(name, ix.key_len());
  const AmountReader amounts(t, f);
  std::int64_t units = 0;
  bool exact = false;
  for (std::size_t p = ix.lower_bound(key, &exact); exact && p < ix.size(); ++p) {
    const db::Rec r = t.rec_at(ix.recno_at(p));
    if (r.raw(f.NAME) != std::string_view(key).substr(0, r.raw(f.NAME).size())) break;
    if (entry_counts(r, f)) units += amounts.units(r);
  }
  return AmountReader::to_money(units);
}

Money GET_BAL(std::string_view name) { return balance_in(acc(), kAccOrder, name); }

std::string balance_text(Money balance) {
  if (balance < Money()) return "(" + db::STR(-balance, 8, 2) + ")";
  return " " + db::STR(balance, 8, 2);
}

Money vat_part(Money amount, double rate) {
  return amount.times(1.0 - 1.0 / (1.0 + rate / 100.0));
}

double vat_rate() {
  db::Table* p = db::areas().table("PARMS");
  if (!p || p->field_index("TAX") < 0) return 0.0;
  return p->rec_at(1).get_num("TAX");
}

std::uint32_t post_entry(const Posting& p) {
  db::AreaGuard keep_area;
  db::Table& t = acc();
  db::areas().select("ACC");
  const db::NavState was = t.state();
  const AccFields f(t);
  t.append_blank();
  const std::uint32_t recno = t.recno();
  t.put_str(f.NAME, p.name);
  t.put_date(f.DATE, ui::today());
  t.put_money(f.DEBIT, p.debit);
  t.put_money(f.D_TAX, p.d_tax);
  t.put_money(f.CREDIT, p.credit);
  t.put_money(f.C_TAX, p.c_tax);
  t.put_str(f.DETAILS, p.details);
  t.put_str(f.HOW_PAID, std::string(1, p.how_paid));
  t.put_str(f.CODE, std::string(1, p.code));
  if (f.ENTRY_ID >= 0) t.put_str(f.ENTRY_ID, "A");
  if (f.SECONDS >= 0) t.put_num(f.SECONDS, ui::XECONDS());
  t.commit();
  // Back where it was; a pointer that stood at the end stays at the end.
  if (was.eof || was.recno == 0 || was.recno >= recno)
    t.go_to(0);
  else
    t.go_to(was.recno);
  return recno;
}

void NEW_ACCNT(std::string_view name) {
  Posting p;
  p.name = name;
  p.details = kNewAccount;
  p.how_paid = 'Q';
  p.code = 'x';
  const std::uint32_t recno = post_entry(p);
  SET_ALLNAM();
  acc().go_to(recno);
}

std::vector<NameBalance> balances_by_name() {
  db::Table& t = acc();
  const db::Index& ix = name_index(t, kAccOrder);
  const AccFields f(t);
  const AmountReader amounts(t, f);
  std::vector<NameBalance> out;
  std::string_view name;
  std::int64_t units = 0;
  bool have = false;
  for (std::size_t p = 0, n = ix.size(); p < n; ++p) {
    const db::Rec r = t.rec_at(ix.recno_at(p));
    if (!entry_counts(r, f)) continue;
    if (!have || r.raw(f.NAME) != name) {
      if (have) out.push_back({std::string(name), AmountReader::to_money(units)});
      name = r.raw(f.NAME);
      units = 0;
      have = true;
    }
    units += amounts.units(r);
  }
  if (have) out.push_back({std::string(name), AmountReader::to_money(units)});
  return out;
}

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

std::array<Money, 11> ACC_RECPS() {
  db::Table& t = acc();
  const AccFields f(t);
  const std::string day = db::DTOS(ui::settings().SYS_DATE);
  std::array<Money, 11> sums{};
  bool any = false;
  for (std::uint32_t n = 1, last = t.reccount(); n <= last; ++n) {
    const db::Rec r = t.rec_at(n);
    if (r.raw(f.DATE) != day || !entry_counts(r, f)) continue;
    any = true;
    if (f.ENTRY_ID < 0 || byte_of(r, f.ENTRY_ID) != 'L' || byte_of(r, f.HOW_PAID) == 'V')
      continue;
    const Money amount = r.get_money(f.CREDIT) - r.get_money(f.DEBIT);
    const bool vat = r.get_money(f.C_TAX) != Money();
    int slot = -1;
    switch (byte_of(r, f.CODE)) {
      case 'f': slot = vat ? 10 : 0; break;
      case 'a': slot = 1; break;
      case 'c': slot = 2; break;
      case 'n': slot = 3; break;
      case 'm': slot = 4; break;
      case 'o': slot = 5; break;
      case 'v': slot = 6; break;
      case 's': slot = 7; break;
      case 't': slot = vat ? 9 : 8; break;
      default: break;
    }
    if (slot >= 0) sums[static_cast<std::size_t>(slot)] += amount;
  }
  if (!any) {
    ui::MSG_BOX(10, 0, ui::settings().MESS_COL,
                db::PADC("No account entries, or maybe archived, report maybe incorrect.  Hit a key",
                         73),
                0);
  }
  return sums;
}

Money TAX_PAID(Date date, char code) {
  db::Table& t = acc();
  const AccFields f(t);
  const char charge = static_cast<char>(db::UPPER(std::string(1, code))[0]);
  const std::string day = db::DTOS(date);
  const std::uint32_t last = t.reccount();
  // Progress is drawn now and then: redrawing at every record would cost more than the work.
  constexpr std::uint32_t kStep = 4096;
  ui::BUSY_BAR(ui::BUSY_OPEN, static_cast<int>(2 * last));
  std::unordered_set<std::string_view> payers;
  for (std::uint32_t n = 1; n <= last; ++n) {
    const db::Rec r = t.rec_at(n);
    if (byte_of(r, f.CODE) == charge && entry_counts(r, f) && r.get_money(f.D_TAX) != Money())
      payers.insert(r.raw(f.NAME));
    if (n % kStep == 0) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(n));
  }
  Money total;
  if (!payers.empty()) {
    for (std::uint32_t n = 1; n <= last; ++n) {
      const db::Rec r = t.rec_at(n);
      if (byte_of(r, f.CODE) == code && r.raw(f.DATE) == day && entry_counts(r, f) &&
          payers.count(r.raw(f.NAME)))
        total += r.get_money(f.CREDIT);
      if (n % kStep == 0) ui::BUSY_BAR(ui::BUSY_SHOW, static_cast<int>(last + n));
    }
  }
  ui::BUSY_BAR(ui::BUSY_CLOSE, 0);
  return total;
}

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
      total += r.get_money(f.CREDIT);
  }
  return total;
}

void FIX_RF() {
  db::Table& t = db::areas().current();
  if (t.eof() || t.read_only()) return;
  const int code = need_field(t, "CODE");
  const int details = need_field(t, "DETAILS");
  if (t.get_str(code) == "X" && !is_refundable_debit(t.get_str(details))) t.put_str(code, "S");
}

void flush_all_tables() {
  for (int a = 1; a <= db::WorkAreas::kMaxAreas; ++a) {
    db::Table* t = db::areas().table(a);
    if (t && !t->read_only()) t->commit();
  }
}

}  // namespace tbk::accounts
