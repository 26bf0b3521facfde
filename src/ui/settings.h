// The program-wide settings: values made at start-up and read or changed by every screen.
//
// One plain struct, one instance, reachable through settings(). Members carry the names the
// rest of the program uses for them. Each subsystem adds its own members here rather than
// keeping globals of its own. reset_settings() puts every member back to its initial value
// (tests call it between cases).
#pragma once

#include <string>
#include <vector>

#include "platform/db/xbase.h"

namespace tbk::ui {

struct Settings {
  // Run mode, for the whole run.
  bool LOOK = false;        // browse mode: nothing may be changed
  bool KILL_IMPOR = false;  // no-link mode: data entry allowed, no link
  bool LMOUSE = true;       // the mouse translator is used

  std::string LINKPATH;          // folder of the link files on the link drive; empty = root
  std::string VER_NUMB = "084";  // version text, shown on the welcome screen and in footers
  double XTIME = 0.02;           // seconds; the short wait with which boxes flush the keyboard
  db::Date SYS_DATE;             // working date of the day reports; today at start-up
  std::string CLUB_NAME;         // trimmed club name of the parameter record

  // The identification files that the maker's other link programs leave in a floppy's root: a
  // disk holding one of them belongs to another program's link.
  std::vector<std::string> other_link_ids = {"FRL.ID", "LOG.ID", "MEMB.ID", "TUG.ID"};

  std::string START_COL;   // the colour in force when the program started
  bool FIRST_TIME = true;  // the flying-log browser has not yet built its colours
  bool COL_EDIT = false;   // list colours changed or the scheme reset since then

  // The configurable colours, filled from the colour table.
  std::string HEAD_COL, LABEL_COL, LIST_COL, DATA_COL, MENU_COL, HILITE_COL, MESS_COL, QUE_COL,
      REPORT_COL, HELP_COL, GET_COL, POINT_COL, FLASH_COL;

  // The fixed colours.
  std::string RED_COL = "W+/R";  // warnings and questions
  std::string GREEN_COL = "W+/G";
  std::string BLUE_COL = "BG+/N";
  std::string YEL_COL = "GR+/N";
};

Settings& settings();
// Every member back to its initial value; SYS_DATE becomes today.
void reset_settings();
// Today's date from the program's clock, as an xBase date.
db::Date today();

}  // namespace tbk::ui
