/*
 * Shows a two-item menu and runs the screen picked, returning to the menu with that item still
 * selected until the choice is 0. Whether a name was given settles both the first item's wording
 * and the choice between CURR1 and CURR.
 */
#include "flylog/fly_logs.h"

#include <string>
#include <vector>

#include "flylog/recent_flying.h"
#include "flylog/review.h"
#include "platform/db/xbase.h"
#include "ui/menu_box.h"
#include "ui/settings.h"

namespace tbk::flylog {

void FLY_LOGS(std::optional<std::string_view> name) {
  const std::vector<std::string> items = {
      name ? "For " + db::ALLTRIM(*name) : std::string("Personal"), "Daily Flying Log Browser"};
  int item = 1;
  for (;;) {
    item = ui::MENU_BOX(10, 15, 50, 3, ui::settings().MENU_COL, items, "FLYING LOGS?", true, item);
    if (item == 0) return;
    if (item == 2)
      REVIEW_LOG();
    else if (name)
      CURR1(*name);
    else
      CURR();
  }
}

}  // namespace tbk::flylog
