// The account tables of the ledger fixture, plus the sundry item library (its six first items),
// the launch point's sales and receipts, and the parameter record at VAT 17.5 % for a club
// named "DOWNLAND GC"; SYS_DATE is 15/08/2023.
#pragma once

#include <string>
#include <string_view>

#include "accounts/ledger_fixture.h"
#include "store/seeds.h"

namespace tbk::test {

inline db::Date ymd(int y, int m, int d) { return db::Date::from_ymd(y, m, d); }

class SalesTest : public LedgerTest {
 protected:
  SalesTest() {
    make("ITEMS");
    store::seed_items(items());
    make("SALES");
    make("Q_LST");
    db::Table& p = parms();
    p.put_num("TAX", 17.5);
    p.put_str("NAME", "DOWNLAND GC");
    p.commit();
    ui::settings().SYS_DATE = ymd(2023, 8, 15);
    ui::settings().CLUB_NAME = "DOWNLAND GC";
    db::areas().select(1);
  }

  db::Table& items() { return *db::areas().table("ITEMS"); }
  db::Table& sales() { return *db::areas().table("SALES"); }
  db::Table& q_lst() { return *db::areas().table("Q_LST"); }
  db::Table& parms() { return *db::areas().table("PARMS"); }

  // The screen as the user last saw it, before the last wait (a timed message that nothing
  // answered is still on it).
  std::string seen() const { return term::console().headless()->last_screen().text(); }

  // The item names in record order.
  std::vector<std::string> item_names() {
    std::vector<std::string> out;
    for (std::uint32_t r = 1; r <= items().reccount(); ++r)
      out.push_back(db::TRIM(items().rec_at(r).get_str("ITEM")));
    return out;
  }

  // One launch-point sale.
  void sale(db::Date date, std::string_view name, std::string_view item, std::string_view amount,
            char how, std::string_view tax = "0", std::string_view qty = "1",
            std::string_view craft = "", std::string_view invoice = "") {
    db::Table& t = sales();
    t.append_blank();
    t.put_date("DATE", date);
    t.put_str("NAME", name);
    t.put_str("ITEM", item);
    t.put_str("A_CRAFT", craft);
    t.put_money("QUANTITY", gbp(qty));
    t.put_money("AMOUNT", gbp(amount));
    t.put_str("HOW_PAID", std::string(1, how));
    t.put_money("TAX", gbp(tax));
    t.put_str("INVOICE", invoice);
    t.commit();
  }

  // A report file's lines (the file begins with CR LF: its first line is empty).
  std::vector<std::string> report(std::string_view file) {
    const std::string text = club.read(file);
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      out.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return out;
  }
};

}  // namespace tbk::test
