// A club with every table made and open, a link drive D: (its link folder D:\VNTRL_T), the
// headless screen, and builders for ledger entries on either side of the link.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "link/link_files.h"
#include "platform/db/areas.h"
#include "platform/db/table.h"
#include "platform/db/utils.h"
#include "platform/db/xbase.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "store/filecheck.h"
#include "store/layouts.h"
#include "store/open_tables.h"
#include "support/temp_club.h"
#include "ui/settings.h"
#include "ui/ui_fixture.h"

namespace tbk::test {

inline const std::string kClub = "TEST GLIDING CLUB";

// One ledger entry: Entry{"SMITH,JOHN"}.cr(1000).id('L').
struct Entry {
  std::string name;
  long debit = 0, credit = 0;  // pence
  long d_tax = 0, c_tax = 0;
  std::string details = "Flying";
  char how = ' ';
  char code = 'T';
  char id = 'L';
  int seconds = 100;
  db::Date date = db::Date::from_ymd(2023, 8, 12);
  Entry& dr(long p) {
    debit = p;
    return *this;
  }
  Entry& cr(long p) {
    credit = p;
    code = 't';
    how = 'S';
    return *this;
  }
  Entry& st(char v) {
    id = v;
    return *this;
  }
  Entry& sec(int v) {
    seconds = v;
    return *this;
  }
  Entry& det(std::string v) {
    details = std::move(v);
    return *this;
  }
  Entry& dtax(long p) {
    d_tax = p;
    return *this;
  }
};

inline void put_entry(db::Table& t, const Entry& e) {
  t.append_blank();
  t.put_date("DATE", e.date);
  t.put_str("NAME", e.name);
  t.put_money("DEBIT", db::Money::from_pence(e.debit));
  t.put_money("D_TAX", db::Money::from_pence(e.d_tax));
  t.put_money("CREDIT", db::Money::from_pence(e.credit));
  t.put_money("C_TAX", db::Money::from_pence(e.c_tax));
  t.put_str("DETAILS", e.details);
  t.put_str("HOW_PAID", std::string(1, e.how));
  t.put_str("CODE", std::string(1, e.code));
  t.put_str("ENTRY_ID", std::string(1, e.id));
  t.put_int("SECONDS", e.seconds);
  t.commit();
}

// "NAME|DEBIT|CREDIT|ID|SECONDS" with the name and amounts trimmed.
inline std::string entry_text(const db::Rec& r) {
  return db::TRIM(r.get_str("NAME")) + "|" + db::ALLTRIM(r.get_str("DEBIT")) + "|" +
         db::ALLTRIM(r.get_str("CREDIT")) + "|" + r.get_str("ENTRY_ID") + "|" +
         db::ALLTRIM(r.get_str("SECONDS"));
}

class LinkTest : public ClubTest {
 public:
  LinkTest() {
    app::reset_run_state();
    term::use_headless();
    set_colour_settings();
    db::settings().exact = true;
    // As the program's console settings: a full field is left without Enter.
    term::entry_settings().confirm = false;
    term::entry_settings().bell = false;
    db::settings().today = [] { return ui::today(); };
    drive = club.map_drive('D');
    store::FILECHECK();
    store::OPEN_DBF_N();
    db::Table& p = *db::areas().table("PARMS");
    p.go_to(1);
    p.put_str("NAME", kClub);
    p.put_str("DRV_LET", "D");
    p.commit();
  }
  ~LinkTest() override {
    term::console().keyboard().on_read({});
    app::reset_run_state();
  }

  void keys(std::string_view script) { term::console().headless()->add_keys(script); }
  std::size_t keys_left() const { return term::console().headless()->keys_left(); }
  // Every screen the user saw when a key was read.
  void capture_at_keys() {
    term::console().keyboard().on_read([this](int k) {
      if (k != term::key::CtrlA) shots.push_back(term::console().screen().text());
    });
  }
  bool shot_with(std::string_view text) const {
    for (const auto& s : shots)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> shots;

  // The link folder D:\VNTRL_T, made as a treasurer link (T.ID) unless told otherwise.
  fs::path link_dir(bool with_t_id = true) {
    fs::path f = drive / "VNTRL_T";
    fs::create_directories(f);
    if (with_t_id) os::write_text_file(f / "T.ID", link::id_text());
    return f;
  }
  void on_link(std::string_view name, std::string_view text) {
    os::write_text_file(link_dir(false) / std::string(name), text);
  }
  bool link_has(std::string_view name) {
    return os::file_exists(drive / "VNTRL_T" / std::string(name));
  }
  std::string link_text(std::string_view name) {
    return os::read_file(drive / "VNTRL_T" / std::string(name));
  }

  db::Table& acc() { return *db::areas().table("ACC"); }
  void local(const Entry& e) { put_entry(acc(), e); }

  // A table in the link folder with these entries (ACC layout unless told).
  void link_ledger(const std::vector<Entry>& entries, std::string_view name = "ACC.DBF") {
    auto t = db::Table::create(link_dir(false) / std::string(name), store::acc_layout());
    for (const Entry& e : entries) put_entry(*t, e);
    t->close();
  }
  void link_table(std::string_view name, const db::Layout& layout, int rows = 1) {
    auto t = db::Table::create(link_dir(false) / std::string(name), layout);
    for (int i = 0; i < rows; ++i) t->append_blank();
    t->close();
  }

  // The whole ledger in record order, filter lifted.
  std::vector<std::string> ledger() {
    db::Table& a = acc();
    std::vector<std::string> out;
    for (std::uint32_t i = 1; i <= a.reccount(); ++i) out.push_back(entry_text(a.rec_at(i)));
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path drive;
};

}  // namespace tbk::test
