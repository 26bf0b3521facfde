/*
 * Loads the colour scheme from the COL table into the settings and lets the user edit it one
 * element at a time. edit_colour_element works on the current COL record and calls pick_pair for
 * the normal pair and, where there is one, the selected pair. pick_pair gets each colour from
 * PICK_COL, writes it to the record, then reloads the settings with INIT_COL_V and repaints the
 * sample. Callers tell Esc from a choice by the last key, not by the returned colour.
 */
#include "ui/colours.h"

#include <map>

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "ui/busy.h"
#include "ui/colour_defaults.h"
#include "ui/colour_sample.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/tones.h"
#include "ui/yn_box.h"

namespace tbk::ui {

namespace {

struct ColRec {
  std::string c1, c2, c3, c4;
};

std::string pair(const std::string& fg, const std::string& bg) { return fg + "/" + bg; }

}  // namespace

// Refills the table only; the colours in use stay as they were until INIT_COL_V is called.
void SET_DEF_CO(bool by_display) {
  db::Table* t = db::areas().table("COL");
  if (!t) return;
  const bool colour =
      by_display ? term::console().is_colour()
                 : YN_BOX(22, 0, settings().QUE_COL, "COLOR? (Y)  (else MONOCHROME)   Y/N?");
  fill_default_colours(*t, colour);
}

void INIT_COL_V() {
  db::Table* t = db::areas().table("COL");
  if (!t) return;
  std::map<std::string, ColRec> recs;
  {
    // The scan moves through the whole table, and pick_pair calls this in the middle of editing a
    // record. Without the guard its next read or write would hit another record.
    db::PosGuard keep(*t);
    for (t->go_top(); !t->eof(); t->skip()) {
      if (t->deleted()) continue;
      const std::string name = db::TRIM(t->get_str("OBJECT"));
      if (recs.count(name)) continue;  // the first record of a name counts
      recs[name] = {db::TRIM(t->get_str("COL1")), db::TRIM(t->get_str("COL2")),
                    db::TRIM(t->get_str("COL3")), db::TRIM(t->get_str("COL4"))};
    }
  }
  // A missing record gives the fallback, which is empty unless the caller names one, as POINT and
  // FLASH do.
  auto normal = [&](const char* name, std::string fallback = {}) {
    auto it = recs.find(name);
    return it == recs.end() ? fallback : pair(it->second.c1, it->second.c2);
  };
  // Joins the normal and selected pairs with a comma: LIST with N, W, W+, B becomes "N/W,W+/B".
  auto both = [&](const char* name) {
    auto it = recs.find(name);
    if (it == recs.end()) return std::string();
    const ColRec& r = it->second;
    return pair(r.c1, r.c2) + "," + pair(r.c3, r.c4);
  };
  Settings& s = settings();
  s.HEAD_COL = normal("HEADER");
  s.LABEL_COL = normal("LABEL");
  s.LIST_COL = both("LIST");
  s.DATA_COL = normal("DATA");
  s.MENU_COL = both("MENU");
  s.HILITE_COL = normal("HIGHLIGHT");
  s.MESS_COL = normal("MESSAGE");
  s.QUE_COL = normal("QUESTION");
  s.REPORT_COL = both("REPORT");
  s.HELP_COL = normal("HELP");
  s.GET_COL = both("GETS");
  // The three commas leave the third and fourth places empty, so the added pair lands in the
  // fifth, the colour of unselected entry fields.
  if (auto it = recs.find("GETS"); it != recs.end())
    s.GET_COL += ",,," + pair(it->second.c3 + "+", it->second.c4);
  s.POINT_COL = normal("POINT", "W+/R");
  s.FLASH_COL = normal("FLASH", "W+/RB*");
}

void PAINT_PALE(std::span<const std::string_view> colours, bool foreground) {
  // Backgrounds are limited to the first 8 colours, rows 3 to 10; foregrounds show the whole list.
  const std::size_t n = foreground ? colours.size() : std::min<std::size_t>(8, colours.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int row = 3 + static_cast<int>(i);
    term::say_in(row, 17, "\xDB\xDB", std::string(colours[i]) + "/N");
  }
}

void CLR_PALET() {
  // The two-character swatches cover column 18, the left edge of the sample's frame, so clearing
  // them writes a blank and then the frame's line again.
  for (int row = 3; row <= 18; ++row) term::say(row, 17, " \xB3");
}

// Moves a marker with Up and Down until Enter or Esc, and returns the colour under it in both
// cases, so the caller must check the last key before using the result. Column 15 marks the
// starting colour and column 16 the present one.
std::string PICK_COL(std::string_view current, bool foreground) {
  PAINT_PALE(ACOL, foreground);
  const int n = foreground ? 16 : 8;
  std::string value = db::TRIM(current);
  bool blink = false;
  auto find = [&](std::string_view v) {
    for (int i = 0; i < n; ++i)
      if (ACOL[i] == v) return i;
    return -1;
  };
  int start = find(value);
  // A stored "RB*" is not found as it stands, so the asterisk, which asks for blinking, is taken
  // off and RB looked up. The mark goes back on the result, whichever colour is picked. A value
  // still not found starts at the first colour.
  if (start < 0 && value.find('*') != std::string::npos) {
    blink = true;
    std::erase(value, '*');
    start = find(value);
  }
  if (start < 0) start = 0;
  int at = start;
  term::say_in(3 + start, 15, "\x10", "W+/N");
  term::say_in(3 + at, 16, "\x10", "W+/N");
  for (;;) {
    const int k = term::inkey(0);
    if (k == term::key::Enter || k == term::key::Esc) break;
    if (k != term::key::Up && k != term::key::Down) continue;
    term::say(3 + at, 16, " ");
    // Wraps at both ends: with 8 colours, Up from 0 gives (0 + 8 - 1) % 8 = 7 and Down from 7
    // gives 0. Adding n keeps the left side from going negative.
    at = k == term::key::Up ? (at + n - 1) % n : (at + 1) % n;
    term::say_in(3 + start, 15, "\x10", "W+/N");
    term::say_in(3 + at, 16, "\x10", "W+/N");
  }
  for (int row = 3; row <= 18; ++row) term::say(row, 15, "  ");
  return std::string(ACOL[at]) + (blink ? "*" : "");
}

namespace {

void show_pick_line(const char* what) {
  term::say_in(24, 0, db::PADC(std::string("Pick Colour for ") + what, 80), settings().MESS_COL);
  FLASH_ARRO();
}

// Picks one pair into the fields fg/bg of the current COL record; false after Esc.
bool pick_pair(db::Table& t, const char* fg_field, const char* bg_field, const char* fg_what,
               const char* bg_what, bool list) {
  for (;;) {
    show_pick_line(fg_what);
    const std::string fg = PICK_COL(t.get_str(fg_field), true);
    if (term::lastkey() == term::key::Esc) return false;
    // Stored at once so that the sample shows it while the background is chosen; Esc at the
    // background therefore keeps the new foreground.
    t.put_str(fg_field, fg);
    if (list) settings().COL_EDIT = true;
    INIT_COL_V();
    PAINT_COLS();
    show_pick_line(bg_what);
    const std::string bg = PICK_COL(t.get_str(bg_field), false);
    if (term::lastkey() == term::key::Esc) return false;
    // Text in its own background colour would be invisible, so the pair is refused and the choice
    // restarts at the foreground. The names are compared as text: W on W is refused, W+ on W
    // passes.
    if (bg == db::TRIM(t.get_str(fg_field))) {
      MSG_BOX(22, 0, settings().MESS_COL, "PICK DIFFERENT COLOURS", 3);
      continue;
    }
    t.put_str(bg_field, bg);
    INIT_COL_V();
    PAINT_COLS();
    return true;
  }
}

}  // namespace

// COL must be open, since its pointer is used without a test, and must stand on the record to
// edit. The row is where the list shows that record.
void edit_colour_element(int row) {
  db::Table& t = *db::areas().table("COL");
  const std::string name = db::TRIM(t.get_str("OBJECT"));
  const bool list = name == "LIST";
  const Settings& s = settings();
  term::say(1, 1, std::string(78, ' '));
  term::say(2, 7, " ");
  term::say_in(row, 2, t.get_str("OBJECT"), s.HILITE_COL);
  term::say_in(22, 1, db::PADC("Changing Color Scheme for " + name, 78), s.MESS_COL);
  term::say_in(23, 1, db::PADC("Use Cursor Up/Dn then ENTER to", 78), s.MESS_COL);

  const bool done = pick_pair(t, "COL1", "COL2", "Normal Foreground", "Normal Background", list);
  (void)done;
  // An empty COL3 means the element has no selected pair, as with HEADER. Esc during the normal
  // pair also skips this step.
  if (!db::TRIM(t.get_str("COL3")).empty() && term::lastkey() != term::key::Esc)
    pick_pair(t, "COL3", "COL4", "ENHANCED Foreground", "ENHANCED Background", list);

  term::say(22, 1, std::string(78, ' '));
  term::say(23, 1, std::string(78, ' '));
  CLR_PALET();
  GOODTONE();
}

}  // namespace tbk::ui
