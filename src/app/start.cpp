#include "app/start.h"

#include "accounts/acc_dup.h"
#include "accounts/archive_run.h"
#include "accounts/archive_visibility.h"
#include "app/acc_check.h"
#include "app/drive_check.h"
#include "app/enter_club.h"
#include "app/quit.h"
#include "app/recovery.h"
#include "app/run_mode.h"
#include "app/tasks.h"
#include "app/welcome.h"
#include "link/import.h"
#include "maint/del_zeros.h"
#include "maint/version.h"
#include "mouse/translator.h"
#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "store/filecheck.h"
#include "store/open_tables.h"
#include "tariff/soaring_unit.h"
#include "ui/colours.h"
#include "ui/guard.h"
#include "ui/settings.h"

namespace tbk::app {

namespace {

db::Table& parms() { return db::areas().require("PARMS"); }

// The settings MAIN makes before anything else.
void create_main_settings() {
  auto& s = ui::settings();
  s.START_COL = term::colour();
  s.FIRST_TIME = true;
  s.COL_EDIT = false;
  for (std::string* c : {&s.HEAD_COL, &s.LABEL_COL, &s.LIST_COL, &s.DATA_COL, &s.MENU_COL,
                         &s.HILITE_COL, &s.MESS_COL, &s.QUE_COL, &s.REPORT_COL, &s.HELP_COL,
                         &s.GET_COL, &s.POINT_COL, &s.FLASH_COL})
    c->clear();
  s.RED_COL = "W+/R";
  s.GREEN_COL = "W+/G";
  s.BLUE_COL = "BG+/N";
  s.YEL_COL = "GR+/N";
}

// The colour table goes back to its defaults once per installation, and again whenever the
// marker is deleted. The marker follows the reset, so a reset cut short is done again.
void reset_colours_once() {
  if (os::find_nocase(os::program_folder(), "CDONE.COL")) return;
  ui::SET_DEF_CO(true);
  os::write_text_file(os::program_folder() / "CDONE.COL", "COLOR_SET_DEF\r\n");
}

// Club name, account view, year window, archives, mouse, soaring unit, working date.
void prepare_session() {
  auto& s = ui::settings();
  std::string name = parms().get_str("NAME");
  if (db::ALLTRIM(name).empty())
    ENTER_CLUB();
  else
    s.CLUB_NAME = db::ALLTRIM(name);

  store::set_account_view(db::areas().require("ACC"));
  db::areas().select("ACC");
  int epoch = os::today().year - 50;
  parms().put_int("EPOCH", epoch);
  parms().commit();
  db::settings().epoch = epoch;

  accounts::LIMITVIS(static_cast<int>(parms().get_int("VISARCS")));

  if (s.LMOUSE) mouse::INITLM(mouse::threshold_for(parms().get_int("M_SENS")));
  if (parms().get_int("SOAR_BASE") == 0) {
    parms().put_int("SOAR_BASE", 1);
    parms().commit();
  }
  s.SYS_DATE = ui::today();
  term::set_colour(s.LIST_COL);
}

// The checks of a normal start, after the import.
void startup_checks() {
  if (!ui::OK(1) || ui::settings().KILL_IMPOR) return;
  term::say_in(21, 29, "   Checking files      ", "W+/N");
  term::inkey(2);
  accounts::AUTOPURGE();
  tariff::CHECK_SOAR();
  ACCCHECK();
  term::say_in(21, 29, "   Checking account    ", "W+/N");
  term::inkey(2);
  accounts::ACCDUP();
  term::clear(21, 29, 21, 55);
}

}  // namespace

// The interrupt key stays with the user: Alt+C (like a stop signal or a closed terminal) ends
// the program at the next key read, with every committed change on disk; Ctrl+C is Esc, so it
// never accepts a form. There is no idle-release facility to switch on: key reads block in the
// terminal and give the time back to the system.
void console_settings() {
  term::console().keyboard().set_typeahead(30);
  term::set_cursor_shape(term::CursorShape::Hidden);
  db::set_date_form("dd/mm/yy");
  db::settings().epoch = os::today().year - 50;
  db::settings().exact = true;
  db::settings().today = [] { return ui::today(); };
  term::entry_settings().confirm = false;
  term::entry_settings().bell = false;
}

int MAIN() {
  create_main_settings();
  // A root folder is refused before the table check could write anything into it.
  if (!refuse_root_folder()) return 1;
  // The ledger is put back before the table check reads it: a run killed half-way through
  // writing ACC.DBF leaves a file the check would refuse, and the copy is the good one.
  recover_link();
  recover_archive();
  // Empty files go first, so that a table left at zero bytes by a failure is made anew.
  maint::DEL_ZEROS();
  store::FILECHECK(term::console().is_colour());
  store::OPEN_DBF_N();
  if (!DRIVE_CHEC()) return 1;
  reset_colours_once();
  ui::INIT_COL_V();
  prepare_session();
  if (link::START_IMPO()) {
    WELCOME();
    startup_checks();
    for (;;) {
      TASKS();
      if (quit_dialogue()) break;
    }
  }
  term::set_cursor_shape(term::CursorShape::Normal);
  GOODBYE();
  return 0;
}

int C_LOG(std::optional<std::string_view> argument) {
  console_settings();
  auto& s = ui::settings();
  s.LMOUSE = true;
  s.LINKPATH.clear();
  s.VER_NUMB = maint::PVDR(1);
  s.XTIME = 0.02;
  s.SYS_DATE = ui::today();
  s.CLUB_NAME.clear();
  apply_run_mode(run_mode_of(argument));
  if (run_mode_of(argument) == RunMode::Normal) {
    WELCOME();
    term::inkey(0.2);
  }
  return MAIN();
}

}  // namespace tbk::app
