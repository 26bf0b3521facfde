/*
 * Reads and writes table fields by name, tolerating tables whose layout differs. Everything goes
 * through field_of, which accepts a field only with the expected type; without it the readers
 * return an empty value and the setters do nothing. The setters also do nothing at end of file or
 * when the value equals the one read, and otherwise commit at once, so two set calls are two
 * commits.
 */
#include "tariff/slot_fields.h"

#include <algorithm>
#include <limits>

namespace tbk::tariff {

int field_of(const db::Table& t, std::string_view name, char type) {
  const int f = t.field_index(name);
  if (f < 0 || t.field(f).type != type) return -1;
  return f;
}

std::string str_of(const db::Rec& r, std::string_view field) {
  const int f = field_of(r.table(), field, 'C');
  return f < 0 ? std::string() : r.get_str(f);
}

db::Money money_of(const db::Rec& r, std::string_view field) {
  const int f = field_of(r.table(), field, 'N');
  if (f < 0) return {};
  // A field with more than two decimals is read as a double and converted; set_money makes the
  // same choice when writing.
  if (r.table().field(f).dec > 2) return db::Money::from_double(r.get_num(f));
  return r.get_money(f);
}

int int_of(const db::Rec& r, std::string_view field) {
  const int f = field_of(r.table(), field, 'N');
  if (f < 0) return 0;
  const std::int64_t v = r.get_int(f);
  // Clamped rather than cut: with a 32-bit int, a stored 9999999999 reads as 2147483647.
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

bool flag_of(const db::Rec& r, std::string_view field) {
  const int f = field_of(r.table(), field, 'L');
  return f >= 0 && r.get_bool(f);
}

std::string str_of(const db::Table& t, std::string_view field) { return str_of(t.rec(), field); }
db::Money money_of(const db::Table& t, std::string_view field) { return money_of(t.rec(), field); }
int int_of(const db::Table& t, std::string_view field) { return int_of(t.rec(), field); }
bool flag_of(const db::Table& t, std::string_view field) { return flag_of(t.rec(), field); }

void set_str(db::Table& t, std::string_view field, std::string_view value) {
  const int f = field_of(t, field, 'C');
  if (f < 0 || t.eof()) return;
  // Compares at the field's full width, so trailing blanks are no change: "WINCH" equals a stored
  // "WINCH   " in an eight-character field. Leading blanks do count.
  if (t.raw(f) == db::PADR(value, t.field(f).len)) return;
  t.put_str(f, value);
  t.commit();
}

void set_money(db::Table& t, std::string_view field, db::Money value) {
  const int f = field_of(t, field, 'N');
  // The comparison is made in Money, so when the fee is unchanged any finer digits in the field
  // stay as they were.
  if (f < 0 || t.eof() || money_of(t, field) == value) return;
  if (t.field(f).dec > 2)
    t.put_num(f, value.to_double());
  else
    t.put_money(f, value);
  t.commit();
}

void set_int(db::Table& t, std::string_view field, int value) {
  const int f = field_of(t, field, 'N');
  if (f < 0 || t.eof() || int_of(t, field) == value) return;
  t.put_int(f, value);
  t.commit();
}

void set_flag(db::Table& t, std::string_view field, bool value) {
  const int f = field_of(t, field, 'L');
  if (f < 0 || t.eof() || flag_of(t, field) == value) return;
  t.put_bool(f, value);
  t.commit();
}

void set_date(db::Table& t, std::string_view field, db::Date value) {
  const int f = field_of(t, field, 'D');
  if (f < 0 || t.eof() || t.get_date(f) == value) return;
  t.put_date(f, value);
  t.commit();
}

std::string folded(std::string_view name) { return db::UPPER(db::ALLTRIM(name)); }

}  // namespace tbk::tariff
