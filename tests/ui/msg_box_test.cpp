/*
 * Checks the message box on a headless console: what it paints, when it closes and what it puts
 * back. A test scripts keys, opens a box, then compares the screen, the clock, the last key or the
 * keys left over. A box that closes has restored the screen by the time it returns, so its look is
 * taken from a shot made at a key read, or from a box opened with kStay.
 */
#include "ui/msg_box.h"

#include "ui/anykey.h"
#include "ui/ui_fixture.h"

namespace tbk::ui {
namespace {

using test::pattern_with;

class MsgBoxTest : public test::UiTest {};

TEST_F(MsgBoxTest, CoversThreeRowsAndTextPlusSixColumnsThenRestores) {
  fill_pattern();
  const std::string before = screen().text();
  capture_at_keys();
  keys("x");
  // The last column is 10 + 5 + 6 = 21, so the box is 12 columns wide: three blanks, the five
  // letters, four blanks.
  MSG_BOX(5, 10, "W+/R", "Saved", 2);

  ASSERT_EQ(shots.size(), 1u);
  const std::string f(10, 'f'), g(10, 'g'), h(10, 'h');
  EXPECT_EQ(shots[0], pattern_with({{5, f + std::string(12, ' ') + std::string(58, 'f')},
                                    {6, g + "   Saved    " + std::string(58, 'g')},
                                    {7, h + std::string(12, ' ') + std::string(58, 'h')}}));
  EXPECT_EQ(screen().text(), before);
  EXPECT_EQ(screen().cursor_shape(), term::CursorShape::Normal);
  EXPECT_EQ(term::colour().substr(0, 3), "W/N");
}

TEST_F(MsgBoxTest, DrawsInItsColourAndHidesTheCursor) {
  term::set_cursor_shape(term::CursorShape::Normal);
  MSG_BOX(5, 10, "W+/R", "Saved", kStay);
  EXPECT_EQ(screen().at(5, 10).attr, 0x4F);
  EXPECT_EQ(screen().at(7, 21).attr, 0x4F);
  EXPECT_EQ(screen().at(7, 22).attr, term::kDefaultAttr);
  // Colour and cursor shape come back even when the box stays.
  EXPECT_EQ(screen().cursor_shape(), term::CursorShape::Normal);
  EXPECT_EQ(term::console().standard(), term::kDefaultAttr);
}

TEST_F(MsgBoxTest, CentredTextSpansTheWholeWidth) {
  MSG_BOX(12, 0, "W+/R", std::string(73, 'x'), kStay);
  EXPECT_EQ(screen().at(12, 79).attr, 0x4F);
  EXPECT_EQ(screen().row_text(13), "   " + std::string(73, 'x') + "    ");
}

TEST_F(MsgBoxTest, TimesOutAfterItsWait) {
  fill_pattern();
  const std::string before = screen().text();
  keys("{WAIT 2.5}x");
  MSG_BOX(5, 10, "W+/R", "Saved", 2);
  EXPECT_NEAR(now(), 2.0, 0.05);
  EXPECT_EQ(screen().text(), before);
  EXPECT_EQ(backend().keys_left(), 2u);  // the pause's rest and the x
}

TEST_F(MsgBoxTest, MovingTheMouseRestartsTheWait) {
  // The arrow at 1 s restarts the 2 s wait, so the x at 2.5 s still closes the box.
  keys("{WAIT 1}{UP}{WAIT 1.5}x");
  // Without the restart the box would close at 2.0 s and leave the x unread.
  MSG_BOX(5, 10, "W+/R", "Saved", 2);
  EXPECT_NEAR(now(), 2.5, 0.05);
  EXPECT_EQ(backend().keys_left(), 0u);
  EXPECT_EQ(term::lastkey(), 'x');
}

TEST_F(MsgBoxTest, DiscardsTypeAheadBeforeWaiting) {
  // The q is in the key buffer before the box opens; if it were kept, it would close the box and
  // be the last key.
  term::put_key('q');
  keys("x");
  MSG_BOX(5, 10, "W+/R", "Saved", 0);
  EXPECT_EQ(term::lastkey(), 'x');
}

TEST_F(MsgBoxTest, StaysOnScreenWith999AndReturnsAtOnce) {
  BUSY_MESS();
  EXPECT_EQ(screen().row_text(11, 35, 10), "   BUSY   ");
  EXPECT_EQ(screen().at(10, 35).attr, 0x1B);  // MESS_COL BG+/B
  EXPECT_EQ(now(), 0.0);
  // The text sits one row down and three columns in, so a box at 3, 4 shows BUSY at row 4, column
  // 7.
  BUSY_MESS(3, 4);
  EXPECT_EQ(screen().row_text(4, 7, 4), "BUSY");
}

TEST_F(MsgBoxTest, AnykeyFlushLeavesCtrlAAndAnEmptyBuffer) {
  term::put_key('a');
  term::put_key('b');
  ANYKEY(settings().XTIME);
  EXPECT_EQ(term::lastkey(), term::key::CtrlA);
  EXPECT_EQ(term::console().keyboard().pending(), 0u);
}

}  // namespace
}  // namespace tbk::ui
