#include "ui/anykey.h"

#include "platform/term/console.h"
#include "ui/settings.h"

namespace tbk::ui {

namespace {

// Replaces the type-ahead with one Ctrl+A and reads it back, so the buffer ends empty.
void flush_once() {
  const int ctrl_a = term::key::CtrlA;
  term::console().keyboard().keyboard(std::span<const int>(&ctrl_a, 1));
  term::inkey(settings().XTIME);
}

}  // namespace

void ANYKEY(double seconds) {
  for (;;) {
    if (term::key::is_arrow(term::lastkey())) flush_once();
    flush_once();
    const int k = term::inkey(seconds);
    if (!term::key::is_arrow(k)) return;
  }
}

}  // namespace tbk::ui
