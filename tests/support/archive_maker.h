// A club's whole ledger history cut into archives the way the archive run leaves them, for
// tests and benchmarks of the readers of the archives.
//
//   make_archives("HISTORY.DBF", {cut1, cut2}, club_folder);
//
// HISTORY.DBF holds every entry of the club's life (ledger layout). For each cut day, in order,
// an archive _A000001.DBF, _A000002.DBF ... is written with the brought-forward entries that
// opened its period and every entry dated up to the cut day not yet archived, all marked "D";
// each name whose archive records sum to a balance other than 0 gets a brought-forward entry
// ("Balance B/fwd", HOW_PAID "S", CODE "x", dated the cut day) for the next period. The live
// ledger ACC.DBF then holds the last brought-forward entries (state "A") and the later
// entries as they were; with keep_marked also the last archive's entries, still marked "D"
// (waiting for the link, as after a real run).
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/table.h"
#include "platform/db/xbase.h"
#include "store/layouts.h"

namespace tbk::test {

inline void make_archives(const std::filesystem::path& history, const std::vector<db::Date>& cuts,
                          const std::filesystem::path& folder, bool keep_marked = false) {
  namespace fs = std::filesystem;
  const auto src = db::Table::open(history, db::Table::Mode::ReadOnly);
  struct Row {
    db::Date date;
    std::uint32_t recno;
  };
  std::vector<Row> rows;
  for (std::uint32_t n = 1; n <= src->reccount(); ++n)
    rows.push_back({src->rec_at(n).get_date("DATE"), n});
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.date < b.date; });

  const int id_field = src->field_index("ENTRY_ID");
  std::map<std::string, db::Money> carried;  // the brought-forward balances of the next period
  db::Date carried_on;
  std::size_t next = 0;
  std::vector<std::string> last_archive;  // raw records of the last archive
  const auto put_carried = [&](db::Table& t, char id) {
    for (const auto& [name, balance] : carried) {
      t.append_blank();
      t.put_date("DATE", carried_on);
      t.put_str("NAME", name);
      t.put_money(balance > db::Money() ? "CREDIT" : "DEBIT",
                  balance > db::Money() ? balance : -balance);
      t.put_str("DETAILS", "Balance B/fwd");
      t.put_str("HOW_PAID", "S");
      t.put_str("CODE", "x");
      t.put_str("ENTRY_ID", std::string(1, id));
      t.put_num("SECONDS", 1);
    }
  };
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    const auto arc =
        db::Table::create(folder / fmt::format("_A{:06d}.DBF", k + 1), store::acc_layout());
    {
      db::Table::Batch batch(*arc);
      put_carried(*arc, 'D');
      for (; next < rows.size() && rows[next].date <= cuts[k]; ++next) {
        arc->append_raw(std::string_view(src->record_bytes(rows[next].recno),
                                         static_cast<std::size_t>(src->record_length())));
        arc->put_str(id_field, "D");
      }
    }
    std::map<std::string, db::Money> sums;
    last_archive.clear();
    for (std::uint32_t n = 1; n <= arc->reccount(); ++n) {
      const db::Rec r = arc->rec_at(n);
      sums[r.get_str("NAME")] += r.get_money("CREDIT") - r.get_money("DEBIT");
      last_archive.emplace_back(r.bytes(), static_cast<std::size_t>(arc->record_length()));
    }
    carried.clear();
    for (const auto& [name, sum] : sums)
      if (sum != db::Money()) carried[name] = sum;
    carried_on = cuts[k];
    arc->close();
  }
  const auto live = db::Table::create(folder / "ACC.DBF", store::acc_layout());
  db::Table::Batch batch(*live);
  if (keep_marked)
    for (const std::string& raw : last_archive) live->append_raw(raw);
  put_carried(*live, 'A');
  for (; next < rows.size(); ++next)
    live->append_raw(std::string_view(src->record_bytes(rows[next].recno),
                                      static_cast<std::size_t>(src->record_length())));
}

}  // namespace tbk::test
