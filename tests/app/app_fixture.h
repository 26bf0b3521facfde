// A fresh program folder with the headless screen and the run's state back at its start, the
// whole program wired, for tests of the program shell.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/wiring.h"
#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "support/temp_club.h"
#include "ui/settings.h"
#include "ui/ui_fixture.h"

namespace tbk::test {

// A whole screen as Screen::text() gives it: the rows listed (UTF-8, trailing blanks left out),
// each filled with blanks to 80 columns, the rest of the 25 rows blank.
inline std::string screen_of(const std::vector<std::string_view>& rows) {
  std::string out;
  int row = 0;
  for (std::string_view r : rows) {
    int width = 0;
    for (unsigned char c : r)
      if ((c & 0xC0) != 0x80) ++width;
    out.append(r);
    out.append(static_cast<std::size_t>(80 - width), ' ');
    out += '\n';
    ++row;
  }
  for (; row < 25; ++row) out += std::string(80, ' ') + '\n';
  return out;
}

class AppTest : public ClubTest {
 protected:
  AppTest() {
    app::reset_run_state();
    app::wire_program();
    term::use_headless();
    set_colour_settings();
  }
  ~AppTest() override {
    term::console().keyboard().on_read({});
    app::reset_run_state();
  }

  // Keys for the program to read from now on.
  term::HeadlessBackend& keys(std::string_view script) {
    term::HeadlessBackend* h = term::console().headless();
    h->add_keys(script);
    return *h;
  }
  // The screen as the user last saw it (before the last wait).
  std::string seen() const { return term::console().headless()->last_screen().text(); }
  std::string seen_row(int row) const {
    return term::console().headless()->last_screen().row_text(row);
  }
  // The screen as it is now.
  std::string screen() const { return term::console().screen().text(); }
  std::size_t keys_left() const { return term::console().headless()->keys_left(); }

  // Records the whole screen each time a key other than the toolkit's flush (Ctrl+A) is read.
  void capture_at_keys() {
    term::console().keyboard().on_read([this](int k) {
      if (k != term::key::CtrlA) shots.push_back(term::console().screen().text());
    });
  }
  std::vector<std::string> shots;
  // Whether any captured screen holds the text.
  bool shot_with(std::string_view text) const {
    for (const auto& s : shots)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace tbk::test
