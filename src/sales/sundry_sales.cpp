/*
 * Adds up and reports the sundry sales recorded in the SALES table for a day. each_sale_on finds
 * the day's visible records and hands each one, with the field positions, to a callback; the sums
 * and the report lines are both built that way. SALES_REP settles the date, has sales_report_lines
 * build the text and only then opens the report file. The first letter of HOW_PAID decides where a
 * sale is counted.
 */
#include "sales/sundry_sales.h"

#include <algorithm>
#include <set>

#include "platform/db/areas.h"
#include "platform/term/console.h"
#include "ui/menu_box.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"

namespace tbk::sales {

namespace {

using db::Money;

db::Table& sales_table() { return db::areas().require("SALES"); }

// Holds the field positions, found once per pass, so the callbacks can read records by number
// instead of by name.
struct SalesFields {
  explicit SalesFields(const db::Table& t)
      : DATE(t.field_index("DATE")),
        NAME(t.field_index("NAME")),
        ITEM(t.field_index("ITEM")),
        A_CRAFT(t.field_index("A_CRAFT")),
        QUANTITY(t.field_index("QUANTITY")),
        AMOUNT(t.field_index("AMOUNT")),
        HOW_PAID(t.field_index("HOW_PAID")),
        TAX(t.field_index("TAX")),
        INVOICE(t.field_index("INVOICE")) {}
  int DATE, NAME, ITEM, A_CRAFT, QUANTITY, AMOUNT, HOW_PAID, TAX, INVOICE;
};

// An empty field gives a blank, which falls through to the default case of the callers' switches.
char letter_of(const db::Rec& r, int field) {
  const std::string_view v = r.raw(field);
  return v.empty() ? ' ' : v[0];
}

// The day's records in record order, which is the order of a date index within one day.
template <class Fn>
void each_sale_on(db::Date date, Fn&& fn) {
  const db::Table& t = sales_table();
  const SalesFields f(t);
  // The date is compared as DTOS text against the raw field, so no record's date has to be
  // converted.
  const std::string day = db::DTOS(date);
  for (std::uint32_t n = 1, last = t.reccount(); n <= last; ++n) {
    if (!t.visible(n)) continue;
    const db::Rec r = t.rec_at(n);
    if (r.raw(f.DATE) == day) fn(r, f);
  }
}

struct Sum {
  Money amount, vat;
  void add(const db::Rec& r, const SalesFields& f) {
    amount += r.get_money(f.AMOUNT);
    vat += r.get_money(f.TAX);
  }
};

// Always two columns, 8 and 6 wide with a blank between, so that the total and breakdown lines
// match.
std::string sum_text(const Sum& s) { return db::STR(s.amount, 8, 2) + " " + db::STR(s.vat, 6, 2); }

}  // namespace

std::array<Money, 4> SUNDSALES() {
  std::array<Money, 4> sums{};
  each_sale_on(ui::settings().SYS_DATE, [&](const db::Rec& r, const SalesFields& f) {
    // VAT is judged by the tax stored with the sale, not by looking up the item. A cash sale of
    // 12.00 with 2.00 tax adds the full 12.00 to sums[1]; the same sale on account goes to
    // sums[3].
    const bool with_vat = r.get_money(f.TAX) != Money();
    switch (letter_of(r, f.HOW_PAID)) {
      case 'S':
      case 'Q':
        sums[with_vat ? 1 : 0] += r.get_money(f.AMOUNT);
        break;
      case 'A':
        sums[with_vat ? 3 : 2] += r.get_money(f.AMOUNT);
        break;
      default:
        break;
    }
  });
  return sums;
}

std::vector<db::Date> sales_dates() {
  const db::Table& t = sales_table();
  const int date = t.field_index("DATE");
  // The set drops repeated dates and keeps them in ascending order, which SALES_REP needs to take
  // the last one as the latest.
  std::set<db::Date> dates;
  for (std::uint32_t n = 1, last = t.reccount(); n <= last; ++n)
    if (t.visible(n)) dates.insert(t.rec_at(n).get_date(date));
  return {dates.begin(), dates.end()};
}

std::vector<std::string> sales_report_lines(db::Date date) {
  std::vector<std::string> lines;
  Sum total, cheques, cash, account;
  each_sale_on(date, [&](const db::Rec& r, const SalesFields& f) {
    lines.push_back("   " + db::PADR(ui::CASED(ui::TWIST(r.get_str(f.NAME))), 15) + " " +
                    r.get_str(f.A_CRAFT) + " " + db::STR(r.get_money(f.QUANTITY), 6, 2) + " " +
                    r.get_str(f.ITEM) + " " + db::STR(r.get_money(f.AMOUNT), 8, 2) + " " +
                    db::STR(r.get_money(f.TAX), 6, 2) + " " + r.get_str(f.INVOICE) + " " +
                    r.get_str(f.HOW_PAID));
    // Every sale goes into the total, whatever its payment letter. One with an unknown letter is
    // therefore in the totals but in no breakdown line.
    total.add(r, f);
    switch (letter_of(r, f.HOW_PAID)) {
      case 'Q':
        cheques.add(r, f);
        break;
      case 'S':
        cash.add(r, f);
        break;
      case 'A':
        account.add(r, f);
        break;
      default:
        break;
    }
  });
  // An empty result means no sales; SALES_REP relies on it to show its message instead of a report
  // with headings only.
  if (lines.empty()) return lines;
  const std::string club = db::TRIM(db::areas().require("PARMS").get_str("NAME"));
  std::vector<std::string> out = {
      "",
      "   " + club,
      "   Sundry Sales made at Logkeeping Station for " + db::DTOC(date),
      "   " + ui::H_SLINE(75),
      "",
      "                                           (Pd:-   S=Cash  Q=Cheque  A= Accnt)",
      "   Name            A/C#     Qty  Item             GROSS AMOUNT    VAT I/V#  Pd",
      "   " + ui::H_SLINE(75),
  };
  out.insert(out.end(), lines.begin(), lines.end());
  const std::string rule = std::string(45, ' ') + ui::H_SLINE(33);
  // The labels are padded so that the sums start at column 54 on each line: 47 + 7 here, 32 + 22
  // for cheques and 46 + 8 for cash and account.
  const std::string totals = std::string(47, ' ') + "Totals " + sum_text(total);
  const std::string doubled = "   " + ui::H_DLINE(75);
  out.insert(out.end(), {
                            rule,
                            totals,
                            doubled,
                            std::string(32, ' ') + "Breakdown     Cheques " + sum_text(cheques),
                            std::string(46, ' ') + "   Cash " + sum_text(cash),
                            std::string(46, ' ') + "Account " + sum_text(account),
                            rule,
                            totals,
                            doubled,
                        });
  return out;
}

void SALES_REP(std::optional<db::Date> given) {
  const ui::Settings& s = ui::settings();
  db::Date date;
  if (given) {
    date = *given;
  } else {
    const std::vector<db::Date> dates = sales_dates();
    // A single date is taken without asking. With no dates at all, date keeps its default value
    // and the search below is expected to find nothing.
    if (dates.size() == 1) date = dates.front();
    if (dates.size() > 1) {
      std::vector<std::string> texts;
      for (db::Date d : dates) texts.push_back(db::DTOC(d));
      const auto on_working = std::find(dates.begin(), dates.end(), s.SYS_DATE);
      // The menu starts on the working date if it has sales, otherwise on the latest date. With
      // three dates and no match that is (3 - 1) + 1 = 3, as menu lines count from 1.
      const int start =
          static_cast<int>((on_working != dates.end() ? on_working : dates.end() - 1) -
                           dates.begin()) +
          1;
      const int choice = ui::MENU_BOX(10, 10, 50, 11, s.MENU_COL, texts,
                                      "Sundry Sales for?       (ESC aborts)", true, start, false);
      if (choice == 0) return;
      date = dates[static_cast<std::size_t>(choice) - 1];
    }
  }
  // The lines are built before SET_PRNT, so a day without sales does not start a report file.
  const std::vector<std::string> lines = sales_report_lines(date);
  if (lines.empty()) {
    ui::MSG_BOX(10, 10, s.RED_COL, "No Sundry Sales found for " + db::DTOC(date), 3);
    return;
  }
  ui::SET_PRNT("SALES.TXT");
  for (const std::string& line : lines) ui::report_line(line);
  ui::FOOTER();
  ui::DISPLAY_IT("SALES.TXT");
}

}  // namespace tbk::sales
