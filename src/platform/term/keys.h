// Key codes: the xBase runtime's numbers, which every screen of the program compares against.
//
// Printable keys give their CP437 byte (so "£" is 156). Control keys and the navigation keys
// share the low numbers as they did on DOS (Ctrl+S is Left, Ctrl+W is Ctrl+End), so a screen
// cannot tell them apart. Ctrl+C is the exception: it arrives as Esc (see input_decoder.h).
// Alt+C, the interrupt key, never arrives: it ends the program (see keyboard.h). Function keys
// are negative; Alt+letter is 256 + the letter's scan code. 0 means "no key" (a timed read
// that ran out).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tbk::term::key {

inline constexpr int None = 0;
inline constexpr int Home = 1, CtrlA = 1;
inline constexpr int CtrlRight = 2, CtrlB = 2;
inline constexpr int PgDn = 3;
inline constexpr int Right = 4, CtrlD = 4;
inline constexpr int Up = 5, CtrlE = 5;
inline constexpr int End = 6, CtrlF = 6;
inline constexpr int Del = 7, CtrlG = 7;
inline constexpr int Backspace = 8, CtrlH = 8;
inline constexpr int Tab = 9, CtrlI = 9;
inline constexpr int CtrlEnter = 10, CtrlJ = 10;
inline constexpr int Enter = 13, CtrlM = 13;
inline constexpr int Left = 19, CtrlS = 19;
inline constexpr int Ins = 22, CtrlV = 22;
inline constexpr int CtrlEnd = 23, CtrlW = 23;
inline constexpr int Down = 24, CtrlX = 24;
inline constexpr int CtrlLeft = 26, CtrlZ = 26;
inline constexpr int Esc = 27;
inline constexpr int F1 = 28;
inline constexpr int CtrlHome = 29;
inline constexpr int CtrlPgDn = 30;
inline constexpr int CtrlPgUp = 31;
inline constexpr int PgUp = 18, CtrlR = 18;
inline constexpr int Space = 32;
inline constexpr int CtrlBackspace = 127;
inline constexpr int ShiftTab = 271;
inline constexpr int CtrlUp = 397, CtrlDown = 401;
inline constexpr int CtrlIns = 402, CtrlDel = 403;

// F1 is 28; F2..F10 are -1..-9; F11, F12 are -40, -41.
inline constexpr int F2 = -1, F3 = -2, F4 = -3, F5 = -4, F6 = -5, F7 = -6, F8 = -7, F9 = -8,
                     F10 = -9, F11 = -40, F12 = -41;
inline constexpr int ShiftF1 = -10, ShiftF2 = -11, ShiftF3 = -12, ShiftF4 = -13, ShiftF5 = -14,
                     ShiftF6 = -15, ShiftF7 = -16, ShiftF8 = -17, ShiftF9 = -18, ShiftF10 = -19,
                     ShiftF11 = -42, ShiftF12 = -43;
inline constexpr int CtrlF1 = -20, CtrlF10 = -29, CtrlF11 = -44, CtrlF12 = -45;
inline constexpr int AltF1 = -30, AltF10 = -39, AltF11 = -46, AltF12 = -47;

// n = 1..12
constexpr int f(int n) { return n == 1 ? F1 : n <= 10 ? 1 - n : -40 - (n - 11); }
constexpr int shift_f(int n) { return n <= 10 ? -9 - n : -42 - (n - 11); }
constexpr int ctrl_f(int n) { return n <= 10 ? -19 - n : -44 - (n - 11); }
constexpr int alt_f(int n) { return n <= 10 ? -29 - n : -46 - (n - 11); }

// Ctrl+letter: 'A'..'Z' (either case) -> 1..26.
constexpr int ctrl(char letter) { return (letter & 0x1F); }

// Alt+letter / Alt+digit by PC scan code; 0 for anything else.
int alt(char letter_or_digit);
inline constexpr int AltC = 302;
inline constexpr int AltX = 301;

// A readable name for messages and test failures: "F2", "S-F2", "ENTER", "'a'", "#302".
std::string name(int code);
// The code for a key-script name ("F2", "S-F2", "C-PGDN", "A-C", "ENTER"); case-insensitive.
std::optional<int> from_name(std::string_view name);

constexpr bool is_arrow(int k) { return k == Up || k == Down || k == Left || k == Right; }

}  // namespace tbk::term::key
