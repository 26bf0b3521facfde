// A program folder with the tables the flying-log screens use: the ledger fixture's tables plus
// the working flying log C_LOG, the aircraft list GLIDERS, the receipts Q_LST, the duty log
// KEEPER and the sundry sales SALES; builders for flights, receipts and monthly files; the
// report files read back as lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "accounts/ledger_fixture.h"
#include "app/wiring.h"
#include "platform/db/utils.h"
#include "store/layouts.h"
#include "ui/settings.h"

namespace tbk::test {

// The Saturday most fixtures fly on.
inline const db::Date kFlyDay = db::Date::from_ymd(2023, 8, 12);

// One flight: F().reg("K21").p1("BLOGGS,FRED").fees("5.00", "2.00").paid('S').
struct F {
  F& reg(std::string v) { return set(glider, v); }
  F& p1(std::string v) { return set(pilot1, v); }
  F& p2(std::string v) { return set(pilot2, v); }
  F& pays(std::string v) { return set(payer, v); }
  F& cls(std::string v) { return set(klass, v); }
  F& launch(std::string v) { return set(type, v); }
  F& tug(std::string v) { return set(towed_by, v); }
  F& times(std::string u, std::string d) {
    up = std::move(u);
    dn = std::move(d);
    return *this;
  }
  F& fees(std::string l, std::string s, std::string t = "0") {
    l_f = std::move(l);
    s_f = std::move(s);
    tax = std::move(t);
    return *this;
  }
  F& paid(char v) {
    how = v;
    return *this;
  }
  F& incomplete() {
    done = false;
    return *this;
  }
  F& details(std::string v) { return set(remark, v); }
  F& kms(int v) {
    km = v;
    return *this;
  }
  F& on(db::Date v) {
    date = v;
    return *this;
  }

  std::string glider = "K21", pilot1 = "BLOGGS,FRED", pilot2, payer, klass = "FULL", type = "WINCH",
              towed_by, up = "1000", dn = "1010", l_f = "5.00", s_f = "0", tax = "0", remark;
  char how = ' ';
  bool done = true;
  int km = 0;
  db::Date date = kFlyDay;

 private:
  F& set(std::string& field, std::string& v) {
    field = std::move(v);
    return *this;
  }
};

class FlyLogTest : public LedgerTest {
 protected:
  FlyLogTest() {
    make("C_LOG");
    make("GLIDERS");
    make("Q_LST");
    make("KEEPER");
    make("SALES");
    ui::settings().CLUB_NAME = "DOWNLAND GLIDING CLUB";
    ui::settings().SYS_DATE = kFlyDay;
    db::settings().epoch = 1973;  // the two-digit-year window that start-up sets
    db::areas().select(1);
  }

  db::Table& c_log() { return *db::areas().table("C_LOG"); }

  static void put_flight(db::Table& t, const F& f) {
    t.append_blank();
    t.put_date("DATE", f.date);
    t.put_str("GLIDER", f.glider);
    t.put_str("P1", f.pilot1);
    t.put_str("P2", f.pilot2);
    t.put_str("WHO_PAYS", f.payer.empty() ? f.pilot1 : f.payer);
    t.put_str("CLASS", f.klass);
    t.put_str("LAUNCH", f.type);
    t.put_str("TUG", f.towed_by);
    t.put_str("UP", f.up);
    t.put_str("DN", f.dn);
    t.put_money("L_F", gbp(f.l_f));
    t.put_money("S_F", gbp(f.s_f));
    t.put_money("TAX", gbp(f.tax));
    t.put_str("PAID", std::string(1, f.how));
    t.put_bool("DONE", f.done);
    t.put_str("DETAILS", f.remark);
    t.put_num("KMS", f.km);
    t.commit();
  }
  // A flight in the working log.
  void fly(const F& f) { put_flight(c_log(), f); }
  // A monthly file in the program folder holding these flights.
  void month_file(std::string_view name, const std::vector<F>& flights) {
    auto t = db::Table::create(club.path(name), store::c_log_layout());
    for (const F& f : flights) put_flight(*t, f);
    t->close();
  }
  void receipt(std::string name, std::string amount, char code, db::Date day = kFlyDay) {
    db::Table& q = *db::areas().table("Q_LST");
    q.append_blank();
    q.put_date("DATE", day);
    q.put_str("NAME", name);
    q.put_money("AMOUNT", gbp(amount));
    q.put_str("CODE", std::string(1, code));
    q.commit();
  }
  void aircraft(std::string reg, std::string type, char letter, bool start_and_end = false) {
    db::Table& g = *db::areas().table("GLIDERS");
    g.append_blank();
    g.put_str("G_NUM", reg);
    g.put_str("G_TYPE", type);
    g.put_str("DESC", std::string(1, letter));
    g.put_bool("HOB_SE", start_and_end);
    g.commit();
  }

  // A report file's lines as written: the text after each CR LF.
  std::vector<std::string> report(std::string_view name) const {
    const std::string text = club.read(name);
    std::vector<std::string> lines;
    std::size_t at = text.find("\r\n");
    while (at != std::string::npos) {
      const std::size_t next = text.find("\r\n", at + 2);
      lines.push_back(
          text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
      at = next;
    }
    return lines;
  }
  // The lines of a report that contain the text.
  std::vector<std::string> lines_with(std::string_view name, std::string_view text) const {
    std::vector<std::string> out;
    for (const std::string& l : report(name))
      if (l.find(text) != std::string::npos) out.push_back(l);
    return out;
  }
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }
  std::size_t keys_left() const { return term::console().headless()->keys_left(); }
};

}  // namespace tbk::test
