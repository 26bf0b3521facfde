/*
 * Checks how a key script, plain characters mixed with names in braces, turns into keys.
 * key_script_keys gives just the key codes; parse_key_script gives steps that hold a key or a
 * pause, and throws KeyScriptError on bad text.
 */
#include "platform/term/key_script.h"

#include <gtest/gtest.h>

#include "platform/term/keys.h"

namespace tbk::term {
namespace {

TEST(KeyScript, Syntax) {
  using namespace key;
  struct Case {
    const char* script;
    std::vector<int> keys;
  };
  // A # gives a key by its number, so {#-11} is Shift+F2. Names ignore case, *0 yields no key, and
  // a closing brace outside a pair stands for itself.
  const Case cases[] = {
      {"abc", {'a', 'b', 'c'}},
      {"12.50{ENTER}", {'1', '2', '.', '5', '0', Enter}},
      {"{F2}{S-F2}{s-f8}{ESC}", {F2, ShiftF2, ShiftF8, Esc}},
      {"{DOWN*3}", {Down, Down, Down}},
      {"{x*2}{DOWN*0}", {'x', 'x'}},
      {"£", {156}},
      {"{£*2}", {156, 156}},
      {"{C-PGDN}{C-PGUP}{C-ENTER}{C-W}{A-C}", {CtrlPgDn, CtrlPgUp, CtrlEnter, CtrlW, AltC}},
      {"{#302}{#-11}", {AltC, ShiftF2}},
      {"{LBRACE}}{RBRACE}", {'{', '}', '}'}},
      {"{ HOME }{END}{PGUP}{PGDN}{INS}{DEL}{BS}{TAB}{SPACE}",
       {Home, End, PgUp, PgDn, Ins, Del, Backspace, Tab, ' '}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(key_script_keys(c.script), c.keys) << c.script;
}

TEST(KeyScript, PausesAreSteps) {
  auto steps = parse_key_script("a{WAIT 2.5}{ENTER}{wait 0}");
  ASSERT_EQ(steps.size(), 3u);
  // {wait 0} leaves no step, so the four items give three.
  EXPECT_EQ(steps[0], (ScriptStep{'a', 0}));
  EXPECT_EQ(steps[1], (ScriptStep{0, 2.5}));
  EXPECT_EQ(steps[2], (ScriptStep{key::Enter, 0}));
}

TEST(KeyScript, ErrorsNameThePosition) {
  for (const char* bad : {"{NOPE}", "ab{F2", "{DOWN*x}", "{WAIT soon}", "€", "{#12a}", "{a*10001}",
                          "{#*320113201}"}) {
    EXPECT_THROW(parse_key_script(bad), KeyScriptError) << bad;
  }
  // 10000 is the highest repeat count accepted; 10001 above throws.
  EXPECT_EQ(parse_key_script("{a*10000}").size(), 10000u);
  try {
    parse_key_script("ab{NOPE}");
    FAIL();
  } catch (const KeyScriptError& e) {
    // Positions count from 1: in ab{NOPE} the brace is character 3.
    EXPECT_NE(std::string(e.what()).find("position 3"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("NOPE"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tbk::term
