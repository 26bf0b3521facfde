// A headless console and the runs state back at its start for each test, the colour scheme of a
// colour display, and helpers to read the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/wiring.h"
#include "platform/term/console.h"
#include "ui/settings.h"

namespace tbk::test {

// The colour defaults, as start-up loads them on a colour display.
inline void set_colour_settings() {
  ui::Settings& s = ui::settings();
  s.HEAD_COL = "W+/R";
  s.LABEL_COL = "N/BG";
  s.LIST_COL = "N/W,W+/B";
  s.DATA_COL = "W+/N";
  s.MENU_COL = "N/BG,W+/B";
  s.HILITE_COL = "GR+/N";
  s.MESS_COL = "BG+/B";
  s.QUE_COL = "N/BG";
  s.REPORT_COL = "N/W,W+/B";
  s.HELP_COL = "W+/G";
  s.GET_COL = "N/BG,W+/N,,,W++/N";
  s.POINT_COL = "W+/N";
  s.FLASH_COL = "W+/RB*";
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::reset_run_state();
    set_colour_settings();
    term::use_headless();
    term::set_colour("W/N");
  }

  term::HeadlessBackend& backend() { return *term::console().headless(); }
  term::Screen& screen() { return term::console().screen(); }
  void keys(std::string_view script) { backend().add_keys(script); }
  double now() { return backend().virtual_clock().now(); }

  // A screen whose every cell shows where it is: row r is filled with the letter 'a' + r.
  void fill_pattern() {
    for (int r = 0; r < term::kRows; ++r)
      screen().fill(r, 0, term::kCols, static_cast<std::uint8_t>('a' + r), term::kDefaultAttr);
  }

  // Records the whole screen each time a key other than Ctrl+A (the toolkit's flush) is read.
  void capture_at_keys() {
    term::console().keyboard().on_read([this](int k) {
      if (k == term::key::CtrlA) return;
      shots.push_back(screen().text());
      screens.push_back(screen());
    });
  }
  std::vector<std::string> shots;
  std::vector<term::Screen> screens;

  void TearDown() override {
    term::console().keyboard().on_read({});
    app::reset_run_state();
  }
};

// The rows of a screen text (25 lines).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t nl = text.find('\n', i);
    if (nl == std::string::npos) nl = text.size();
    out.push_back(text.substr(i, nl - i));
    i = nl + 1;
  }
  return out;
}

// A screen text built from the pattern of UiTest::fill_pattern with some rows replaced.
inline std::string pattern_with(const std::vector<std::pair<int, std::string>>& rows) {
  std::vector<std::string> lines;
  for (int r = 0; r < term::kRows; ++r) lines.push_back(std::string(term::kCols, 'a' + r));
  for (const auto& [r, text] : rows) lines[r] = text;
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace tbk::test
