/*
 * Feeds terminal input to InputDecoder one code point at a time and checks the events that come
 * out. Key cases mostly go through keys_of, which feeds a whole string, signals a time-out and
 * drains the queue. The mouse cases feed and pop by hand with no time-out, because a complete
 * report must give its event at once. A decoder keeps state between code points, so each case gets
 * a new one.
 */
#include "platform/term/input_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/term/keys.h"

namespace tbk::term {
namespace {

// Feeds text (as code points), then a time-out, and collects the keys.
std::vector<int> keys_of(std::u32string_view input, bool linux_console = false) {
  InputDecoder d(linux_console);
  for (char32_t c : input) d.feed(c);
  // Without the time-out a trailing Esc would stay pending and never come out as a key. It also
  // settles input cut short: \x1b[5 yields nothing, while \x1b[ yields Esc and the bracket.
  d.timeout();
  std::vector<int> out;
  while (d.has_event()) {
    InputEvent e = d.pop();
    // 9999 marks an event that is not a key, so a stray mouse event fails the comparison.
    out.push_back(e.type == InputEvent::Type::Key ? e.key : 9999);
  }
  return out;
}

struct Case {
  const char32_t* input;
  std::vector<int> keys;
};

TEST(InputDecoder, SequencesBecomeXbaseKeys) {
  using namespace key;
  // After the semicolon 2 means Shift, 3 Alt and 5 Ctrl. Function key codes go down by one per
  // key, so CtrlF1 - 7 is Ctrl+F8: in \x1b[19;5~ the 19 is F8.
  const Case cases[] = {
      {U"\x1b", {Esc}},
      {U"\x1b\x1b", {Esc, Esc}},
      {U"\r", {Enter}},
      {U"\n", {CtrlEnter}},
      {U"\x7f", {Backspace}},
      {U"\x08", {Backspace}},
      {U"\x03\x13\x17", {Esc, Left, CtrlW}},  // Ctrl+C is Esc, never PgDn
      {U"\x1b[99;5u\x1b[67;5u\x1b[27;5;99~", {Esc, Esc, Esc}},
      {U"a£ü", {'a', 156, 129}},
      {U"€☺", {}},  // not typeable into a code page 437 program (☺ is a control code there)
      {U"\x1bOP", {F1}},
      {U"\x1bOQ", {F2}},
      {U"\x1b[11~", {F1}},
      {U"\x1b[12~", {F2}},
      {U"\x1b[21~", {F10}},
      {U"\x1b[1;2P", {ShiftF1}},
      {U"\x1b[1;2Q", {ShiftF2}},
      {U"\x1b[15;2~", {ShiftF5}},
      {U"\x1b[19;2~", {ShiftF8}},
      {U"\x1b[21;2~", {ShiftF10}},
      {U"\x1b[19;5~", {CtrlF1 - 7}},
      {U"\x1b[12;3~", {AltF1 - 1}},
      {U"\x1bO2Q", {ShiftF2}},
      {U"\x1b[26~", {ShiftF2}},  // F14 = xterm's Shift+F2
      {U"\x1b[[A\x1b[[E", {F1, F5}},
      {U"\x1b[A\x1b[B\x1b[C\x1b[D", {Up, Down, Right, Left}},
      {U"\x1bOA\x1bOD", {Up, Left}},
      {U"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH\x1bOF", {Home, End, Home, End, Home, End}},
      {U"\x1b[5~\x1b[6~\x1b[5;5~\x1b[6;5~", {PgUp, PgDn, CtrlPgUp, CtrlPgDn}},
      {U"\x1b[2~\x1b[3~", {Ins, Del}},
      {U"\x1b[1;5H\x1b[1;5F\x1b[1;5D\x1b[1;5C", {CtrlHome, CtrlEnd, CtrlLeft, CtrlRight}},
      {U"\x1b[1;2A", {Up}},
      {U"\x1b[Z\t", {ShiftTab, Tab}},
      {U"\x1b[13;5u\x1b[27;5;13~", {CtrlEnter, CtrlEnter}},
      {U"\x1b[13u\x1b[99;3u\x1b[119;5u", {Enter, AltC, CtrlW}},
      {U"\x1b"
       U"c\x1b"
       U"C\u00e3\u00c3",
       {AltC, AltC, AltC, AltC}},
      {U"\x1bx", {AltX}},
      {U"\x1b\r", {Esc, Enter}},
      {U"\x1b[", {Esc, '['}},
      {U"\x1bOM", {Enter}},
      {U"\x1b[?1;2c\x1b[I\x1b[99X", {}},  // replies and unknown sequences vanish
      {U"\x1b[5", {}},                    // cut short: dropped, not typed
      {U"\x1b[12\x1b[A", {Up}},           // a broken sequence gives way to the next
      {U"x\x1b[1;5P", {'x', CtrlF1}},
  };
  for (const auto& c : cases) {
    std::u32string in(c.input);
    std::string shown;
    for (char32_t ch : in) shown += ch < 0x20 ? '^' : static_cast<char>(ch < 0x80 ? ch : '?');
    EXPECT_EQ(keys_of(in), c.keys) << shown;
  }
}

TEST(InputDecoder, LinuxConsoleShiftedFunctionKeys) {
  using namespace key;
  // The flag changes what a number means: 24 is F12 on an ordinary terminal but Shift+F2 here, and
  // so is 26.
  EXPECT_EQ(keys_of(U"\x1b[24~\x1b[26~", true), (std::vector<int>{ShiftF2, ShiftF2}));
  EXPECT_EQ(keys_of(U"\x1b[25~\x1b[28~", true), (std::vector<int>{ShiftF3, ShiftF3}));
  EXPECT_EQ(keys_of(U"\x1b[32~\x1b[34~", true), (std::vector<int>{ShiftF8, ShiftF8}));
  EXPECT_EQ(keys_of(U"\x1b[24~"), (std::vector<int>{F12}));
}

TEST(InputDecoder, EscWaitsForTheTimeOutAndSequencesDoNot) {
  InputDecoder d;
  d.feed(0x1b);
  EXPECT_FALSE(d.has_event());
  EXPECT_TRUE(d.pending());
  d.feed('[');
  d.feed('B');
  ASSERT_TRUE(d.has_event());
  EXPECT_EQ(d.pop().key, key::Down);
  EXPECT_FALSE(d.pending());
}

TEST(InputDecoder, MouseReports) {
  struct MouseCase {
    const char32_t* input;
    MouseReport report;
  };
  using K = MouseReport::Kind;
  // Both encodings count from 1 with the column first, the report from 0 with the row first:
  // <0;11;6 becomes row 5, column 10. The older form adds 32 to each value, so + (43) gives column
  // 43 - 32 - 1 = 10 and & (38) gives row 5. Its code 3 (#) is a release that does not say which
  // button, hence button 0.
  const MouseCase cases[] = {
      {U"\x1b[<0;11;6M", {K::Press, 0, 5, 10}},   {U"\x1b[<2;1;1M", {K::Press, 2, 0, 0}},
      {U"\x1b[<0;11;6m", {K::Release, 0, 5, 10}}, {U"\x1b[<35;80;25M", {K::Motion, 0, 24, 79}},
      {U"\x1b[M !!", {K::Press, 0, 0, 0}},        {U"\x1b[M\"+&", {K::Press, 2, 5, 10}},
      {U"\x1b[M#+&", {K::Release, 0, 5, 10}},     {U"\x1b[MC+&", {K::Motion, 0, 5, 10}},
      {U"\x1b[<64;5;5M", {K::WheelUp, 0, 4, 4}},  {U"\x1b[<65;5;5M", {K::WheelDown, 0, 4, 4}},
      {U"\x1b[M`+&", {K::WheelUp, 0, 5, 10}},     {U"\x1b[Ma+&", {K::WheelDown, 0, 5, 10}},
  };
  for (const auto& c : cases) {
    InputDecoder d;
    for (char32_t ch : std::u32string_view(c.input)) d.feed(ch);
    ASSERT_TRUE(d.has_event());
    InputEvent e = d.pop();
    EXPECT_EQ(e.type, InputEvent::Type::Mouse);
    EXPECT_EQ(e.mouse, c.report);
    EXPECT_FALSE(d.has_event());
  }
  // A wheel tilted sideways means nothing.
  InputDecoder tilt;
  // In the older form b is 98, and 98 - 32 = 66, the same button code.
  for (char32_t ch : std::u32string_view(U"\x1b[<66;5;5M\x1b[Mb+&")) tilt.feed(ch);
  EXPECT_FALSE(tilt.has_event());
}

}  // namespace
}  // namespace tbk::term
