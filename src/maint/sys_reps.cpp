/*
 * Runs the report picked from a menu, taking texts and actions from the same rows so that they
 * cannot get out of step.
 */
#include "maint/sys_reps.h"

#include <string>

#include "maint/setup_summary.h"
#include "maint/version.h"
#include "ui/menu_box.h"
#include "ui/settings.h"

namespace tbk::maint {

namespace {

void version_details() { PVDR(); }

}  // namespace

std::vector<SysRepsRow> sys_reps_menu() {
  return {
      {"Program Version Details", version_details},
      {"System Setup", SETUP_SUMM},
  };
}

void SYS_REPS() {
  const std::vector<SysRepsRow> rows = sys_reps_menu();
  const std::vector<std::string> items = ui::menu_texts(rows);
  int item = 1;
  for (;;) {
    item = ui::MENU_BOX(10, 20, 40, static_cast<int>(items.size()), ui::settings().MENU_COL, items,
                        "SYSTEM REPORTS", true, item);
    if (item == 0) return;
    // MENU_BOX counts from 1 and the rows from 0: item 2 runs rows[1], SETUP_SUMM.
    rows[static_cast<std::size_t>(item - 1)].action();
  }
}

}  // namespace tbk::maint
