/*
 * Checks the yes/no box: which keys answer it, how it is drawn, and what it leaves behind. Keys
 * are queued before YN_BOX is called because it does not return until it has an answer. Esc
 * permission and the default letter are optional, and leaving Esc permission unset refuses Esc
 * just as false does.
 */
#include "ui/yn_box.h"

#include "platform/term/entry_form.h"
#include "ui/ui_fixture.h"

namespace tbk::ui {
namespace {

using test::pattern_with;

class YnBoxTest : public test::UiTest {};

TEST_F(YnBoxTest, AnswersByEscRuleAndDefault) {
  struct Case {
    const char* keys;
    std::optional<bool> esc_ok;
    std::optional<char> def;
    bool yes;
  };
  const Case cases[] = {
      {"{ENTER}", true, {}, true},  // blank means yes where Esc is allowed
      {"N", true, {}, false},
      {"n", true, {}, false},
      {"{ESC}", true, {}, false},
      {"y", true, {}, true},
      {"{ENTER}", true, 'N', false},
      {"{ENTER}", false, 'Y', true},
      {"{ENTER}", {}, 'Y', true},
      {"{ENTER}Y", {}, {}, true},  // blank refused without Esc: only
                                   // the Y ends it
      {"{ESC}N", {}, {}, false},   // Esc ignored
      {"{ESC}y", false, {}, true},
      {"XN", true, {}, false},  // other letters are refused
  };
  for (const Case& c : cases) {
    keys(c.keys);
    EXPECT_EQ(YN_BOX(21, 28, settings().RED_COL, "QUIT?   Y/N", c.esc_ok, c.def), c.yes) << c.keys;
    // An empty script shows that refused keys were read and passed over, and that the box did not
    // end before the last one.
    EXPECT_EQ(backend().keys_left(), 0u) << c.keys;
  }
}

TEST_F(YnBoxTest, FramedBoxWithTheAnswerFieldAfterThePrompt) {
  fill_pattern();
  const std::string before = screen().text();
  capture_at_keys();
  keys("Y");
  EXPECT_TRUE(YN_BOX(21, 28, settings().RED_COL, "QUIT?   Y/N", true, 'Y'));
  ASSERT_EQ(screens.size(), 1u);
  const term::Screen& s = screens[0];
  // The box is 18 columns wide from column 28, which leaves 80 - 28 - 18 = 34 pattern cells on its
  // right.
  auto row = [](int r, std::string mid) {
    return std::string(28, 'a' + r) + mid + std::string(34, 'a' + r);
  };
  EXPECT_EQ(s.text(), pattern_with({
                          {21, row(21, "┌────────────────┐")},
                          {22, row(22, "│  QUIT?   Y/N Y │")},
                          {23, row(23, "└────────────────┘")},
                      }));
  EXPECT_EQ(s.at(21, 28).attr, 0x4F);  // RED_COL
  EXPECT_EQ(s.at(22, 43).attr, 0x0F);  // the field being edited: GET_COL's selected pair
  EXPECT_EQ(s.cursor_shape(), term::CursorShape::Normal);
  EXPECT_EQ(s.cursor_row(), 22);
  EXPECT_EQ(s.cursor_col(), 43);
  EXPECT_EQ(screen().text(), before);
}

TEST_F(YnBoxTest, EscIsOnAgainAfterwardsWhateverItWasBefore) {
  const term::EntrySettingsGuard keep;
  for (std::optional<bool> esc_ok :
       {std::optional<bool>{}, std::optional<bool>{false}, std::optional<bool>{true}}) {
    // Escape is switched off before each call, so finding it on afterwards can only be the box's
    // doing.
    term::entry_settings().escape = false;
    keys("Y");
    EXPECT_TRUE(YN_BOX(10, 10, settings().RED_COL, "OK?", esc_ok));
    EXPECT_TRUE(term::entry_settings().escape) << esc_ok.value_or(false);
  }
}

TEST_F(YnBoxTest, FlushesKeysTypedBefore) {
  // This N is already waiting when the box opens; if it were not flushed it would answer no before
  // the scripted Y is read.
  term::put_key('N');
  keys("Y");
  EXPECT_TRUE(YN_BOX(10, 10, settings().RED_COL, "OK?", true));
}

}  // namespace
}  // namespace tbk::ui
