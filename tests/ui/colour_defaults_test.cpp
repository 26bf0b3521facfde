/*
 * Fills a COL table with the colour and then the monochrome palette and compares every record, in
 * order, as text.
 */
#include "ui/colour_defaults.h"

#include <gtest/gtest.h>

#include "platform/db/table.h"
#include "store/layouts.h"
#include "support/temp_club.h"

namespace tbk::ui {
namespace {

// Each COL record as "OBJECT COL1/COL2[,COL3/COL4]", the form the palettes are known by.
std::vector<std::string> scheme(db::Table& col) {
  std::vector<std::string> out;
  for (col.go_top(); !col.eof(); col.skip()) {
    auto f = [&](const char* n) { return db::TRIM(col.get_str(n)); };
    std::string s = f("OBJECT") + " " + f("COL1") + "/" + f("COL2");
    // The second pair is written only where COL3 is filled, so HEADER reads "W+/R" while LIST
    // reads "N/W,W+/B".
    if (!f("COL3").empty()) s += "," + f("COL3") + "/" + f("COL4");
    out.push_back(s);
  }
  return out;
}

TEST(ColourDefaults, BothPalettesInTheFixedOrderReplacingWhatWasThere) {
  test::TempClub club;
  auto col = db::Table::create(club.path("COL.DBF"), store::col_layout());
  col->append_blank();
  // This record must be gone after the first fill, which shows that old contents are replaced and
  // not added to.
  col->put_str("OBJECT", "STALE");
  fill_default_colours(*col, true);
  EXPECT_EQ(scheme(*col),
            (std::vector<std::string>{"HEADER W+/R", "LABEL N/BG", "LIST N/W,W+/B", "DATA W+/N",
                                      "MENU N/BG,W+/B", "HIGHLIGHT GR+/N", "MESSAGE BG+/B",
                                      "QUESTION N/BG", "REPORT N/W,W+/B", "HELP W+/G",
                                      "GETS N/BG,W+/N", "POINT W+/N", "FLASH W+/RB*"}));
  fill_default_colours(*col, false);
  EXPECT_EQ(scheme(*col),
            (std::vector<std::string>{"HEADER N/W", "LABEL W+/N", "LIST W/N,N/W", "DATA W/N",
                                      "MENU W/N,N/W", "HIGHLIGHT W+/N", "MESSAGE W+/N",
                                      "QUESTION W+/N", "REPORT W/N,N/W", "HELP W/N",
                                      "GETS N/W,W+/N", "POINT W+/N", "FLASH W+/N*"}));
  // Two fills of 13 records leave 13 and not 26, so the second one replaced the first.
  EXPECT_EQ(col->reccount(), 13u);
}

}  // namespace
}  // namespace tbk::ui
