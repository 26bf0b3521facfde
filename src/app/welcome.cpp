/*
 * Draws the opening screen in a frame of 25 rows by 80 columns, with a fixed upper part and a
 * lower part chosen by the run mode. The no-link setting is tested before the browse setting, so
 * with both on only the no-link notices appear.
 */
#include "app/welcome.h"

#include "platform/db/xbase.h"
#include "platform/os/clock.h"
#include "platform/term/console.h"
#include "ui/settings.h"

namespace tbk::app {

using db::PADC;

std::string maker_notice(int year) {
  return "Copyright (C) Vantrel Software 1993-" + std::to_string(year);
}

void WELCOME() {
  const auto& s = ui::settings();
  term::clear_screen();
  term::box(0, 0, 24, 79, term::kFrameSingle);
  // Padding to 78 fills columns 1 to 78, just inside the side lines of the frame.
  term::say_in(1, 1, PADC(s.CLUB_NAME, 78), "GR+/N");
  term::say_in(2, 1, PADC("Vantrel  Tollbook  Version " + s.VER_NUMB, 78), "GR+/N");
  term::say(3, 1, PADC(maker_notice(os::today().year), 78));
  term::say(6, 1, PADC("Telephone  01632 960 418", 78));
  term::say(7, 1, PADC("E-mail  support@vantrel.example", 78));
  term::say(8, 1, PADC("Web  www.vantrel.example", 78));
  if (s.KILL_IMPOR) {
    term::say_in(1, 65, " NO LINK MODE ", "W+/R");
    term::say_in(15, 10, PADC("No 'data-link' mode.   Data entries may be made", 60), "W+/G");
    term::say_in(16, 10, PADC("Run later in normal mode if you enter any data", 60), "W+/G");
    term::say_in(21, 29, " Hit a key to continue ", "W+/N");
    term::inkey(0);
    // The prompt covers columns 29 to 51, so this removes it and leaves the notices standing.
    term::clear(21, 29, 21, 55);
  } else if (s.LOOK) {
    term::say_in(1, 66, " BROWSE MODE ", "W+/B");
  } else {
    term::say(10, 10, PADC("BROWSE MODE:-        Run TBK.EXE /B", 60));
    term::say(11, 10, PADC("NO DATA LINK MODE:-  Run TBK.EXE /F", 60));
    term::say_in(13, 10, PADC("Mode Options:- Omit data-link at startup", 60), "W+/G");
  }
  term::clear_keys();
}

}  // namespace tbk::app
