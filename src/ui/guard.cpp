/*
 * Answers from the LOOK setting whether data may be changed, with or without telling the user.
 */
#include "ui/guard.h"

#include "ui/msg_box.h"
#include "ui/settings.h"

namespace tbk::ui {

bool OK() {
  if (!settings().LOOK) return true;
  MSG_BOX(10, 23, settings().RED_COL, "! Program in Browse Mode !", 2);
  return false;
}

bool OK(int /*quiet*/) { return !settings().LOOK; }

}  // namespace tbk::ui
