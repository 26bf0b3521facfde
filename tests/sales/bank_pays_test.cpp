#include "sales/bank_pays.h"

#include <gtest/gtest.h>

#include <map>

#include "accounts/name_list.h"
#include "platform/os/file.h"
#include "sales/sales_hooks.h"
#include "sales_fixture.h"

namespace tbk::sales {
namespace {

using db::Money;
using test::E;
using test::gbp;

class BankPays : public test::SalesTest {
 protected:
  BankPays() {
    // Class B ("TRIAL") is VATable.
    db::Table& lf = *db::areas().table("L_FEE");
    lf.go_to(2);
    lf.put_bool("LTAX", true);
    lf.commit();
    parms().put_bool("LVAT", true);
    parms().commit();
    sales_hooks().DEBT_ANAL = [this](const std::string& name) {
      auto it = debts.find(db::TRIM(name));
      return it == debts.end() ? DebtMakeup{} : it->second;
    };
  }

  // A member owing the parts (flying, sales, membership; no VAT), dated since 01/06/2023.
  void owes(const std::string& name, char class_code, const char* flying, const char* sales,
            const char* membership) {
    member(name, class_code);
    DebtMakeup d;
    d.found = true;
    d.since = test::ymd(2023, 6, 1);
    d.parts[kFlying] = gbp(flying);
    d.parts[kSales] = gbp(sales);
    d.parts[kMembership] = gbp(membership);
    for (auto [code, amount] : {std::pair{'F', flying}, {'S', sales}, {'M', membership}})
      if (gbp(amount) > Money()) add(E(name).dr(amount).c(code).on(test::ymd(2023, 6, 1)));
    debts[name] = d;
  }
  void rules(bool lvat, bool pay_exact, const char* xs_def) {
    parms().put_bool("LVAT", lvat);
    parms().put_bool("PAY_EXACT", pay_exact);
    parms().put_str("XS_DEF", xs_def);
    parms().commit();
  }
  // The receipt entries of a name (its lower-case codes).
  std::vector<std::uint32_t> receipts_of(std::string_view name) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t n : entries_of(name))
      if (slot_of_code(str(n, "CODE")[0]) >= 0) out.push_back(n);
    return out;
  }
  // A receipt in three parts posted while the write number `skip` (from 0) fails: 0 is the
  // records' write, 1 the header's count after them. Returns how many records the file holds
  // as the next start reads it.
  std::uint32_t records_after_failing_write(int skip) {
    owes("SMITH,JOHN", 'A', "30.00", "10.00", "20.00");
    keys("{ENTER}60.00{ENTER}Y");
    {
      test::FailNext full(os::FileOp::Write, 1, skip);
      EXPECT_THROW(BANK_PAYS("SMITH,JOHN"), os::OsError);
    }
    return db::Table::open(club.path("ACC.DBF"), db::Table::Mode::ReadOnly,
                           db::Table::Uncounted::Ignore)
        ->reccount();
  }
  bool shown(std::string_view text) const { return shots.find(text) != std::string::npos; }

  std::map<std::string, DebtMakeup> debts;
};

TEST_F(BankPays, ADebtPaidByChequeGoesToTheExactlyMatchingPart) {
  owes("SMITH,JOHN", 'A', "30.00", "0", "20.00");
  capture();
  // Cheque (the first method); letters, 0 and -5 refused in the field, then 20.00; post (the
  // option offered first), yes; Esc at the names, yes to leave, no report.
  keys("{ENTER}abc0{ENTER}-5{ENTER}20.00{ENTER}Y{ESC}YN");
  EXPECT_TRUE(BANK_PAYS("SMITH,JOHN"));
  EXPECT_TRUE(shown(" ENTER BANKING RECEIPTS "));
  EXPECT_TRUE(shown("Owes 50.00"));
  EXPECT_TRUE(shown("In debt since 01/06/23"));
  EXPECT_TRUE(shown("Cheque amount "));
  EXPECT_TRUE(shown("Posting the above receipt to account, are you sure?      y/n"));
  EXPECT_TRUE(shown("Produce BANKED RECEIPTS report?     Y/N"));
  const auto r = receipts_of("SMITH,JOHN");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(str(r[0], "CODE"), "h");
  EXPECT_EQ(money(r[0], "CREDIT"), gbp("20.00"));
  EXPECT_EQ(money(r[0], "C_TAX"), Money());
  EXPECT_EQ(str(r[0], "HOW_PAID"), "Q");
  EXPECT_EQ(str(r[0], "ENTRY_ID"), "A");
  EXPECT_EQ(acc().rec_at(r[0]).get_date("DATE"), test::ymd(2023, 8, 15));
  EXPECT_EQ(accounts::GET_BAL("SMITH,JOHN"), gbp("-30.00"));
}

