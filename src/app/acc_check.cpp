/*
 * Marks undated ledger entries as deleted in one pass, then packs the table once the batch has
 * ended.
 */
#include "app/acc_check.h"

#include "platform/db/areas.h"

namespace tbk::app {

int ACCCHECK() {
  db::AreaGuard keep_area;
  db::Table& acc = db::areas().require("ACC");
  db::areas().select("ACC");
  int marked = 0;
  {
    db::Table::Batch batch(acc);
    for (acc.go_top(); !acc.eof(); acc.skip()) {
      // Entries already marked are not counted, and alone they do not cause a pack.
      if (acc.get_date("DATE").empty() && !acc.deleted()) {
        acc.delete_rec();
        ++marked;
      }
    }
  }
  if (marked > 0) acc.pack();
  acc.go_top();
  return marked;
}

}  // namespace tbk::app
