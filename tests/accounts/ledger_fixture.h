// A program folder with the tables the account screens use (ACC, PILOTS, L_FEE, PARMS,
// ALLNAME) open in their work areas, the headless console, and builders for entries and
// members.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "app/wiring.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/layout.h"
#include "platform/db/utils.h"
#include "platform/term/console.h"
#include "store/catalogue.h"
#include "store/layouts.h"
#include "store/open_tables.h"
#include "support/temp_club.h"
#include "ui/settings.h"
#include "ui/ui_fixture.h"

namespace tbk::test {

inline db::Money gbp(std::string_view text) { return *db::Money::parse(text); }

// One ledger entry for a fixture: E("SMITH,JOHN").cr("10.00").c('x').how('Q').
struct E {
  explicit E(std::string n) : name(std::move(n)) {}
  E& dr(std::string v) {
    debit = std::move(v);
    return *this;
  }
  E& cr(std::string v) {
    credit = std::move(v);
    return *this;
  }
  E& c(char v) {
    code = v;
    return *this;
  }
  E& det(std::string v) {
    details = std::move(v);
    return *this;
  }
  E& how(char v) {
    how_paid = v;
    return *this;
  }
  E& st(char v) {
    id = v;
    return *this;
  }
  E& on(db::Date v) {
    date = v;
    return *this;
  }
  E& sec(int v) {
    seconds = v;
    return *this;
  }
  E& dtax(std::string v) {
    d_tax = std::move(v);
    return *this;
  }
  E& ctax(std::string v) {
    c_tax = std::move(v);
    return *this;
  }

  std::string name;
  std::string debit = "0", credit = "0";
  char code = 'x';
  std::string details;
  char how_paid = ' ';
  char id = 'A';
  db::Date date = db::Date::from_ymd(2023, 8, 1);
  int seconds = 100;
  std::string d_tax = "0", c_tax = "0";
};

// Appends the entry to a ledger-shaped table, not yet committed.
inline void append_entry(db::Table& t, const E& e) {
  t.append_blank();
  t.put_date("DATE", e.date);
  t.put_str("NAME", e.name);
  t.put_money("DEBIT", gbp(e.debit));
  t.put_money("CREDIT", gbp(e.credit));
  t.put_money("D_TAX", gbp(e.d_tax));
  t.put_money("C_TAX", gbp(e.c_tax));
  t.put_str("CODE", std::string(1, e.code));
  t.put_str("DETAILS", e.details);
  t.put_str("HOW_PAID", std::string(1, e.how_paid));
  t.put_str("ENTRY_ID", std::string(1, e.id));
  t.put_num("SECONDS", e.seconds);
}

// An archive file at path (replaced) holding the entries, all in state "D" as the archive run
// leaves them.
inline void write_archive(const std::filesystem::path& path, const std::vector<E>& entries) {
  auto t = db::Table::create(path, store::acc_layout());
  for (E e : entries) append_entry(*t, e.st('D'));
  t->close();
}

class LedgerTest : public ClubTest {
 protected:
  LedgerTest() {
    app::reset_run_state();
    term::use_headless();
    set_colour_settings();
    make("PILOTS");
    make("L_FEE");
    const char* classes[][4] = {{"Club", "1", "A", "FULL"},
                                {"Temp", "2", "B", "TRIAL"},
                                {"Club", "1", "C", "RECIP"},
                                {"Temp", "2", "D", "BGA-DAY"}};
    db::Table& lf = *db::areas().table("L_FEE");
    for (char c = 'A'; c <= 'T'; ++c) {
      lf.append_blank();
      lf.put_str("CODE", std::string(1, c));
      if (c <= 'D') {
        const auto& k = classes[c - 'A'];
        lf.put_str("M_TYPE", k[0]);
        lf.put_num("N_TYPE", std::stod(k[1]));
        lf.put_str("MEMBER", k[3]);
      }
    }
    lf.commit();
    make("PARMS");
    db::Table& p = *db::areas().table("PARMS");
    p.append_blank();
    p.put_num("TAX", 20);
    p.commit();
    make("ACC");
    store::set_account_view(acc());
    make("ALLNAME");
    make("DEBTS");
    db::areas().select(1);
  }
  ~LedgerTest() override {
    term::console().keyboard().on_read({});
    app::reset_run_state();
  }

  // A resident table, empty, in its work area with its main index, as its catalogue row says.
  void make(std::string_view alias) {
    const store::TableEntry& e = store::table_entry(alias);
    const auto path = club.path(e.file());
    db::create_table(path, e.layout());
    db::Table& t = db::areas().use(path, e.area);
    if (e.has_index()) t.index_on(e.index.name, db::field_key(t, e.index.key));
  }

  db::Table& acc() { return *db::areas().table("ACC"); }
  db::Table& pilots() { return *db::areas().table("PILOTS"); }
  db::Table& allname() { return *db::areas().table("ALLNAME"); }

  std::uint32_t add(const E& e) {
    db::Table& t = acc();
    append_entry(t, e);
    t.commit();
    return t.recno();
  }
  void credit(const std::string& name, const std::string& amount, char id = 'A') {
    add(E(name).cr(amount).c('x').how('Q').st(id));
  }
  void debit(const std::string& name, const std::string& amount, char id = 'A') {
    add(E(name).dr(amount).c('F').st(id));
  }
  void member(const std::string& name, char code, bool non_memb = false, bool zero_acc = false) {
    db::Table& p = pilots();
    p.append_blank();
    p.put_str("NAME", name);
    p.put_str("MEMB_CODE", std::string(1, code));
    p.put_bool("NON_MEMB", non_memb);
    p.put_bool("ZERO_ACC", zero_acc);
    p.commit();
  }
  // A member (class A) with an e-mail address, postal address lines and membership number.
  void contact(const std::string& name, const std::string& email,
               std::array<std::string, 5> addr = {}, const std::string& number = "") {
    member(name, 'A');
    db::Table& p = pilots();
    p.put_str("EMAIL", email);
    for (std::size_t i = 0; i < 5; ++i) p.put_str("ADDR" + std::to_string(i + 1), addr[i]);
    p.put_str("NUMBER", number);
    p.commit();
  }

  // Entries of a name, in record order, counted or not.
  std::vector<std::uint32_t> entries_of(std::string_view name) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t n = 1; n <= acc().reccount(); ++n)
      if (db::TRIM(acc().rec_at(n).get_str("NAME")) == name) out.push_back(n);
    return out;
  }
  std::string str(std::uint32_t recno, std::string_view field) {
    return db::TRIM(acc().rec_at(recno).get_str(field));
  }
  db::Money money(std::uint32_t recno, std::string_view field) {
    return acc().rec_at(recno).get_money(field);
  }

  // Keys for the program to read from now on.
  term::HeadlessBackend& keys(std::string_view script) {
    term::HeadlessBackend* h = term::console().headless();
    h->add_keys(script);
    return *h;
  }
  std::string screen() const { return term::console().screen().text(); }
  std::string row(int r) const { return term::console().screen().row_text(r); }
  std::string seen_row(int r) const {
    return term::console().headless()->last_screen().row_text(r);
  }
  // Every screen shown while waiting for a key, joined (to find a message that came and went).
  void capture() {
    term::console().keyboard().on_read([this](int k) {
      if (k == term::key::CtrlA) return;
      shots += term::console().screen().text();
    });
  }
  std::string shots;
};

}  // namespace tbk::test