TEST_F(BankPays, TheScreenShowsTheDebtAndTheSplitBeforePosting) {
  owes("SMITH,JOHN", 'A', "30.00", "0", "20.00");
  rules(true, false, "F");
  capture();
  keys("{ENTER}25.00{ESC}{ESC}Y");  // Esc at the options drops the receipt
  EXPECT_FALSE(BANK_PAYS("SMITH,JOHN"));
  EXPECT_TRUE(receipts_of("SMITH,JOHN").empty());
  EXPECT_TRUE(shown(" Set for VAT."));
  EXPECT_TRUE(shown(" Up-Front Payments to Flying"));
  EXPECT_TRUE(shown("(In SETUP\\Payment Rules .....)"));
  // The options over the split: membership 20.00 first, flying the rest.
  EXPECT_TRUE(shown("          Flying" + std::string(15, ' ') + "5.00"));
  EXPECT_TRUE(shown("          Membership" + std::string(10, ' ') + "20.00"));
  EXPECT_TRUE(shown("Options  (ESC Aborts)"));
}

TEST_F(BankPays, ACreditedVatableMemberPaysIntoFlyingWithVat) {
  member("BROWN,BOB", 'B');
  add(E("BROWN,BOB").cr("5.00").c('x').how('Q'));
  rules(true, false, "F");
  capture();
  keys("{DOWN}{ENTER}10.00{ENTER}Y{ESC}YN");  // cash
  EXPECT_TRUE(BANK_PAYS("BROWN,BOB"));
  EXPECT_TRUE(shown("Attracts VAT"));
  EXPECT_TRUE(shown("Has credit of 5.00"));
  EXPECT_TRUE(shown("\xE2\x94\x94"));  // the VATable amount's connector
  const auto r = receipts_of("BROWN,BOB");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(str(r[0], "CODE"), "e");
  EXPECT_EQ(money(r[0], "CREDIT"), gbp("10.00"));
  EXPECT_EQ(money(r[0], "C_TAX"), gbp("1.49"));
  EXPECT_EQ(str(r[0], "HOW_PAID"), "S");
}

TEST_F(BankPays, WithoutUpFrontPaymentsNothingBeyondTheDebtIsTaken) {
  owes("SMITH,JOHN", 'A', "30.00", "0", "20.00");
  member("BROWN,BOB", 'A');
  rules(true, true, " ");
  capture();
  // 80.00 is refused (the message, then Esc at the amount); then BROWN, who owes nothing, from
  // the names; then leave.
  accounts::SET_ALLNAM();
  keys("{ENTER}80.00x{ESC}{ENTER}x{ESC}Y");
  EXPECT_FALSE(BANK_PAYS("SMITH,JOHN"));
  EXPECT_TRUE(shown(" Up-Front Payments NOT SETUP."));
  EXPECT_TRUE(shown("Up-Front Payments (ie more than 50.00) are NOT SETUP.  Hit a key"));
  EXPECT_TRUE(shown("BROWN,BOB owes nothing, Up-Front Payments NOT SETUP.   Hit a key"));
  EXPECT_EQ(acc().reccount(), 2u);  // the two debits
}

