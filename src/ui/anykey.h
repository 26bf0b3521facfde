// Waiting for a key, and flushing the keyboard.
#pragma once

namespace tbk::ui {

// Waits up to seconds (0 = no limit) for a key other than an arrow key. Type-ahead is thrown
// away first; an arrow key restarts the whole wait, because moving the mouse types arrows.
// ANYKEY(settings().XTIME) is the toolkit's way of flushing the keyboard; it leaves Ctrl+A as
// the last key when nothing was typed.
void ANYKEY(double seconds);

}  // namespace tbk::ui
