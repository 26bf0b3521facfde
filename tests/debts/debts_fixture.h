// The ledger tables with the debt register, the interest rules in the parameter record, dates
// counted back from today (the clock stands at 15/08/23), archive files written directly, and
// the register read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/ledger_fixture.h"
#include "debts/debt_register.h"
#include "platform/db/table.h"
#include "store/layouts.h"

namespace tbk::test {

class DebtsTest : public LedgerTest {
 protected:
  DebtsTest() {
    db::settings().date_form = "dd/mm/yy";
    db::settings().epoch = 1973;
  }

  static db::Date today() { return db::Date::from_ymd(2023, 8, 15); }
  static db::Date ago(int days) { return today() - days; }

  db::Table& parms() { return *db::areas().table("PARMS"); }
  db::Table& debts() { return *db::areas().table("DEBTS"); }

  // The interest rules: charging on from `from`, the age, the period, the rate and minimum.
  void rules(db::Date from, int age, int period, std::string_view rate = "12.00",
             std::string_view minimum = "0", std::string_view lint = "Y") {
    db::Table& p = parms();
    p.put_str("LINT", lint);
    p.put_date("INT_FROM", from);
    p.put_int("DEBT_AGE", age);
    p.put_int("INT_PERIOD", period);
    p.put_money("D_RATE", gbp(rate));
    p.put_money("D_MIN", gbp(minimum));
    p.commit();
  }

  // An archive file _A + number with these entries (all "D", as the archive run writes them).
  std::filesystem::path archive(int number, const std::vector<E>& entries,
                                std::string_view prefix = "_A") {
    const auto path =
        club.path(std::string(prefix) + db::PADL(std::to_string(number), 6, '0') + ".DBF");
    write_archive(path, entries);
    return path;
  }
  // A brought-forward entry as the archive run makes it: debit for a debt, credit otherwise.
  static E bfwd(const std::string& name, std::string_view balance, db::Date on) {
    const db::Money b = gbp(balance);
    E e(name);
    e.det("Balance B/fwd").how('S').c('x').on(on);
    return b < db::Money() ? e.dr((-b).str()) : e.cr(b.str());
  }
  static E charge(const std::string& name, std::string_view amount, db::Date on, char code = 'F') {
    return E(name).dr(std::string(amount)).c(code).on(on);
  }
  static E payment(const std::string& name, std::string_view amount, db::Date on, char code = 'f') {
    return E(name).cr(std::string(amount)).c(code).how('S').on(on);
  }

  // The register record of a name, or 0.
  std::uint32_t record_of(std::string_view name) {
    for (std::uint32_t n = 1; n <= debts().reccount(); ++n)
      if (db::TRIM(debts().rec_at(n).get_str("NAME")) == name) return n;
    return 0;
  }
  db::Rec reg(std::string_view name) {
    const std::uint32_t n = record_of(name);
    EXPECT_NE(n, 0u) << name << " is not in the register";
    return debts().rec_at(n == 0 ? 1 : n);
  }
  // A register record written directly.
  void registered(const std::string& name, std::string_view debt, db::Date since,
                  db::Date upto = {}, bool excluded = false) {
    db::Table& t = debts();
    t.append_blank();
    t.put_str("NAME", name);
    t.put_money("DEBT", gbp(debt));
    t.put_date("SINCE", since);
    t.put_date("UPTO", upto);
    t.put_str("EXCLUDE", excluded ? "Y" : " ");
    t.commit();
  }
  std::string text_of(std::string_view file) { return club.read(file); }
};

}  // namespace tbk::test
