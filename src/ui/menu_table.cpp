/*
 * Puts up the three-second notice shared by unbuilt menu items.
 */
#include "ui/menu_table.h"

#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::ui {

void not_available() { MSG_BOX(10, 10, settings().MESS_COL, "Not available yet", 3); }

}  // namespace tbk::ui
