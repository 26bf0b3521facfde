/*
 * Supplies the two built-in palettes and writes the chosen one into the COL table. The settings
 * are not touched here: INIT_COL_V has to run afterwards for the new colours to take effect.
 */
#include "ui/colour_defaults.h"

namespace tbk::ui {

namespace {

// The object names are the keys INIT_COL_V looks up, so a renamed row would no longer reach its
// setting. Rows with a third colour are the ones for which the colour editor offers a second pair.
// Both palettes need all 13 rows, because a missing one would compile and leave null pointers.
constexpr std::array<ColourRow, kColourRows> kColour = {{
    {"HEADER", "W+", "R", "", ""},
    {"LABEL", "N", "BG", "", ""},
    {"LIST", "N", "W", "W+", "B"},
    {"DATA", "W+", "N", "", ""},
    {"MENU", "N", "BG", "W+", "B"},
    {"HIGHLIGHT", "GR+", "N", "", ""},
    {"MESSAGE", "BG+", "B", "", ""},
    {"QUESTION", "N", "BG", "", ""},
    {"REPORT", "N", "W", "W+", "B"},
    {"HELP", "W+", "G", "", ""},
    {"GETS", "N", "BG", "W+", "N"},
    {"POINT", "W+", "N", "", ""},
    {"FLASH", "W+", "RB*", "", ""},
}};

constexpr std::array<ColourRow, kColourRows> kMonochrome = {{
    {"HEADER", "N", "W", "", ""},
    {"LABEL", "W+", "N", "", ""},
    {"LIST", "W", "N", "N", "W"},
    {"DATA", "W", "N", "", ""},
    {"MENU", "W", "N", "N", "W"},
    {"HIGHLIGHT", "W+", "N", "", ""},
    {"MESSAGE", "W+", "N", "", ""},
    {"QUESTION", "W+", "N", "", ""},
    {"REPORT", "W", "N", "N", "W"},
    {"HELP", "W", "N", "", ""},
    {"GETS", "N", "W", "W+", "N"},
    {"POINT", "W+", "N", "", ""},
    {"FLASH", "W+", "N*", "", ""},
}};

}  // namespace

const std::array<ColourRow, kColourRows>& default_colour_rows(bool colour) {
  return colour ? kColour : kMonochrome;
}

void fill_default_colours(db::Table& col, bool colour) {
  col.zap();
  db::Table::Batch batch(col);
  for (const ColourRow& r : default_colour_rows(colour)) {
    // The new blank record becomes the current one, which the put_str calls then fill.
    col.append_blank();
    col.put_str("OBJECT", r.object);
    col.put_str("COL1", r.col1);
    col.put_str("COL2", r.col2);
    col.put_str("COL3", r.col3);
    col.put_str("COL4", r.col4);
  }
  batch.finish();
  col.go_top();
}

}  // namespace tbk::ui
