/*
 * Answers from the LOOK flag whether changes are allowed, with a message or, given an int,
 * silently.
 */
#include "app/guard.h"

#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::app {

bool OK() {
  if (!ui::settings().LOOK) return true;
  ui::MSG_BOX(10, 23, ui::settings().RED_COL, "! Program in Browse Mode !", 2);
  return false;
}

bool OK(int /*quiet*/) { return !ui::settings().LOOK; }

}  // namespace tbk::app
