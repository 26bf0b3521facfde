/*
 * Drives the SET_PAYRUL menu with scripted keys and checks what it draws, what it leaves in the
 * PARMS record and whether it reports a change. A test puts the fields it depends on, calls
 * capture_at_keys if it needs the screens, then runs a script whose final {ESC} leaves the menu.
 * The fixture's APPLY_CHG_ hook appends its argument to changes, so a list holding one "P" means
 * one report. Items 1 to 10 stand on rows 12 to 21, with their values from column 57.
 */
#include "store/pay_rules.h"

#include <algorithm>

#include "store/parms_fixture.h"

namespace tbk::store {
namespace {

class PayRulesTest : public test::ParmsTest {
 protected:
  // Shows the screen for the keys, and records it when the menu is next waiting after them.
  void run(std::string_view script) {
    // The keys are queued before the call because SET_PAYRUL does not return until they have led
    // it out of the menu.
    keys(script);
    SET_PAYRUL();
  }
};

TEST_F(PayRulesTest, ShowsTheValuesBesideTheItems) {
  parms().put_money("CHQ_MIN", db::Money::from_pence(1000));
  parms().put_money("SURCHGE", db::Money::from_pence(50));
  parms().put_money("FINE", db::Money::from_pence(250));
  parms().put_money("TAX", db::Money::from_pence(1750));
  parms().put_str("XS_DEF", "F");
  parms().put_int("PRIV_LNCH", 25);
  capture_at_keys();
  run("{ESC}");
  ASSERT_EQ(screens.size(), 1u);
  const term::Screen& shown = screens[0];
  EXPECT_EQ(shown.row_text(9, 6, 69),
            db::PADC("Payment Rules / VAT / Private Glider Launch Fee", 69));
  // In item order. The first and sixth read Yes because NO_PAY and PAY_EXACT are false: the items
  // are worded the opposite way to their fields. Amounts are put in pence, so 1750 shows as 17.50.
  const std::vector<std::string> values{" Yes", " 10.00",       "  0.50", " No   ", "  2.50",
                                        " Yes", " Flying Fees", " Yes",   " 17.50", " 25%"};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i + 1);
    // Reads as many columns as the expected text has, so what follows a value on its row is not
    // compared.
    EXPECT_EQ(shown.row_text(12 + i, 57, static_cast<int>(values[i].size())), values[i]);
  }
  EXPECT_EQ(shown.row_text(12, 9, 43), "Take payments at Logkeeping               >");
  EXPECT_EQ(shown.row_text(21, 9, 43), "Launch Fee increase for Private Gliders   >");
  EXPECT_TRUE(changes.empty());
}

TEST_F(PayRulesTest, NoPayHidesTheLaunchPointValuesButTheyStayEditable) {
  parms().put_bool("NO_PAY", true);
  capture_at_keys();
  // Item 2 to 12.50, item 3 to 0.75, item 5 to 3.00, then Esc.
  // A full field leaves by itself, as "0.75" does.
  run("{DOWN}{ENTER}12.5{ENTER}{DOWN}{ENTER}0.75{DOWN}{DOWN}{ENTER}3{ENTER}{ESC}");
  const term::Screen& first = screens.at(0);
  EXPECT_EQ(first.row_text(12, 57, 4), " No ");
  // Rows 13 to 16 are items 2 to 5. Their values are masked while payments are not taken, yet the
  // edits made by the script are still stored.
  for (int r : {13, 14, 15, 16}) EXPECT_EQ(first.row_text(r, 57, 6), "******") << r;
  EXPECT_EQ(parms().get_money("CHQ_MIN"), db::Money::from_pence(1250));
  EXPECT_EQ(parms().get_money("SURCHGE"), db::Money::from_pence(75));
  EXPECT_EQ(parms().get_money("FINE"), db::Money::from_pence(300));
  const term::Screen& last = screens.back();
  for (int r : {13, 14, 15, 16}) EXPECT_EQ(last.row_text(r, 57, 6), "******") << r;
  // Three fields were changed but the hook was called once, not once for each edit.
  EXPECT_EQ(changes, std::vector<std::string>{"P"});
}

