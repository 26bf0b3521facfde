/*
 * Posts credits, debits, transfers and closing entries through their scripted forms, then reads
 * the ledger back to check what was stored. One key string answers a whole dialogue in order:
 * picker, amount, class or reason, question. The record count or the entries of a name show
 * whether anything was posted, and the captured screens show which question or message appeared.
 * Transfers reuses the same helpers with three members already in place.
 */
#include "accounts/postings.h"

#include <gtest/gtest.h>

#include "accounts/accounts_state.h"
#include "accounts/name_list.h"
#include "ledger_fixture.h"

namespace tbk::accounts {
namespace {

using test::E;
using test::gbp;

class Postings : public test::LedgerTest {
 protected:
  // Searches everything captured so far, not just the last screen. Loops clear shots before each
  // script, or a message from an earlier pass would satisfy the check.
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }
};

TEST_F(Postings, CreditPostsAGeneralCredit) {
  capture();
  // The amount field ends itself on the second decimal, so the reason follows 12.50 with no Enter
  // between. A shorter amount, such as the 0 in the next test, needs its own Enter.
  keys("12.50Refund of fees{ENTER}");
  // An arbitrary work area is selected first, to check that posting leaves the caller's selection
  // as it was.
  db::areas().select(3);
  EXPECT_TRUE(CREDPAY("SMITH,JOHN"));
  EXPECT_EQ(db::areas().selected(), 3);
  EXPECT_TRUE(shown(" Credit JOHN SMITH £"));
  EXPECT_TRUE(shown("Enter Reason for Credit"));
  auto e = entries_of("SMITH,JOHN");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(money(e[0], "CREDIT"), gbp("12.50"));
  EXPECT_EQ(money(e[0], "DEBIT"), db::Money());
  EXPECT_EQ(str(e[0], "DETAILS"), "Refund of fees");
  EXPECT_EQ(str(e[0], "HOW_PAID"), "Q");
  EXPECT_EQ(str(e[0], "CODE"), "x");
  EXPECT_EQ(str(e[0], "ENTRY_ID"), "A");
}

TEST_F(Postings, CreditRefusesNothingAndEscapePostsNothing) {
  // The closing x in each script answers the "Hit a key" message that follows an abandoned entry.
  const char* scripts[] = {
      "{ESC}x",            // Esc at the amount
      "0{ENTER}{ESC}x",    // 0 is refused; then Esc
      "5.00{ENTER}{ESC}x"  // a blank reason is refused; then Esc
  };
  for (const char* script : scripts) {
    shots.clear();
    capture();
    keys(script);
    EXPECT_FALSE(CREDPAY("SMITH,JOHN")) << script;
    EXPECT_TRUE(shown("Entry aborted.  Hit a key")) << script;
  }
  EXPECT_EQ(acc().reccount(), 0u);
}

TEST_F(Postings, DebitOfAVatableSaleStoresItsVat) {
  capture();
  // After the amount, two Downs and an Enter choose the third class, the next Enter accepts the
  // offered reason and the last one accepts the question.
  keys("12.00{DOWN*2}{ENTER}{ENTER}{ENTER}");
  EXPECT_TRUE(DEBTPAY("SMITH,JOHN"));
  EXPECT_TRUE(shown("SMITH,JOHN Debt Class? (ESC exits)"));
  EXPECT_TRUE(shown("Debit SMITH,JOHN    12.00 Sale (Vatable)?  (ESC aborts)"));
  auto e = entries_of("SMITH,JOHN");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(money(e[0], "DEBIT"), gbp("12.00"));
  // The amount typed already includes the VAT, so the tax is a sixth of it: 12.00 is 10.00 plus
  // 20%, which stores 2.00. In the same way 3.00 stores 0.50 below.
  EXPECT_EQ(money(e[0], "D_TAX"), gbp("2.00"));
  EXPECT_EQ(str(e[0], "CODE"), "O");
  EXPECT_EQ(str(e[0], "DETAILS"), "Sale (Vatable)");
  EXPECT_EQ(str(e[0], "HOW_PAID"), "");

  // The class chosen last is offered first.
  keys("3.00{ENTER}{ENTER}{ENTER}");
  EXPECT_TRUE(DEBTPAY("SMITH,JOHN"));
  e = entries_of("SMITH,JOHN");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(str(e[1], "CODE"), "O");
  EXPECT_EQ(money(e[1], "D_TAX"), gbp("0.50"));
}

TEST_F(Postings, DebitClasses) {
  struct {
    const char* menu_keys;
    const char* code;
    const char* details;
  } cases[] = {
      {"{ENTER}", "F", "Flying Fees"},
      {"{DOWN}{ENTER}", "M", "Membership"},
      {"{DOWN*3}{ENTER}", "V", "Sale (Vat free)"},
      {"{DOWN*4}{ENTER}", "X", "Refundable debit"},
      {"{DOWN*5}{ENTER}", "M", "BGA Fee"},
  };
  for (const auto& c : cases) {
    // The menu opens on the class chosen last, so without this reset the Downs of each case would
    // be counted from the previous case's class instead of from Flying Fees.
    reset_accounts_state();
    keys(std::string("7.25") + c.menu_keys + "{ENTER}{ENTER}");
    ASSERT_TRUE(DEBTPAY("BROWN,BOB")) << c.details;
    // Entries for this name pile up over the loop, so the newest one is the last.
    const auto n = entries_of("BROWN,BOB").back();
    // Membership and BGA Fee share the code M; the details text is what tells them apart.
    EXPECT_EQ(str(n, "CODE"), c.code) << c.details;
    EXPECT_EQ(str(n, "DETAILS"), c.details);
    EXPECT_EQ(money(n, "D_TAX"), db::Money()) << c.details;
  }
}

TEST_F(Postings, DebitAbandoned) {
  const char* scripts[] = {
      "{ESC}x",                       // at the amount
      "7.00{ESC}x",                   // at the class menu
      "7.00{ENTER}{ESC}x",            // at the reason
      "7.00{ENTER}{ENTER}N{ENTER}x",  // No at the question
      "7.00{ENTER}{ENTER}{ESC}x",     // Esc at the question
  };
  for (const char* script : scripts) {
    shots.clear();
    capture();
    keys(script);
    EXPECT_FALSE(DEBTPAY("SMITH,JOHN")) << script;
    EXPECT_TRUE(shown("Entry aborted.  Hit a key")) << script;
  }
  EXPECT_EQ(acc().reccount(), 0u);
}

TEST_F(Postings, CreditWithoutANameAsksWho) {
  member("ADAMS,ANN", 'A');
  member("BAKER,BEN", 'A');
  SET_ALLNAM();
  // B moves the bar to BAKER and Enter picks him; the rest fills in the same form as a call with a
  // name.
  keys("B{ENTER}1.00Gift{ENTER}");
  EXPECT_TRUE(CREDPAY());
  EXPECT_EQ(GET_BAL("BAKER,BEN"), gbp("1.00"));
  keys("{ESC}");
  EXPECT_FALSE(CREDPAY());
  EXPECT_EQ(acc().reccount(), 1u);
}

TEST_F(Postings, AnEmptyNameListGivesNobodyToPostTo) {
  SET_ALLNAM();  // nobody at all
  keys("{ENTER}");
  EXPECT_FALSE(CREDPAY());
  // Crediting a name does not add it to a list already built, so the picker is still empty
  // although LONE has 2.00 to move. The one record counted at the end is this credit.
  credit("LONE,LEN", "2.00");  // in the ledger, but the list was built before
  keys("{ENTER}");
  EXPECT_FALSE(XFER_TO("LONE,LEN"));
  EXPECT_EQ(acc().reccount(), 1u);
}

// Three members with different initials, so that one letter picks the target. They start with no
// entries; a test gives HOLDER his balance and then builds the name list.
class Transfers : public Postings {
 protected:
  void SetUp() override {
    member("HOLDER,HAL", 'A');
    member("TARGET,TIM", 'A');
    member("ZULU,ZAC", 'A');
  }
};

TEST_F(Transfers, DebtMovesWholeToTheTarget) {
  debit("HOLDER,HAL", "12.50");
  SET_ALLNAM();
  capture();
  keys("T{ENTER}Y");
  EXPECT_TRUE(XFER_TO("HOLDER,HAL"));
  EXPECT_TRUE(
      shown("Transfer debt of £"
            "12.50 from HOLDER,HAL to TARGET,TIM?"));
  auto h = entries_of("HOLDER,HAL");
  ASSERT_EQ(h.size(), 2u);
  // A debt is moved by crediting the holder and debiting the target with the same amount: HOLDER
  // goes from -12.50 to zero and TARGET from zero to -12.50. The credit side reads "From" and the
  // debit side "To", each naming the other party.
  EXPECT_EQ(money(h[1], "CREDIT"), gbp("12.50"));
  EXPECT_EQ(str(h[1], "DETAILS"), "From TARGET,TIM");
  EXPECT_EQ(str(h[1], "HOW_PAID"), "Q");
  EXPECT_EQ(str(h[1], "CODE"), "x");
  auto t = entries_of("TARGET,TIM");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(money(t[0], "DEBIT"), gbp("12.50"));
  // Read without trimming, to check that the text is padded to the full 20 columns.
  EXPECT_EQ(acc().rec_at(t[0]).get_str("DETAILS"), "To HOLDER,HAL       ");
  EXPECT_EQ(str(t[0], "HOW_PAID"), "");
  EXPECT_EQ(str(t[0], "CODE"), "F");
  // Both halves come from one call, yet their SECONDS values must differ.
  EXPECT_NE(acc().rec_at(h[1]).get_int("SECONDS"), acc().rec_at(t[0]).get_int("SECONDS"));
  EXPECT_EQ(GET_BAL("HOLDER,HAL"), db::Money());
  EXPECT_EQ(GET_BAL("TARGET,TIM"), gbp("-12.50"));
}

TEST_F(Transfers, CreditMovesWholeToTheTarget) {
  credit("HOLDER,HAL", "20.00");
  SET_ALLNAM();
  keys("Z{ENTER}Y");
  EXPECT_TRUE(XFER_TO("HOLDER,HAL"));
  auto h = entries_of("HOLDER,HAL");
  ASSERT_EQ(h.size(), 2u);
  // With a credit the sides swap: the holder is debited with code F and the target credited with
  // code x.
  EXPECT_EQ(money(h[1], "DEBIT"), gbp("20.00"));
  EXPECT_EQ(str(h[1], "DETAILS"), "To ZULU,ZAC");
  EXPECT_EQ(str(h[1], "CODE"), "F");
  auto z = entries_of("ZULU,ZAC");
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(acc().rec_at(z[0]).get_str("DETAILS"), "From HOLDER,HAL     ");
  EXPECT_EQ(str(z[0], "CODE"), "x");
  EXPECT_EQ(GET_BAL("ZULU,ZAC"), gbp("20.00"));
}

TEST_F(Transfers, NothingToMoveOrNotConfirmed) {
  SET_ALLNAM();
  capture();
  // A zero balance is reported before any picker opens, so one key to dismiss the message is the
  // whole script.
  keys("x");
  EXPECT_FALSE(XFER_TO("HOLDER,HAL"));
  EXPECT_TRUE(shown("HOLDER,HAL has no balance to transfer.  Hit a key"));
  credit("HOLDER,HAL", "3.00");
  keys("{ESC}");  // at the picker
  EXPECT_FALSE(XFER_TO("HOLDER,HAL"));
  keys("T{ENTER}N");
  EXPECT_FALSE(XFER_TO("HOLDER,HAL"));
  EXPECT_EQ(acc().reccount(), 1u);
}

TEST_F(Transfers, ToHimselfCancelsOut) {
  credit("HOLDER,HAL", "4.00");
  SET_ALLNAM();
  keys("H{ENTER}Y");
  EXPECT_TRUE(XFER_TO("HOLDER,HAL"));
  // His opening credit plus both halves of the transfer make three entries: 4.00 - 4.00 + 4.00
  // leaves 4.00.
  EXPECT_EQ(entries_of("HOLDER,HAL").size(), 3u);
  EXPECT_EQ(GET_BAL("HOLDER,HAL"), gbp("4.00"));
}

TEST_F(Transfers, PartOfACreditWithinItsBounds) {
  credit("HOLDER,HAL", "10.00");
  SET_ALLNAM();
  // Both bounds are inclusive: 0.01 and 10.00 go on to the picker, while 0 and 10.01 are refused
  // and Esc leaves the amount. The picker's prompt in the captured screens tells the two outcomes
  // apart, since the call returns false in every case.
  struct {
    const char* script;
    bool reaches_picker;
  } cases[] = {
      {"0{ENTER}{ESC}", false},
      {"10.01{ESC}", false},
      {"10.00{ESC}", true},
      {"0.01{ESC}", true},
  };
  for (const auto& c : cases) {
    shots.clear();
    capture();
    keys(c.script);
    EXPECT_FALSE(XFER_SOME("HOLDER,HAL", gbp("10.00"))) << c.script;
    EXPECT_EQ(shown("Transfer to who?"), c.reaches_picker) << c.script;
  }
  EXPECT_EQ(acc().reccount(), 1u);

  shots.clear();
  capture();
  keys("10.00T{ENTER}Y");
  EXPECT_TRUE(XFER_SOME("HOLDER,HAL", gbp("10.00")));
  EXPECT_TRUE(shown("Transfer £"));
  EXPECT_TRUE(
      shown("Transfer credit of £"
            "10.00 from HOLDER,HAL to TARGET,TIM?"));
  EXPECT_EQ(GET_BAL("HOLDER,HAL"), db::Money());
  EXPECT_EQ(GET_BAL("TARGET,TIM"), gbp("10.00"));
}

TEST_F(Postings, ClosingAnAccount) {
  credit("KEEN,KIM", "5.40");
  capture();
  keys("Y");
  // A credit balance is closed by a debit of the same size, here 5.40; a debt, as OWES has below,
  // is closed by a credit marked as a write-off.
  EXPECT_TRUE(ZERO_ACC("KEEN,KIM"));
  EXPECT_TRUE(shown("Give a 'Refundable debit' of 5.40 to KEEN,KIM?    Y/N"));
  auto k = entries_of("KEEN,KIM");
  EXPECT_EQ(str(k.back(), "DETAILS"), "Refundable debit");
  EXPECT_EQ(str(k.back(), "CODE"), "X");
  EXPECT_EQ(money(k.back(), "DEBIT"), gbp("5.40"));
  EXPECT_EQ(GET_BAL("KEEN,KIM"), db::Money());

  debit("OWES,OLLIE", "7.00");
  keys("N");
  EXPECT_FALSE(ZERO_ACC("OWES,OLLIE"));
  keys("Y");
  EXPECT_TRUE(ZERO_ACC("OWES,OLLIE"));
  EXPECT_TRUE(shown("Write-Off debt of 7.00 for OWES,OLLIE?    Y/N"));
  auto o = entries_of("OWES,OLLIE");
  // Two entries, the debt and its write-off, also prove that the N answered first posted nothing.
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(str(o[1], "DETAILS"), "Write-Off");
  EXPECT_EQ(str(o[1], "CODE"), "x");
  EXPECT_EQ(str(o[1], "HOW_PAID"), "Q");
  EXPECT_EQ(GET_BAL("OWES,OLLIE"), db::Money());

  // Already zero: a message for 3 seconds, nothing posted.
  EXPECT_FALSE(ZERO_ACC("OWES,OLLIE"));
  EXPECT_EQ(entries_of("OWES,OLLIE").size(), 2u);
}

// Ctrl+C means stop: typed where the credit form would take PgDn, it abandons the entry.
TEST_F(Postings, CtrlCNeverAcceptsACredit) {
  capture();
  // The lone 1 leaves the amount field open, so the first Ctrl+C arrives inside it. Were the key
  // taken as PgDn, the form could go on with abc as its reason and a record would be left behind.
  keys("1{C-C}abc{C-C}");
  EXPECT_FALSE(CREDPAY("SMITH,JOHN"));
  EXPECT_TRUE(shown("Entry aborted.  Hit a key"));
  EXPECT_EQ(acc().reccount(), 0u);
}

}  // namespace
}  // namespace tbk::accounts
