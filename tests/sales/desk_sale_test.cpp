/*
 * Plays desk sales through with scripted keys: SALES takes the item, quantity and amount, asks for
 * a final yes and posts one charge to the member. The keys are queued before the call, and
 * afterwards the tests read the ledger entry and, where capture was on, the screens. VAT is a part
 * of the amount and not added to it, and it depends on the TAX setting, so a test commits a new
 * rate before it sells. A sale that is given up returns false and adds no entry.
 */
#include "sales/desk_sale.h"

#include <gtest/gtest.h>

#include "accounts/name_list.h"
#include "sales/vat.h"
#include "sales_fixture.h"

namespace tbk::sales {
namespace {

using test::gbp;

class DeskSale : public test::SalesTest {
 protected:
  // An item at the end of the library.
  void item(std::string_view name, std::string_view price, bool vatable) {
    // The new item becomes the last record, which is why {C-PGDN} in the item list lands on it.
    items().append_blank();
    items().put_str("ITEM", name);
    items().put_money("UNIT_COST", gbp(price));
    items().put_bool("VATABLE", vatable);
    items().commit();
  }
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }
};

TEST_F(DeskSale, VatBitIsTheVatInsideTheAmountInWholePence) {
  // It is the VAT that is rounded, not the net: 0.03 at 20% contains 0.005, which becomes 0.01,
  // whereas a net of 0.025 rounded to 0.03 would leave no VAT. A negative amount gives negative
  // VAT.
  struct {
    double rate;
    const char* amount;
    const char* vat;
  } cases[] = {
      {17.5, "11.75", "1.75"}, {17.5, "10.00", "1.49"}, {20, "0.03", "0.01"},
      {20, "-12.00", "-2.00"}, {0, "11.75", "0.00"},
  };
  for (const auto& c : cases) {
    parms().put_num("TAX", c.rate);
    parms().commit();
    EXPECT_EQ(VAT_BIT(gbp(c.amount)), gbp(c.vat)) << c.rate << " " << c.amount;
  }
}

TEST_F(DeskSale, PostsOneChargeWithTheVatOfAVatableItem) {
  struct {
    double rate;
    bool vatable;
    const char* d_tax;
    // The words in brackets follow the item's flag and not the tax: at a rate of 0 a vatable item
    // still shows them, with 0.00.
    const char* amount_line;
  } cases[] = {
      {17.5, true, "1.75", "Amount due    11.75 (Includes 1.75 vat.)"},
      {17.5, false, "0.00", "Amount due    11.75"},
      {0, true, "0.00", "Amount due    11.75 (Includes 0.00 vat.)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    parms().put_num("TAX", c.rate);
    parms().commit();
    const std::string name = "Goggles " + std::to_string(++n);
    item(name, "11.75", c.vatable);
    shots.clear();
    capture();
    // The last item, the proposed quantity of 1.00, the proposed amount, then yes.
    keys("{C-PGDN}{ENTER}{ENTER}{ENTER}Y");
    // Another table is selected on purpose: SALES has to put the selection back, or the caller's
    // next reads and writes would go to the wrong table.
    db::areas().select("PILOTS");
    ASSERT_TRUE(SALES("SMITH,JOHN")) << name;
    EXPECT_EQ(db::areas().alias(db::areas().selected()), "PILOTS");
    EXPECT_TRUE(shown(c.amount_line)) << name;
    EXPECT_TRUE(shown("Sundry Sale")) << name;
    EXPECT_TRUE(shown("for John Smith")) << name;
    EXPECT_TRUE(shown(" How many   1.00       at 11.75")) << name;
    EXPECT_TRUE(shown("1.00 at 11.75")) << name;
    EXPECT_TRUE(shown(" Details OK?     Y/N  ")) << name;
    const std::uint32_t e = entries_of("SMITH,JOHN").back();
    EXPECT_EQ(money(e, "DEBIT"), gbp("11.75")) << name;
    EXPECT_EQ(money(e, "D_TAX"), gbp(c.d_tax)) << name;
    EXPECT_EQ(money(e, "CREDIT"), db::Money()) << name;
    EXPECT_EQ(str(e, "DETAILS"), name);
    EXPECT_EQ(str(e, "CODE"), "S");
    EXPECT_EQ(str(e, "HOW_PAID"), "");
    EXPECT_EQ(str(e, "ENTRY_ID"), "A");
    EXPECT_EQ(acc().rec_at(e).get_date("DATE"), test::ymd(2023, 8, 15));
  }
  EXPECT_EQ(entries_of("SMITH,JOHN").size(), 3u);
}

TEST_F(DeskSale, TheProposedAmountMayBeOvertyped) {
  capture();
  // Fuel/litre at 0.70: 2.5 litres propose 1.75, overtyped 2.00.
  keys("{DOWN}{ENTER}2.5{ENTER}2.00Y");
  ASSERT_TRUE(SALES("SMITH,JOHN"));
  EXPECT_TRUE(shown("2.50 at 0.70"));
  EXPECT_TRUE(shown("Amount due?       1.75"));
  const std::uint32_t e = entries_of("SMITH,JOHN").back();
  EXPECT_EQ(money(e, "DEBIT"), gbp("2.00"));
  // The VAT is worked out from the overtyped amount; the proposed 1.75 would have given 0.26.
  EXPECT_EQ(money(e, "D_TAX"), gbp("0.30"));  // 2.00 - 2.00 / 1.175 = 0.2979
  EXPECT_EQ(str(e, "DETAILS"), "Fuel/litre");
}

TEST_F(DeskSale, ZeroNegativeAndTooLargeAmountsAreRefusedInTheField) {
  // Quantity 0 and -1 stay in the field; then 999 of Hangarage/day propose 14985.00, overtyped
  // with 0 and -5 (refused) before 3.00 is taken.
  keys("{ENTER}0{ENTER}-1{ENTER}999{ENTER}0{ENTER}-5{ENTER}3.00Y");
  ASSERT_TRUE(SALES("SMITH,JOHN"));
  EXPECT_EQ(money(entries_of("SMITH,JOHN").back(), "DEBIT"), gbp("3.00"));
  // 999 of an item at 99999.99 cannot be posted as it stands: the asterisks must be overtyped.
  item("Glider", "99999.99", false);
  // 999 at 99999.99 comes to 99899990.01. The {ENTER} after the one that ends the quantity is
  // refused on the asterisks, so the field is still open for the typed amount.
  keys("{C-PGDN}{ENTER}999{ENTER}{ENTER}99999.99Y");
  ASSERT_TRUE(SALES("SMITH,JOHN"));
  EXPECT_EQ(money(entries_of("SMITH,JOHN").back(), "DEBIT"), gbp("99999.99"));
}

TEST_F(DeskSale, NoAtTheLastQuestionStartsAgainAndWritesNothing) {
  capture();
  // With the name given: back to the item list, where Esc aborts.
  keys("{ENTER}{ENTER}{ENTER}N{ESC}");
  EXPECT_FALSE(SALES("SMITH,JOHN"));
  EXPECT_TRUE(shown("Sell to SMITH,JOHN  (or ESC)"));
  EXPECT_NE(seen().find("     Sale aborted      "), std::string::npos);
  EXPECT_EQ(acc().reccount(), 0u);

  // Without a name: back to the name list.
  member("BROWN,BOB", 'A');
  // Called after the member is added, so that the name list offers BROWN,BOB, who then stands
  // first in it.
  accounts::SET_ALLNAM();
  shots.clear();
  // One {ENTER} more than with a name given: the first picks the name, and after the N the {ESC}
  // falls at the name list.
  keys("{ENTER}{ENTER}{ENTER}{ENTER}N{ESC}");
  EXPECT_FALSE(SALES());
  EXPECT_TRUE(shown("Sell to?"));
  EXPECT_TRUE(shown("Sell to BROWN,BOB  (or ESC)"));
  EXPECT_EQ(acc().reccount(), 0u);
  keys("{ENTER}{DOWN*5}{ENTER}{ENTER}{ENTER}Y");
  EXPECT_TRUE(SALES());
  EXPECT_EQ(str(entries_of("BROWN,BOB").back(), "DETAILS"), "Map");
}

TEST_F(DeskSale, EscAtAnyStepAbortsTheSale) {
  // The scripts stop at the item list, at the quantity and at the amount.
  for (const char* script : {"{ESC}", "{ENTER}{ESC}", "{ENTER}{ENTER}{ESC}"}) {
    shots.clear();
    capture();
    keys(script);
    EXPECT_FALSE(SALES("SMITH,JOHN")) << script;
    EXPECT_NE(seen().find("     Sale aborted      "), std::string::npos) << script;
  }
  EXPECT_EQ(acc().reccount(), 0u);
}

}  // namespace
}  // namespace tbk::sales