TEST_F(BankPays, AnUndatedDebtIsAllocatedByTheDefaultRuleAfterSayingSo) {
  owes("SMITH,JOHN", 'A', "30.00", "0", "20.00");
  sales_hooks().DEBT_ANAL = {};  // nothing to tell the debt date
  rules(true, false, " ");
  capture();
  keys("{ENTER}20.00x{ENTER}Y{ESC}YN");
  EXPECT_TRUE(BANK_PAYS("SMITH,JOHN"));
  EXPECT_TRUE(shown("? debt date"));
  EXPECT_TRUE(shown("Cannot auto-allocate this debt, please allocate manually. Hit a key"));
  const auto r = receipts_of("SMITH,JOHN");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(str(r[0], "CODE"), "j");
}

TEST_F(BankPays, ANotVatRegisteredClubIsWarnedOfAVatableClassAndShowsTheVatLayout) {
  member("BROWN,BOB", 'B');
  rules(false, false, " ");
  capture();
  keys("xx{ENTER}10.00{ESC}{ESC}Y");
  EXPECT_FALSE(BANK_PAYS("BROWN,BOB"));
  EXPECT_TRUE(shown(" Set for NO VAT."));
  EXPECT_TRUE(shown("Warning TRIAL    has been setup as a VATABLE MEMBER CLASS.  Hit a key."));
  EXPECT_TRUE(shown("This system is setup as NOT VAT REGISTERED!   Hit a key."));
  EXPECT_TRUE(shown("ALLOCATION         NO VAT      VATABLE              COMMENTS"));
  EXPECT_TRUE(shown("Has Zero balance."));
}

TEST_F(BankPays, ASplitIsPostedAsOneEntryPerPartWithOneStampAndListedAsOneReceipt) {
  owes("SMITH,JOHN", 'A', "30.00", "10.00", "20.00");
  capture();
  // Card, 60.00 (the whole debt), a comment for the sales part, post; leave; the report: Card,
  // with the breakdown, viewed and left, not again.
  keys(
      "{DOWN*2}{ENTER}60.00{UP}{ENTER}{ENTER}Map and logbook{ENTER}{ENTER}{ENTER}Y{ESC}Y"
      "Y{DOWN*3}{ENTER}Y{ESC}N");
  EXPECT_TRUE(BANK_PAYS("SMITH,JOHN"));
  const auto r = receipts_of("SMITH,JOHN");
  ASSERT_EQ(r.size(), 3u);
  const std::string codes = str(r[0], "CODE") + str(r[1], "CODE") + str(r[2], "CODE");
  EXPECT_EQ(codes, "dkh");
  for (std::uint32_t n : r) {
    EXPECT_EQ(acc().rec_at(n).get_int("SECONDS"), acc().rec_at(r[0]).get_int("SECONDS"));
    EXPECT_EQ(str(n, "HOW_PAID"), "C");
  }
  EXPECT_EQ(str(r[1], "DETAILS"), "Map and logbook");
  const std::vector<std::string> lines = report("BANK_C.TXT");
  const auto receipt =
      std::find(lines.begin(), lines.end(), "   15/08/23 SMITH,JOHN      CARD         60.00");
  ASSERT_NE(receipt, lines.end());
  EXPECT_EQ(db::TRIM(receipt[1]), "     Flying fees  (no vat)    30.00");
  EXPECT_EQ(db::TRIM(receipt[2]), "     Sale         (no vat)    10.00  Map and logbook");
  EXPECT_EQ(db::TRIM(receipt[3]), "     Membership   (no vat)    20.00");
  EXPECT_EQ(receipt[4], "");
  EXPECT_TRUE(shown("Produce BANKED RECEIPTS report AGAIN?     Y/N"));
}

TEST_F(BankPays, AFailedRecordWriteWhilePostingLeavesNoneOfTheReceiptsEntries) {
  EXPECT_EQ(records_after_failing_write(0), 3u);  // the three debits alone
}

TEST_F(BankPays, AFailedCountWriteWhilePostingLeavesNoneOfTheReceiptsEntries) {
  EXPECT_EQ(records_after_failing_write(1), 3u);
  // The records did reach the file, uncounted: a start drops them.
  EXPECT_THROW(db::Table::open(club.path("ACC.DBF"), db::Table::Mode::ReadOnly), db::DbError);
}

}  // namespace
}  // namespace tbk::sales
