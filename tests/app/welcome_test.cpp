/*
 * Runs WELCOME in its three modes and compares the screen it leaves. The mode comes from
 * ui::settings(): KILL_IMPOR gives the no-link screen, LOOK the browse one, and neither of them
 * the normal one. The tests set these fields first and then call WELCOME. The no-link screen alone
 * waits for a key, so its prompt has to be read from a captured shot, while the other two are read
 * after the return. Text and colours are checked apart, because the screen text carries no
 * colours.
 */
#include "app/welcome.h"

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace tbk::app {
namespace {

using test::AppTest;

// The whole screen, 25 rows of 80 columns, each ended by a line break, the last one too. Centred
// text with an odd remainder has the extra blank on the right: the 21 characters of the club name
// stand in the 78 columns between the borders with 28 blanks before and 29 after.
const char* const kNormalWelcome =
    R"(┌──────────────────────────────────────────────────────────────────────────────┐
│                            DOWNLAND GLIDING CLUB                             │
│                        Vantrel  Tollbook  Version 084                        │
│                   Copyright (C) Vantrel Software 1993-2023                   │
│                                                                              │
│                                                                              │
│                           Telephone  01632 960 418                           │
│                       E-mail  support@vantrel.example                        │
│                           Web  www.vantrel.example                           │
│                                                                              │
│                     BROWSE MODE:-        Run TBK.EXE /B                      │
│                     NO DATA LINK MODE:-  Run TBK.EXE /F                      │
│                                                                              │
│                   Mode Options:- Omit data-link at startup                   │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
)";

TEST_F(AppTest, WelcomeInNormalModeNamesTheOtherModes) {
  // Row 1 shows whatever this setting holds; the no-link test leaves it unset and gets a row
  // without a name.
  ui::settings().CLUB_NAME = "DOWNLAND GLIDING CLUB";
  WELCOME();  // waits for nothing
  // No keys were queued, so a wait inside WELCOME would have ended in OutOfKeys before this line.
  EXPECT_EQ(screen(), kNormalWelcome);
  const term::Screen& sc = term::console().screen();
  // One cell stands for each coloured text: column 30 is inside the club name, which starts at
  // column 29, and on row 13 inside "Mode Options:-", which starts at column 20.
  EXPECT_EQ(sc.at(1, 30).attr, term::parse_colour_pair("GR+/N", 0));
  EXPECT_EQ(sc.at(13, 30).attr, term::parse_colour_pair("W+/G", 0));
}

TEST_F(AppTest, WelcomeWithoutLinkWarnsAndWaitsForAKey) {
  // Selects the no-link screen, the same one that a start with /F shows.
  ui::settings().KILL_IMPOR = true;
  capture_at_keys();
  keys("x");
  WELCOME();
  // One shot means one key read. As an ASSERT it also protects the shots[0] below.
  ASSERT_EQ(shots.size(), 1u);
  auto rows = test::lines_of(shots[0]);
  EXPECT_NE(rows[1].find(" NO LINK MODE "), std::string::npos);
  EXPECT_NE(rows[15].find("No 'data-link' mode.   Data entries may be made"), std::string::npos);
  EXPECT_NE(rows[16].find("Run later in normal mode if you enter any data"), std::string::npos);
  EXPECT_NE(rows[21].find(" Hit a key to continue "), std::string::npos);
  // The hints about the other modes belong to the normal screen, where they start on this row.
  EXPECT_EQ(rows[10].find("BROWSE MODE:-"), std::string::npos);
  // The label at column 65 over the club's row; the warning centred in 60 from column 10.
  EXPECT_EQ(shots[0],
            test::screen_of({
                "┌──────────────────────────────────────────────────────────────────────────────┐",
                "│                                                                 NO LINK MODE │",
                "│                        Vantrel  Tollbook  Version 084                        │",
                "│                   Copyright (C) Vantrel Software 1993-2023                   │",
                "│                                                                              │",
                "│                                                                              │",
                "│                           Telephone  01632 960 418                           │",
                "│                       E-mail  support@vantrel.example                        │",
                "│                           Web  www.vantrel.example                           │",
                "│                                                                              │",
                "│                                                                              │",
                "│                                                                              │",
                "│                                                                              │",
                "│                                                                              │",
                "│                                                                              │",
                "│               No 'data-link' mode.   Data entries may be made                │",
                "│                Run later in normal mode if you enter any data                │",
                "│                                                                              │",
                "│                                                                              │",
                "│                                                                              │",
                "│                                                                              │",
                "│                             Hit a key to continue                            │",
                "│                                                                              │",
                "│                                                                              │",
                "└──────────────────────────────────────────────────────────────────────────────┘",
            }));
  const term::Screen& sc = term::console().screen();
  // First cell of the label. Its 14 characters from column 65 end at column 78, against the right
  // border.
  EXPECT_EQ(sc.at(1, 65).attr, term::parse_colour_pair("W+/R", 0));
  // First letter of the warning: 47 characters centred in 60 leave 6 blanks before it, so it
  // starts at 10+6 = 16.
  EXPECT_EQ(sc.at(15, 16).attr, term::parse_colour_pair("W+/G", 0));
  // A blank cell, as this 46-character line starts at column 17. It shows that the colour fills
  // the whole 60-column strip and not just the letters.
  EXPECT_EQ(sc.at(16, 10).attr, term::parse_colour_pair("W+/G", 0));
  EXPECT_EQ(screen().find("Hit a key"), std::string::npos);  // cleared once the key came
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(AppTest, WelcomeInBrowseModeOnlyLabelsIt) {
  // Browse mode needs no key queued: WELCOME draws and returns, as in normal mode.
  ui::settings().LOOK = true;
  WELCOME();
  // One character shorter than the no-link label, so it starts one column later, at 66, and ends
  // at the same column 78.
  EXPECT_EQ(term::console().screen().row_text(1, 66, 13), " BROWSE MODE ");
  // Browse mode leaves out both the normal screen's hints and the no-link screen's prompt.
  EXPECT_EQ(screen().find("Run TBK.EXE"), std::string::npos);
  EXPECT_EQ(screen().find("Hit a key"), std::string::npos);
}

}  // namespace
}  // namespace tbk::app
