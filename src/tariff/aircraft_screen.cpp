/*
 * Draws the still parts of the aircraft screen and the details of whichever glider record is
 * current. The list side hangs on the left column held in the tariff state, so that has to be set
 * before anything is drawn; the aircraft side has fixed columns. The record is looked up afresh at
 * each call, so a caller moves the pointer first and paints afterwards. Lines centred in either
 * frame are padded to its inner width, so a new text wipes the old one.
 */
#include "tariff/aircraft_screen.h"

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "store/parms_record.h"
#include "tariff/aircraft_kinds.h"
#include "tariff/aircraft_rates.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"
#include "tariff/tariff_state.h"
#include "ui/settings.h"

namespace tbk::tariff {

namespace {

// kListInner is the width between the side borders, so the right border stands at left + 37 + 1.
constexpr int kFrameTop = 1, kFrameBottom = 23, kListInner = 37;
constexpr int kPanelTop = 8, kPanelLeft = 40, kPanelRight = 78;
constexpr int kBottomFirst = 20, kBottomLast = 22;

int list_left() { return tariff_state().aircraft_left; }

void say_in_list(int row, std::string_view text, const std::string& colour) {
  term::say_in(row, list_left() + 1, db::PADC(text, kListInner), colour);
}

// The current aircraft, or nullptr when the pointer is on no record.
const db::Table* current() {
  const db::Table& g = gliders();
  return g.eof() ? nullptr : &g;
}

}  // namespace

int ac_type_col() { return list_left() + 7; }
int ac_reg_col() { return list_left() + 25; }

// 15 characters of type and 3 blanks put the registration 18 columns after the type, the same
// distance as from ac_type_col (left + 7) to ac_reg_col (left + 25). The three have to change
// together.
std::string ac_list_line(const db::Rec& r) {
  return db::PADR(str_of(r, "G_TYPE"), 15) + "   " + db::PADR(str_of(r, "G_NUM"), 3);
}

void paint_ac_frames(std::string_view title) {
  const ui::Settings& s = ui::settings();
  const int left = list_left();
  term::set_colour(s.LIST_COL);
  term::clear(kFrameTop, left, kFrameBottom, left + kListInner + 1);
  // Drawn after the clear, which covers the border cells as well.
  term::box(kFrameTop, left, kFrameBottom, left + kListInner + 1, term::kFrameDouble);
  say_in_list(2, title, s.HEAD_COL);
  say_in_list(3, "    TYPE              NUMBER     ", s.HEAD_COL);
  paint_ac_legend();
  term::set_colour(s.DATA_COL);
  term::clear(kPanelTop, kPanelLeft, kFrameBottom, kPanelRight);
  term::box(kPanelTop, kPanelLeft, kFrameBottom, kPanelRight, term::kFrameSingle);
  paint_unit_notice();
}

void paint_unit_notice() {
  const std::string& col = ui::settings().DATA_COL;
  const int unit = static_cast<int>(store::parms_record().get_int("SOAR_BASE"));
  term::say_in(3, 43, " Soaring is charged per unit.", col);
  // The lead text is 18 characters long, so the number starts at column 43 + 18 = 61, which is
  // kAcUnitCol. Rewording it would part the two.
  term::say_in(kAcUnitRow, 43, " A unit is set to " + db::STR(unit, 2) + " minute(s) ", col);
  term::say_in(5, 43, " Key F5 to change.", col);
}

void paint_ac_legend() {
  const std::string& col = ui::settings().LIST_COL;
  say_in_list(20, "Move cursor to GLIDER.", col);
  say_in_list(21, "(Auto Search:  Start to type it in)", col);
  say_in_list(22, "F2 adds new.  F3 edits.  F4 deletes.", col);
}

void clear_ac_bottom() {
  for (int row = kBottomFirst; row <= kBottomLast; ++row)
    say_in_list(row, "", ui::settings().LIST_COL);
}

void say_ac_bottom(std::string_view text) {
  clear_ac_bottom();
  say_in_list(21, text, ui::settings().LIST_COL);
}

int say_ac_prompt(std::string_view text) {
  clear_ac_bottom();
  const int col = list_left() + 3;
  term::say_in(kAcPromptRow, col, text, ui::settings().LIST_COL);
  // One blank is left after the text: with the list at column 0 and a prompt of 10 characters, the
  // text fills columns 3 to 12 and the answer starts at 14.
  return col + static_cast<int>(text.size()) + 1;
}

void say_panel(int row, std::string_view text) {
  term::say_in(row, kAcPanelCol, db::PADC(text, kAcPanelWidth), ui::settings().DATA_COL);
}

void clear_panel(int top, int bottom) {
  for (int row = top; row <= bottom; ++row) say_panel(row, "");
}

void paint_ac_heading() {
  const db::Table* g = current();
  say_panel(9, g ? db::ALLTRIM(str_of(*g, "G_TYPE")) + "   " + str_of(*g, "G_NUM") : "");
}

void paint_aircraft() {
  const db::Table* g = current();
  paint_ac_heading();
  SAY_AC_TYP(10, kAcPanelCol, kAcPanelWidth);
  // Trimmed first, so that the visible words are centred and not the blanks stored around them.
  say_panel(11, g ? db::ALLTRIM(GLIDER_STA(int_of(*g, "PIL_STAT"))) : "");
  SAY_RATES(kAcRatesTop, kAcPanelCol, kAcPanelWidth);
}

void SAY_AC_TYP(int row, int col, int width) {
  const db::Table* g = current();
  // With no current aircraft the text is empty and the padding blanks the line.
  const std::string text = g ? AC_TYPE(class_letter(str_of(*g, "DESC"))) : "";
  term::say_in(row, col, db::PADC(text, width), ui::settings().DATA_COL);
}

}  // namespace tbk::tariff
