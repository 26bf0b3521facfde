/*
 * Reads one day's records of Q_LST, for sums by kind and for voucher lines. ARECEIPTS and
 * VOUCHER_LS first look up the fields they need, then hand for_day a function to run on each
 * record of the day. A field that is missing or, where checked, of the wrong type means that no
 * record is visited.
 */
#include "sales/day_takings.h"

#include <string>

#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/settings.h"

namespace tbk::sales {

namespace {

using db::Money;

// A field of a table from the link with the type the sums need; -1 when it has none.
int field_of(const db::Table& t, std::string_view name, char type) {
  const int f = t.field_index(name);
  return f >= 0 && t.field(f).type == type ? f : -1;
}

// A field with at most two decimals is read as money directly; one with more goes through a
// floating-point number.
Money amount_of(const db::Rec& r, int f) {
  return r.table().field(f).dec <= 2 ? r.get_money(f) : Money::from_double(r.get_num(f));
}

char letter_of(const db::Rec& r, int f) {
  const std::string_view v = r.raw(f);
  return v.empty() ? ' ' : v[0];
}

// Calls each(record) for the day's records of a table, through a temporary index on DATE of
// that name; the table's order, filter and record are put back.
template <class Each>
void for_day(db::Table& t, std::string_view index_name, db::Date day, Each each) {
  const int date = field_of(t, "DATE", 'D');
  if (date < 0 || day.empty()) return;
  // Both guards are made before index_on and seek disturb the table. They act on return, after the
  // temporary index has been closed.
  const db::FilterGuard keep_order(t);
  const db::PosGuard keep_record(t);
  t.index_on(index_name, db::field_key(t, "DATE"));
  // The index keeps the day's records together, so the loop can stop at the first other date.
  if (t.seek(db::DTOS(day), false))
    for (; !t.eof() && t.get_date(date) == day; t.skip()) each(t.rec());
  t.close_index(index_name);
}

}  // namespace

std::array<Money, 4> ARECEIPTS(db::Date day) {
  std::array<Money, 4> sums{};
  db::Table& q = db::areas().require("Q_LST");
  const int amount = field_of(q, "AMOUNT", 'N');
  const int code = field_of(q, "CODE", 'C');
  bool any = false;
  if (amount >= 0 && code >= 0) {
    for_day(q, "QDATE", day, [&](const db::Rec& r) {
      // Set whatever the letter: a day holding only codes not summed below gives four zeros
      // without the message. Missing fields leave it false, so the message is shown then too.
      any = true;
      // Two "S" records of 10.00 and 5.00 and a "V" record numbered 1234 give 15.00, 0, 1234 and
      // 0.
      switch (letter_of(r, code)) {
        case 'S':
          sums[0] += amount_of(r, amount);
          break;
        case 'Q':
          sums[1] += amount_of(r, amount);
          break;
        case 'V':
          sums[2] += amount_of(r, amount);
          break;
        case 'D':
          sums[3] += amount_of(r, amount);
          break;
        default:
          break;
      }
    });
  }
  if (!any)
    ui::MSG_BOX(10, 0, ui::settings().MESS_COL,
                db::PADC("No Receipts, or file has been purged.  Hit a key", 73), 0);
  return sums;
}

void VOUCHER_LS(db::Date day) {
  db::Table& q = db::areas().require("Q_LST");
  const int amount = field_of(q, "AMOUNT", 'N');
  const int code = field_of(q, "CODE", 'C');
  const int name = q.field_index("NAME");
  if (amount < 0 || code < 0 || name < 0) return;
  for_day(q, "QDATE", day, [&](const db::Rec& r) {
    if (letter_of(r, code) != 'V') return;
    // The number is written without decimals, padded on the left: 1234 has four blanks before it.
    ui::report_line(std::string(20, ' ') + r.get_str(name) + "   " + db::STR(r.get_num(amount), 8));
  });
}

}  // namespace tbk::sales