TEST_F(PayRulesTest, WhatCountsAsAChangeForTheLink) {
  struct Case {
    const char* what;
    const char* script;
    // Whether leaving the menu must call the hook with "P".
    bool applied;
  };
  // The cursor starts on item 1 and stays on an item after Enter, so the item reached is one more
  // than the downs so far: {DOWN*3} is item 4, and {DOWN*4} after it is item 8. Those two switches
  // do not count as a change, even together. A switch put back to its first value does count, so
  // it is the act of toggling that matters, not the final value.
  const Case cases[] = {
      {"cheque numbers only", "{DOWN*3}{ENTER}{ESC}", false},
      {"VAT switch only", "{DOWN*7}{ENTER}{ESC}", false},
      {"cheque numbers and VAT switch", "{DOWN*3}{ENTER}{DOWN*4}{ENTER}{ESC}", false},
      {"amount entered unchanged", "{DOWN}{ENTER}{ENTER}{ESC}", false},
      {"nothing", "{ESC}", false},
      {"take payments", "{ENTER}{ESC}", true},
      {"up-front payments", "{DOWN*5}{ENTER}{ESC}", true},
      {"allocation", "{DOWN*6}{ENTER}{ESC}", true},
      {"VAT rate", "{DOWN*8}{ENTER}20{ENTER}{ESC}", true},
      {"toggled twice still counts", "{ENTER}{ENTER}{ESC}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    changes.clear();
    // The cases share one record. Without this reset, "up-front payments" would leave PAY_EXACT
    // true, item 7 would then be inert and the "allocation" case after it would report nothing.
    parms().put_bool("PAY_EXACT", false);
    parms().put_bool("NO_PAY", false);
    run(c.script);
    EXPECT_EQ(changes, c.applied ? std::vector<std::string>{"P"} : std::vector<std::string>{});
    // A key left over would mean that the menu closed early, and it would also run into the next
    // case's script.
    EXPECT_EQ(backend().keys_left(), 0u);
  }
}

// The cheque minimum, the surcharge, the fine and the VAT rate keep the user in the field
// while the value is negative; Esc then leaves the stored value as it was.
TEST_F(PayRulesTest, AmountsRefuseNegatives) {
  struct Case {
    const char* field;
    const char* to_item;
  };
  const Case cases[] = {
      {"CHQ_MIN", "{DOWN}"}, {"SURCHGE", "{DOWN*2}"}, {"FINE", "{DOWN*4}"}, {"TAX", "{DOWN*8}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    parms().put_money(c.field, db::Money::from_pence(1000));
    // The refused -5 keeps the cursor in the field, so two Escs are needed: one to leave the field
    // and one to leave the menu.
    run(std::string(c.to_item) + "{ENTER}-5{ENTER}{ESC}{ESC}");
    EXPECT_EQ(parms().get_money(c.field), db::Money::from_pence(1000));
    // After the refusal, typing 3 replaces the -5 and is accepted as 3.00, or 300 pence.
    run(std::string(c.to_item) + "{ENTER}-5{ENTER}3{ENTER}{ESC}");
    EXPECT_EQ(parms().get_money(c.field), db::Money::from_pence(300));
    EXPECT_EQ(backend().keys_left(), 0u);
  }
}

TEST_F(PayRulesTest, ToggledSwitches) {
  run("{DOWN*3}{ENTER}{DOWN*4}{ENTER}{ESC}");
  EXPECT_TRUE(parms().get_bool("LCHK_NUM"));
  EXPECT_FALSE(parms().get_bool("LVAT"));
  // A new call starts on item 1 again, whatever item the last one ended on, so this script toggles
  // items 1 and 6.
  run("{ENTER}{DOWN*5}{ENTER}{ESC}");
  EXPECT_TRUE(parms().get_bool("NO_PAY"));
  EXPECT_TRUE(parms().get_bool("PAY_EXACT"));
}

TEST_F(PayRulesTest, AllocationIsInertWhileUpFrontPaymentsAreRefused) {
  parms().put_bool("PAY_EXACT", true);
  capture_at_keys();
  // Enter is pressed twice on item 7, and neither press may store a value, report a change or make
  // a sound.
  run("{DOWN*6}{ENTER}{ENTER}{ESC}");
  EXPECT_EQ(db::TRIM(parms().get_str("XS_DEF")), "");
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(screens.at(0).row_text(18, 57, 12), " ****       ");
  EXPECT_TRUE(played().empty());

  parms().put_bool("PAY_EXACT", false);
  // Once PAY_EXACT is false, Enter switches XS_DEF between "F" and blank, as this run and the next
  // show.
  run("{DOWN*6}{ENTER}{ESC}");
  EXPECT_EQ(parms().get_str("XS_DEF"), "F");
  run("{DOWN*6}{ENTER}{ESC}");
  EXPECT_EQ(db::TRIM(parms().get_str("XS_DEF")), "");
}

TEST_F(PayRulesTest, BrowseModeAllowsOnlyTheChequeNumbers) {
  ui::settings().LOOK = true;
  capture_at_keys();
  // Items 1, 2, 4, 6, 7, 9 and 10; each refusal's message is ended by the x.
  run("{ENTER}x{DOWN}{ENTER}x{DOWN*2}{ENTER}{DOWN*2}{ENTER}x{DOWN}{ENTER}x{DOWN*2}{ENTER}x"
      "{DOWN}{ENTER}x{ESC}");
  EXPECT_EQ(backend().keys_left(), 0u);
  // Seven items are tried and six are refused. Item 4 goes through without a message, which is why
  // the script has no x after it.
  EXPECT_EQ(std::count_if(shots.begin(), shots.end(),
                          [](const std::string& s) {
                            return s.find("! Program in Browse Mode !") != std::string::npos;
                          }),
            6);
  EXPECT_FALSE(parms().get_bool("NO_PAY"));
  EXPECT_TRUE(parms().get_bool("LCHK_NUM"));
  EXPECT_FALSE(parms().get_bool("PAY_EXACT"));
  EXPECT_TRUE(parms().get_bool("LVAT"));
  EXPECT_TRUE(changes.empty());
}

TEST_F(PayRulesTest, PrivateGliderFeeSaysSoUntilItsScreenIsThere) {
  capture_at_keys();
  run("{UP}{ENTER}x{ESC}");
  EXPECT_EQ(backend().keys_left(), 0u);
  EXPECT_TRUE(std::any_of(shots.begin(), shots.end(), [](const std::string& s) {
    return s.find("Not available yet") != std::string::npos;
  }));
  EXPECT_TRUE(changes.empty());
}

// The hook stands in for the screen behind item 10, and its return value alone decides whether a
// change is reported: false must leave the list empty and true must add one entry.
TEST_F(PayRulesTest, PrivateGliderFeeCountsWhenItsScreenReportsAChange) {
  for (bool reported : {false, true}) {
    changes.clear();
    int calls = 0;
    parms_hooks().SET_PRIV_L = [&] {
      ++calls;
      return reported;
    };
    run("{UP}{ENTER}{ESC}");  // up from the first item wraps to the tenth
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(changes.size(), reported ? 1u : 0u);
  }
}

TEST_F(PayRulesTest, RestoresScreenColourAndCursor) {
  // A patterned background makes any cell that the menu fails to put back show up in the
  // comparison.
  fill_pattern();
  const std::string before = screen().text();
  term::set_cursor_shape(term::CursorShape::Block);
  run("{DOWN}{ENTER}5{ENTER}{ESC}");
  EXPECT_EQ(screen().text(), before);
  EXPECT_EQ(screen().cursor_shape(), term::CursorShape::Block);
  EXPECT_EQ(term::colour().substr(0, 3), "W/N");
}

// Opened again on a late item, the menu still shows every item on its own row, beside its value.
TEST_F(PayRulesTest, ReopenedOnALateItemEveryItemStaysBesideItsValue) {
  parms().put_money("TAX", db::Money::from_pence(2000));
  capture_at_keys();
  run("{DOWN*7}{ENTER}{ESC}");  // item 8: VAT off, then the menu again on item 8
  ASSERT_FALSE(screens.empty());
  const term::Screen& again = screens.back();  // when Esc was read
  EXPECT_EQ(again.row_text(12, 9, 43), "Take payments at Logkeeping               >");
  EXPECT_EQ(again.row_text(19, 9, 43), "Setup for VAT                             >");
  EXPECT_EQ(again.row_text(19, 57, 4), " No ");
  EXPECT_EQ(again.row_text(20, 9, 43), "Value Added Tax  %                        >");
  // The VAT rate on the next row is masked because the script has just switched VAT off.
  EXPECT_EQ(again.row_text(20, 57, 6), "******");
  EXPECT_EQ(again.row_text(21, 9, 43), "Launch Fee increase for Private Gliders   >");
  // Rows 18 and 19 are neighbouring items, so differing attributes show that the highlight is on
  // one of them.
  EXPECT_NE(again.at(19, 9).attr, again.at(18, 9).attr);  // the highlight on item 8
}

}  // namespace
}  // namespace tbk::store
