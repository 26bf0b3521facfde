/*
 * Paints a mock-up of the program's screen elements from the colour strings in the settings.
 * PAINT_COLS turns each string into attributes on every call, so after a change to the COL table
 * INIT_COL_V must run before it for the sample to show the new colours. In each group the panel is
 * drawn first and the texts go over it, since drawing a panel blanks its whole area.
 */
#include "ui/colour_sample.h"

#include <string>
#include <string_view>

#include "platform/term/console.h"
#include "ui/settings.h"

namespace tbk::ui {

namespace {

// The first pair of a colour string: for "N/W,W+/B" that is N on W.
term::Attr normal_of(const std::string& colour) {
  return term::parse_colour(colour, term::console().colours()).standard();
}

// A text shown as an entry field that is not being edited: the element's selected pair.
term::Attr field_of(const std::string& colour) {
  return term::parse_colour(colour, term::console().colours()).enhanced();
}

void say(int row, int col, std::string_view text, term::Attr a) { term::say(row, col, text, a); }

// A frame filled with blanks, in the element's colour.
void panel(int top, int left, int bottom, int right, std::string_view frame, term::Attr a) {
  term::console().screen().clear(top, left, bottom, right, a);
  term::console().screen().box(top, left, bottom, right, frame, a);
}

}  // namespace

void PAINT_COLS() {
  const Settings& s = settings();
  const term::Attr head = normal_of(s.HEAD_COL);
  const term::Attr label = normal_of(s.LABEL_COL);
  const term::Attr menu = normal_of(s.MENU_COL);

  say(2, 25, " THIS BOX SHOWS EXAMPLES OF THE PRESENT SETUP ", head);

  const term::Attr list = normal_of(s.LIST_COL);
  panel(3, 20, 10, 35, term::kFrameSingle, list);
  // Sixteen characters wide, so it covers the panel's top border from column 20 to 35; the MENU
  // line does the same to the bottom border.
  say(3, 20, " LIST (HEADER)  ", head);
  say(4, 21, "    LABEL     ", label);
  // Row 7 is left out because the next line draws it in the selected pair, as the highlighted
  // entry of the list.
  for (int row : {5, 6, 8, 9}) say(row, 21, "     LIST     ", list);
  say(7, 21, "     LIST     ", field_of(s.LIST_COL));
  say(10, 20, "     MENU       ", menu);
  say(10, 33, "<<<", field_of(s.MENU_COL));

  const term::Attr data = normal_of(s.DATA_COL);
  panel(3, 40, 10, 55, term::kFrameSingle, data);
  say(3, 40, " DATA (HEADER)  ", head);
  say(5, 41, "   DATA       ", data);
  say(6, 41, "   ----       ", data);
  say(8, 42, "For flt no:", label);
  say(9, 41, "    367       ", data);

  const term::Attr mess = normal_of(s.MESS_COL);
  panel(3, 60, 5, 75, term::kFrameDouble, mess);
  say(4, 63, " MESSAGE:", mess);

  const term::Attr que = normal_of(s.QUE_COL);
  panel(6, 60, 8, 75, term::kFrameDouble, que);
  say(7, 61, "QUESTION Y/N", que);
  // The answer is drawn in the selected pair of GET_COL, not of QUE_COL, as an entry field inside
  // the question.
  say(7, 74, "Y", field_of(s.GET_COL));

  const term::Attr hilite = normal_of(s.HILITE_COL);
  say(9, 60, "****************", hilite);
  say(10, 60, ">>>HIGH LIGHT<<<", hilite);
  say(11, 60, "****************", hilite);

  const term::Attr help = normal_of(s.HELP_COL);
  panel(12, 20, 18, 35, term::kFrameSingle, help);
  const char* help_lines[] = {"   HELP      ", "   ----      ", " To add repea", " the system, ",
                              " for more inf"};
  // Five lines from row 13 to 17 stay inside the frame, whose borders are on rows 12 and 18.
  for (int i = 0; i < 5; ++i) say(13 + i, 21, help_lines[i], help);

  const term::Attr report = normal_of(s.REPORT_COL);
  // The report sample has no frame, only a cleared block; its last row is then taken by a menu
  // line in the menu's colour.
  term::console().screen().clear(13, 40, 18, 55, report);
  say(13, 41, "REPORT  VANTRE", report);
  say(15, 41, "Pilot:  Fred B", field_of(s.REPORT_COL));
  say(16, 41, "Period: 15/12/", report);
  say(18, 40, "Menu: Press KEY:", menu);

  panel(13, 60, 18, 75, term::kFrameSingle, menu);
  say(13, 61, "MENU (or ESC)", menu);
  say(14, 64, "Choice 1", menu);
  say(16, 64, "Choice 3", menu);
  say(17, 64, "Choice 4", menu);
  // Fourteen characters fill the panel's inside width, columns 61 to 74, so the bar of the
  // selected choice reaches both borders.
  say(15, 61, "   Choice 2   ", field_of(s.MENU_COL));

  const term::Attr get = normal_of(s.GET_COL);
  const std::string prompt = " (GETS) Eg: Enter VALUE";
  say(20, 21, prompt, get);
  // The prompt is 23 characters, so the field starts at 21 + 23 + 1 = 45, one blank after it.
  say(20, 21 + static_cast<int>(prompt.size()) + 1, "123456.0", field_of(s.GET_COL));

  const term::Attr point = normal_of(s.POINT_COL);
  say(20, 60, "POINT \x10", point);
  say(20, 69, " FLASH ", normal_of(s.FLASH_COL));
  term::console().refresh();
}

}  // namespace tbk::ui
