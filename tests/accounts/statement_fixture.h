// The ledger fixture with what statements read besides the ledger: the club's name and address
// in PARMS, a fixed working date, monthly flying-log files, and the report file read back as
// lines. LPT1 prints to OUT.PRN in the program folder.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ledger_fixture.h"
#include "platform/db/utils.h"
#include "platform/term/cp437.h"
#include "store/layouts.h"
#include "store/monthly_files.h"
#include "support/scoped_env.h"
#include "ui/report_file.h"

namespace tbk::test {

inline db::Date aug(int day) { return db::Date::from_ymd(2023, 8, day); }

// One flight of a monthly file.
struct Flight {
  db::Date date;
  std::string who_pays, p1 = "", p2 = "";
  std::string glider = "K21", launch = "WINCH", up = "1000", dn = "1012";
  std::string l_f = "9.50", s_f = "2.40";
};

class StatementTest : public LedgerTest {
 protected:
  StatementTest() {
    ui::settings().CLUB_NAME = "DEMO GLIDING CLUB";
    ui::settings().SYS_DATE = aug(15);
    db::Table& p = *db::areas().table("PARMS");
    p.go_to(1);
    p.put_str("NAME", "Demo Gliding Club");
    p.put_str("ADDR1", "The Airfield");
    p.put_str("ADDR2", "Long Lane");
    p.put_str("ADDR3", "Upton");
    p.put_str("ADDR4", "UP1 2AB");
    p.put_str("ADDR5", "Tel 01234 567890");
    p.commit();
  }

  void member_with_address(const std::string& name, char code) {
    member(name, code);
    db::Table& p = pilots();
    p.put_str("ADDR1", "1 High Street");
    p.put_str("ADDR2", "Upton");
    p.put_str("ADDR3", "Shire");
    p.put_str("ADDR4", "UP1 3CD");
    p.put_str("PHONE", "01234 111222");
    p.put_str("EMAIL", "fred@example.org");
    p.commit();
  }

  // Adds a flight to its monthly file, which is made when missing.
  void flight(const Flight& f) {
    const auto path = club.path(store::monthly_file_name(f.date));
    if (!std::filesystem::exists(path)) db::create_table(path, store::c_log_layout());
    auto t = db::Table::open(path);
    t->append_blank();
    t->put_date("DATE", f.date);
    t->put_str("WHO_PAYS", f.who_pays);
    t->put_str("P1", f.p1.empty() ? f.who_pays : f.p1);
    t->put_str("P2", f.p2);
    t->put_str("GLIDER", f.glider);
    t->put_str("LAUNCH", f.launch);
    t->put_str("UP", f.up);
    t->put_str("DN", f.dn);
    t->put_money("L_F", gbp(f.l_f));
    t->put_money("S_F", gbp(f.s_f));
    t->put_bool("DONE", true);
    t->close();
  }

  // A report file's lines: every line is written as CR LF + text, so the first CR LF opens the
  // first line.
  std::vector<std::string> report(std::string_view file) const {
    std::string text = club.read(file);
    std::vector<std::string> out;
    if (text.rfind("\r\n", 0) != 0) return {"(no leading CR LF)"};
    for (std::size_t at = 2;;) {
      const std::size_t next = text.find("\r\n", at);
      out.push_back(text.substr(at, next - at));
      if (next == std::string::npos) return out;
      at = next + 2;
    }
  }

  // A golden file of tests/accounts/golden (UTF-8, LF lines), as lines.
  static std::vector<std::string> golden(std::string_view name) {
    std::ifstream in(std::filesystem::path(TBK_SOURCE_DIR) / "tests/accounts/golden" /
                     std::string(name));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // Compares a report file with a golden file line by line, each line in UTF-8.
  void expect_golden(std::string_view file, std::string_view golden_name) const {
    std::vector<std::string> got;
    for (const std::string& l : report(file)) got.push_back(term::cp437_to_utf8(l));
    const std::vector<std::string> want = golden(golden_name);
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i)
      EXPECT_EQ(i < got.size() ? got[i] : "(missing)", i < want.size() ? want[i] : "(missing)")
          << golden_name << " line " << i + 1;
  }

  ScopedEnv lpt1{"TBK_PRINT_LPT1", "cat > OUT.PRN"};
};

}  // namespace tbk::test
