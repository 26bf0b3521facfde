// The debt analysis's walk done the slow, literal way, as the reference the program's walk is
// compared with: the visible ledger copied to "_A999999.DBF", the "_A*.DBF" files taken newest
// first by their number, each opened with a temporary name index DAN, the member's entries
// sought, recoded by FIX_RF as they are read, their days taken newest first, then the entries
// from the debt date added to groups named by the code table itself.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/ledger.h"
#include "accounts/tables.h"
#include "debts/debt_anal.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/db/utils.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "ui/seek.h"

namespace tbk::test {

inline debts::DebtFigures part_walk(std::string_view name) {
  using db::Money;
  namespace fs = std::filesystem;
  const fs::path folder = os::program_folder();
  debts::DebtFigures fig;
  fig.balance = accounts::GET_BAL(name);
  db::AreaGuard keep_area;
  db::copy_to(accounts::acc(), folder / "_A999999.DBF");
  std::vector<std::string> files;
  for (const os::DirEntry& e : os::list_folder(folder, "_A*.DBF")) files.push_back(e.name);
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    return db::VAL(a.substr(2, 6)) > db::VAL(b.substr(2, 6));
  });

  struct Item {
    db::Date date;
    char code;
    std::string details;
    Money debit, credit, d_tax, c_tax;
  };
  const auto is_bfwd = [](const Item& e) {
    return e.code == 'x' && e.details.substr(0, 13) == "Balance B/fwd";
  };
  const auto add = [&](const Item& e) {
    const Money amount = e.credit - e.debit;
    const std::string_view charges[] = {"FCNX", "SOV", "M"};
    const std::string_view payments[] = {"ncdfet", "gkosv", "mhi"};
    for (int g = 0; g < 3; ++g) {
      if (charges[g].find(e.code) != std::string_view::npos) {
        fig.charges[2 * g + (e.d_tax != Money() ? 1 : 0)] -= amount;
        return;
      }
      if (payments[g].find(e.code) != std::string_view::npos) {
        fig.payments[2 * g + (e.c_tax != Money() ? 1 : 0)] += amount;
        return;
      }
    }
    if (is_bfwd(e)) return;
    if (e.code >= 'a' && e.code <= 'z')
      fig.unallocated += amount;
    else
      fig.unaccounted += amount;
  };

  Money running = fig.balance;
  for (const std::string& file : files) {
    try {
      db::areas().use_new(folder / file);
    } catch (const std::exception&) {
      break;
    }
    db::Table& t = db::areas().current();
    t.index_on("DAN", db::field_key(t, "NAME"));
    std::vector<Item> mine;
    if (ui::SEEKEXACT(name)) {
      while (!t.eof() && t.get_str("NAME") == accounts::name15(name)) {
        accounts::FIX_RF();
        mine.push_back({t.get_date("DATE"), t.get_str("CODE")[0], t.get_str("DETAILS"),
                        t.get_money("DEBIT"), t.get_money("CREDIT"), t.get_money("D_TAX"),
                        t.get_money("C_TAX")});
        t.skip();
      }
    }
    db::areas().close();
    if (mine.empty()) break;
    std::map<db::Date, Money, std::greater<>> days;
    for (const Item& e : mine) days[e.date] += is_bfwd(e) ? Money() : e.credit - e.debit;
    db::Date from = days.rbegin()->first;
    for (const auto& [day, movement] : days) {
      running -= movement;
      if (running >= Money()) {
        fig.found = true;
        fig.since = day;
        fig.credit_before = running;
        from = day;
        break;
      }
    }
    for (const Item& e : mine)
      if (e.date >= from) add(e);
    if (fig.found) break;
  }
  os::erase_file(folder / "_A999999.DBF");
  return fig;
}

}  // namespace tbk::test
