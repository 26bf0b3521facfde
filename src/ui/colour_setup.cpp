/*
 * Runs the colour setup screen as a browse over the COL table, with COL_UDF as its key function.
 * SET_COLOR draws the fixed frames and starts the browse; COL_UDF paints the sample when the
 * browse is idle and acts on Enter, R and Esc. Changes go into COL first, are then loaded into the
 * settings by INIT_COL_V, and only after that is the sample repainted.
 */
#include "ui/colour_setup.h"

#include "platform/db/areas.h"
#include "platform/term/console.h"
#include "ui/colour_sample.h"
#include "ui/colours.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::ui {

namespace {

// Replaces the type-ahead with this key, read next by the browse.
void stuff(int k) { term::console().keyboard().keyboard(std::span<const int>(&k, 1)); }

}  // namespace

term::BrowseAnswer COL_UDF(term::BrowseMode mode, term::Browse& browse) {
  const Settings& s = settings();
  term::say_in(24, 0,
               " SELECT With Cursor Keys,  ENTER to Pick SELECTION. (R)esets colours. ESC exits ",
               s.MENU_COL);
  switch (mode) {
    case term::BrowseMode::Idle:
      term::say(1, 1, "SELECT COLOUR OBJECT TO EDIT (or ESC)");
      term::say_in(2, 7, "\x1F", "*W+/N");
      PAINT_COLS();
      return term::BrowseAnswer::Continue;
    case term::BrowseMode::Top:
      // A move past either end is answered with a page key the other way, which sends the
      // highlight back through the list.
      stuff(term::key::PgDn);
      return term::BrowseAnswer::Continue;
    case term::BrowseMode::Bottom:
      stuff(term::key::PgUp);
      return term::BrowseAnswer::Continue;
    case term::BrowseMode::Empty:
      return term::BrowseAnswer::Continue;
    case term::BrowseMode::Key:
      break;
  }
  const int k = term::lastkey();
  if (k == term::key::Esc) return term::BrowseAnswer::End;
  if (k == 'R' || k == 'r') {
    if (YN_BOX(22, 0, s.QUE_COL, "RE-SET TO SYSTEM DEFAULT? Y/N")) {
      // False makes SET_DEF_CO ask for colour or monochrome instead of going by the display. The
      // settings must be reloaded before PAINT_COLS, which draws from them and not from the table.
      SET_DEF_CO(false);
      INIT_COL_V();
      PAINT_COLS();
      db::areas().table("COL")->go_top();
      settings().COL_EDIT = true;
    }
    return term::BrowseAnswer::RefreshAll;
  }
  if (k == term::key::Enter) {
    // The browse has the highlighted record current, which is the one edited; the screen row tells
    // the editor where to repaint its name.
    edit_colour_element(browse.screen_row());
    return term::BrowseAnswer::RefreshAll;
  }
  return term::BrowseAnswer::Continue;
}

void SET_COLOR() {
  term::ScreenGuard guard(0, 0, term::kRows - 1, term::kCols - 1);
  db::AreaPosGuard keep_table;
  db::Table* col = db::areas().table("COL");
  if (!col) return;
  db::areas().select("COL");
  // A fixed colour string, so the frame and the list do not depend on the scheme being edited.
  term::set_colour("W+/N,N/W,,,W/N");
  term::set_cursor_shape(term::CursorShape::Hidden);
  term::clear_screen();
  term::box(0, 0, 24, 79, term::kFrameSingle);
  term::box(3, 1, 19, 12, term::kFrameDouble);
  term::box(2, 18, 21, 77, term::kFrameSingle);
  term::say(0, 30, "COLOUR SETUP SCREEN");

  col->go_top();
  term::Browse browse(*col, 4, 2, 18, 11);
  browse.add_field("OBJECT");
  // The browse is captured by reference, so it has to outlive run(), as it does here.
  browse.set_key_function([&](term::BrowseMode mode, int) { return COL_UDF(mode, browse); });
  browse.run();
}

}  // namespace tbk::ui
