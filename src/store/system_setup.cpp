/*
 * Runs the System Setup menu over the parameter record. SET_SYSTEM redraws the stored values, lets
 * MENU_BOX pick an item, runs that row's action and commits, until the choice is 0. Small switches
 * are flipped in place here, while the mouse and address entries have screens of their own that
 * store their own results. The club-name form and the mouse restart go through the hooks, which
 * may be empty.
 */
#include "store/system_setup.h"

#include <array>
#include <string>
#include <vector>

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/entry_form.h"
#include "store/drive_setup.h"
#include "store/parms_record.h"
#include "ui/anykey.h"
#include "ui/colour_setup.h"
#include "ui/field_colours.h"
#include "ui/guard.h"
#include "ui/menu_box.h"
#include "ui/settings.h"
#include "ui/tones.h"

namespace tbk::store {

namespace {

using db::PADC;
using db::STR;
using term::say_in;

// The one-tick 200 Hz tone that marks the sound being switched off.
constexpr std::array<term::Note, 1> kSoundOff{{{200, 1}}};

// Values sit at fixed rows beside the menu, item n on row 13 + n: the link drive, item 2, on row
// 15 and the interest switch, item 8, on row 21. A new or moved item needs these rows changed.
void show_system_values() {
  const ui::Settings& s = ui::settings();
  db::Table& p = parms_record();
  // A blank letter keeps its place, so the colon stays in its column.
  say_in(15, 52, db::PADR(p.get_str("DRV_LET"), 1) + ":", s.DATA_COL);
  // Blanked when off, so a switch from on to off does not leave the note behind.
  say_in(15, 55, p.get_str("AUTOSET") == "Y" ? "Auto set ON" : "           ", s.DATA_COL);
  say_in(16, 52, p.get_bool("SOUND") ? "ON " : "OFF", s.DATA_COL);
  say_in(17, 52, "MICKEYS:    " + STR(static_cast<double>(p.get_int("M_SENS")), 2), s.DATA_COL);
  // L_SPARE1 is a negative flag: true means that report files are not copied, hence "No".
  say_in(20, 52, p.get_bool("L_SPARE1") ? "No " : "Yes", s.DATA_COL);
  say_in(21, 52, p.get_str("LINT") == "Y" ? "Yes" : "No ", s.DATA_COL);
}

void link_drive() {
  db::Table& p = parms_record();
  // The letter is stored first, so that DRIVE_MSG is given the setting as the record now holds it.
  p.put_str("DRV_LET", GET_DL(p.get_str("DRV_LET")));
  DRIVE_MSG(p.get_str("DRV_LET"));
  ui::GOODTONE();
}
// With 10, 10 the entry lands on row 17, column 64, right over the figure that show_system_values
// prints after the 12 characters of "MICKEYS:    ".
void mouse_sensitivity() { MOUSE_SENS(10, 10); }
void club_name() { parms_hooks().ENTER_CLUB(); }
void report_copies() {
  db::Table& p = parms_record();
  p.put_bool("L_SPARE1", !p.get_bool("L_SPARE1"));
  ui::GOODTONE();
}
void interest_on_debts() {
  db::Table& p = parms_record();
  // Anything other than "Y" counts as off, so a blank or an odd value turns to "Y" at the first
  // flip.
  p.put_str("LINT", p.get_str("LINT") == "Y" ? " " : "Y");
  ui::GOODTONE();
}

}  // namespace

std::vector<SystemSetupRow> system_setup_menu() {
  return {
      {"Colour Scheme Setup", ui::SET_COLOR},
      {"Data Link Drive", link_drive},
      {"Sound prompts ON/OFF", SOUNDONOFF},
      {"Mouse Sensitivity", mouse_sensitivity},
      {"Club Name", parms_hooks().ENTER_CLUB ? club_name : ui::not_built<SystemSetupAction>},
      {"Treasurer's Address", CLUB_ADDRE},
      {"Copy report files to link media", report_copies},
      {"Impose interest on debtors", interest_on_debts},
  };
}

void SET_SYSTEM() {
  term::ScreenGuard guard(0, 0, term::kRows - 1, term::kCols - 1);
  const ui::Settings& s = ui::settings();
  term::set_colour(s.MENU_COL);
  term::clear(10, 10, 23, 70);
  term::box(10, 10, 23, 70, term::kFrameSingle);
  say_in(11, 11, PADC("System Setup  (ESC exits)", 59), s.HEAD_COL);
  const std::vector<SystemSetupRow> rows = system_setup_menu();
  const std::vector<std::string> items = ui::menu_texts(rows);
  int choice = 1;
  for (;;) {
    show_system_values();
    choice = ui::MENU_BOX(13, 11, 39, 8, s.MENU_COL, items, "-", true, choice);
    if (choice == 0) break;
    rows[static_cast<std::size_t>(choice) - 1].action();
    // The link drive and the two switches only put their fields; this commit is what completes
    // them.
    parms_record().commit();
  }
}

void SOUNDONOFF() {
  db::Table& p = parms_record();
  if (p.get_bool("SOUND")) {
    // The tone is played before SOUND is cleared, and in the other branch GOODTONE follows the
    // setting of it, so both are called while SOUND is true.
    term::play("SOUNDOFF", kSoundOff);
    p.put_bool("SOUND", false);
  } else {
    p.put_bool("SOUND", true);
    ui::GOODTONE();
  }
  p.commit();
}

void MOUSE_SENS(int top, int left) {
  const ui::Settings& s = ui::settings();
  db::Table& p = parms_record();
  const std::int64_t before = p.get_int("M_SENS");
  int sens = static_cast<int>(before);
  for (;;) {
    say_in(top + 7, left + 3, "Mouse Sensitivity", s.GET_COL);
    say_in(top + 7, left + 51, "\x18\x19", s.MESS_COL);
    const ui::FieldColours fc = ui::field_colours(s.GET_COL);
    const term::CursorShape shape = term::set_cursor_shape(term::CursorShape::Normal);
    term::EntryForm form;
    form.get(top + 7, left + 54, sens, "99").colours(fc.enhanced, fc.unselected);
    // Lets the up and down arrows end the read, so that the loop can step the value and open the
    // entry again.
    form.set_exit_arrows(true);
    const term::FormExit how = form.read();
    term::set_cursor_shape(shape);
    if (how == term::FormExit::Up) {
      // Stepping wraps within 1 to 99: up from 99 gives 1, down from 1 gives 99. The wrap covers
      // the arrows only; a typed figure is held by the two-digit picture.
      sens = sens >= 99 ? 1 : sens + 1;
    } else if (how == term::FormExit::Down) {
      sens = sens <= 1 ? 99 : sens - 1;
    } else {
      break;
    }
  }
  p.put_int("M_SENS", sens);
  p.commit();
  // The translator is restarted only when the mouse is in use and the figure really changed.
  // Stepping up and back down again therefore restarts nothing.
  if (s.LMOUSE && sens != before && parms_hooks().restart_mouse) {
    parms_hooks().restart_mouse(sens);
    ui::GOODTONE();
  }
}

void CLUB_ADDRE() {
  term::ScreenGuard guard(0, 0, term::kRows - 1, term::kCols - 1);
  const ui::Settings& s = ui::settings();
  term::set_colour(s.MENU_COL);
  term::clear(10, 10, 19, 70);
  term::box(10, 10, 19, 70, term::kFrameDouble);
  say_in(11, 11, PADC(" Treasurer's Address ", 59), s.HEAD_COL);
  db::Table& p = parms_record();
  std::array<std::string, 5> lines;
  // Index 0 holds ADDR1 and index 4 ADDR5, the telephone line. The form edits these copies, so the
  // record is untouched until they are put back below.
  for (int i = 0; i < 5; ++i) lines[i] = p.get_str("ADDR" + std::to_string(i + 1));
  term::set_colour(s.DATA_COL);
  const std::array<const char*, 5> labels{" Address:", "         ", "         ", "         ",
                                          " Tel/fax:"};
  term::EntryForm form;
  for (int i = 0; i < 5; ++i) {
    term::say(13 + i, 12, labels[i]);
    form.get(13 + i, 22, lines[i], {}, 45);
  }
  // The entry is read only after OK() agrees; on refusal nothing is stored and the screen waits
  // for a key.
  if (ui::OK()) {
    term::set_cursor_shape(term::CursorShape::Normal);
    form.read();
    for (int i = 0; i < 5; ++i) p.put_str("ADDR" + std::to_string(i + 1), lines[i]);
    p.commit();
  } else {
    ui::ANYKEY(0);
  }
}

}  // namespace tbk::store
